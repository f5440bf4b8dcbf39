#pragma once

#include <functional>

#include <QPointer>

#include "cashier/core/async/widget_coroutine.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"

namespace cashier {

/// The terminal's dialogs for adding products, opened over `terminal`: the
/// variant, modifier and weighed-item modals, the marking prompt and the
/// camera page. The error notice and the combo add stay the terminal's.
class TerminalDialogHost : public TerminalAddHost, public WidgetPart {
 public:
  using ShowError = std::function<void(const QString&, std::optional<std::chrono::milliseconds>)>;
  using AddCombo = std::function<void(const core::Product&)>;
  /// Where the terminal keeps what places a line and the note typed before
  /// the order existed.
  struct CartState {
    std::function<bool()> takeawayTab{};
    std::function<std::optional<int64_t>()> activeGuest{};
    std::function<std::optional<std::string>()> pendingOrderNote{};
    std::function<void()> clearPendingOrderNote{};
  };

  TerminalDialogHost(ProviderContainer& container, QWidget* terminal, CartState cart,
                     ShowError showError, AddCombo addCombo);

  [[nodiscard]] bool takeawayTab() const override;
  [[nodiscard]] std::optional<int64_t> activeGuest() const override;
  [[nodiscard]] std::optional<std::string> pendingOrderNote() const override;
  void clearPendingOrderNote() override;

  void showErrorSnack(const QString& text,
                      std::optional<std::chrono::milliseconds> duration) override;
  QCoro::Task<std::optional<core::ProductVariant>> chooseVariant(core::Product product) override;
  QCoro::Task<std::optional<core::List<core::SelectedModifier>>> chooseModifiers(
      core::Product product) override;
  QCoro::Task<std::optional<WeighedChoice>> weigh(core::Product product, bool offerPieces) override;
  QCoro::Task<std::optional<std::string>> promptMarkingScan(core::Product product) override;
  void addCombo(const core::Product& product) override;
  QCoro::Task<std::optional<std::string>> scanWithCamera() override;

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  CartState m_cart;
  ShowError m_showError;
  AddCombo m_addCombo;
};

}  // namespace cashier
