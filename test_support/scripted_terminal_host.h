#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "cashier/features/pos/presentation/terminal_add_flow.h"

namespace test_support {

/// The terminal's notice and dialogs as a test scripts them: every dialog
/// records what it was opened for and answers the next scripted choice, or
/// nothing when none is left (as if dismissed).
class ScriptedTerminalHost : public cashier::TerminalAddHost {
 public:
  struct Snack {
    QString text;
    std::optional<std::chrono::milliseconds> duration;
  };

  [[nodiscard]] bool takeawayTab() const override { return takeaway; }
  [[nodiscard]] std::optional<int64_t> activeGuest() const override { return guest; }
  [[nodiscard]] std::optional<std::string> pendingOrderNote() const override { return note; }
  void clearPendingOrderNote() override { note.reset(); }
  void showErrorSnack(const QString& text,
                      std::optional<std::chrono::milliseconds> duration) override;
  QCoro::Task<std::optional<core::ProductVariant>> chooseVariant(core::Product product) override;
  QCoro::Task<std::optional<core::List<core::SelectedModifier>>> chooseModifiers(
      core::Product product) override;
  QCoro::Task<std::optional<cashier::WeighedChoice>> weigh(core::Product product,
                                                           bool offerPieces) override;
  QCoro::Task<std::optional<std::string>> promptMarkingScan(core::Product product) override;
  void addCombo(const core::Product& product) override;
  QCoro::Task<std::optional<std::string>> scanWithCamera() override;

  bool takeaway = false;
  std::optional<int64_t> guest;
  std::optional<std::string> note;
  /// "variant p1", "modifiers p1", "weigh p1 pieces", "marking p1", "combo p1", "camera".
  std::vector<std::string> opened;
  /// The price each modifier dialog was opened with: its total starts there.
  std::vector<double> modifierPrices;
  std::vector<Snack> snacks;
  std::deque<std::optional<core::ProductVariant>> variants;
  std::deque<std::optional<core::List<core::SelectedModifier>>> modifiers;
  std::deque<std::optional<cashier::WeighedChoice>> weights;
  std::deque<std::optional<std::string>> markings;
  std::deque<std::optional<std::string>> cameraCodes;
};

}  // namespace test_support
