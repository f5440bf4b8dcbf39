#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"
#include "core/models/reservation.h"
#include "core/models/user.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "cashier/core/async/in_flight_guard.h"
#include "cashier/core/async/widget_coroutine.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/l10n/app_localizations.h"
#include "core/enums/order_enums.h"
#include "core/records/list.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// What the terminal was opened with.
struct TerminalInputs {
  std::optional<core::User> user{};
  core::OrderType orderType = core::OrderType::dineIn;
  std::optional<std::string> tableId{};
  std::optional<int64_t> guests{};
  std::optional<core::Reservation> reservation{};
};

/// What the weighed-item modal answered: pieces of a weigh-later product, or
/// a weight in kilograms with the amount typed in its price mode.
struct WeighedChoice {
  std::optional<int64_t> pieces{};
  double weightKg = 0;
  std::optional<double> enteredAmount{};
};

/// The parts of the screen an add needs besides the order engine: the
/// terminal's state that places a line and holds a note typed before the
/// order existed, its error notice and its dialogs. Each dialog answers its
/// choice, or nothing when it was dismissed.
class TerminalAddHost {
 public:
  virtual ~TerminalAddHost() = default;

  /// The takeaway tab of the cart is chosen.
  [[nodiscard]] virtual bool takeawayTab() const = 0;
  /// The dine-in guest group chosen in the cart, if any.
  [[nodiscard]] virtual std::optional<int64_t> activeGuest() const = 0;
  [[nodiscard]] virtual std::optional<std::string> pendingOrderNote() const = 0;
  /// The server took the pending note.
  virtual void clearPendingOrderNote() = 0;

  virtual void showErrorSnack(const QString& text,
                              std::optional<std::chrono::milliseconds> duration) = 0;
  virtual QCoro::Task<std::optional<core::ProductVariant>> chooseVariant(core::Product product) = 0;
  virtual QCoro::Task<std::optional<core::List<core::SelectedModifier>>> chooseModifiers(
      core::Product product) = 0;
  /// The pieces mode is offered only when `offerPieces`.
  virtual QCoro::Task<std::optional<WeighedChoice>> weigh(core::Product product,
                                                          bool offerPieces) = 0;
  virtual QCoro::Task<std::optional<std::string>> promptMarkingScan(core::Product product) = 0;
  /// Hands a combo to the combo add.
  virtual void addCombo(const core::Product& product) = 0;
  /// The camera page: the first code it read, or nothing when closed.
  virtual QCoro::Task<std::optional<std::string>> scanWithCamera() = 0;
};

/// Every way a product reaches the current order from the terminal: it sorts
/// the product by kind, opens its modal, makes sure an order exists on the
/// server, asks for and checks a marking code, and ends in the engine's
/// `addItem`. Every step after a wait checks that the terminal is still
/// shown and stops silently when it is not.
class TerminalAddFlow : public WidgetPart {
 public:
  enum class VariantLookupOutcome { found, noServer, fetchFailed, none };
  struct VariantLookup {
    VariantLookupOutcome outcome = VariantLookupOutcome::none;
    core::List<core::ProductVariant> variants{};
  };

  TerminalAddFlow(ProviderContainer& container, QWidget* terminal, TerminalAddHost& host,
                  TerminalInputs inputs);

  /// Never throws; a refusal ends with at most one error notice.
  QCoro::Task<> _addToCart(core::Product product, std::optional<std::string> marking = std::nullopt,
                           std::optional<double> scannedWeight = std::nullopt);
  /// True when a current order exists afterwards; overlapping calls share one
  /// creation.
  QCoro::Task<bool> _ensureOrder();
  QCoro::Task<> _flushPendingOrderNote();
  QCoro::Task<VariantLookup> _resolveVariants(core::Product product);
  QCoro::Task<> _showVariantModal(core::Product product, std::optional<std::string> marking);
  QCoro::Task<> _showModifierModal(core::Product product,
                                   std::optional<core::ProductVariant> variant,
                                   std::optional<std::string> marking);
  QCoro::Task<> _showWeightedModal(core::Product product, std::optional<std::string> marking);
  QCoro::Task<> _addWeightedToCart(core::Product product, double weightKg,
                                   std::optional<double> enteredAmount,
                                   std::optional<std::string> marking = std::nullopt);

  [[nodiscard]] core::OrderType _orderType() const;
  [[nodiscard]] static bool _tableGetsOccupied() { return true; }
  [[nodiscard]] std::optional<QString> _productNameById(const QString& productId) const;

  /// The marking prompt and checks of a marked product, once its order
  /// exists: the code to add with, or none when the add stops here.
  QCoro::Task<std::optional<std::optional<std::string>>> markingFor(
      core::Product product, std::optional<std::string> marking);

  [[nodiscard]] const TerminalInputs& inputs() const { return m_inputs; }
  [[nodiscard]] TerminalAddHost& host() const { return m_host; }

 private:
  struct Placement {
    std::optional<int64_t> guest;
    bool takeaway = false;
  };
  [[nodiscard]] Placement placement() const;
  QCoro::Task<bool> ensureOrderInternal();
  // The tail of every add: makes sure the order exists, then `markedLine`.
  QCoro::Task<> orderedLine(core::Product product, std::optional<std::string> marking,
                            AddItemOptions options, QString fallback);
  // Once the order exists: the marking of a marked product, then `addItem`
  // and, when it refuses, the notice with `fallback`.
  QCoro::Task<> markedLine(core::Product product, std::optional<std::string> marking,
                           AddItemOptions options, QString fallback);
  void showError(const QString& text,
                 std::optional<std::chrono::milliseconds> duration = std::nullopt);
  [[nodiscard]] QString text(const LocalizedText& text) const;
  [[nodiscard]] QString lastErrorOr(const QString& fallback) const;

  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  TerminalAddHost& m_host;
  TerminalInputs m_inputs;
  InFlightGuard<bool> m_ensureOrderGuard;
};

}  // namespace cashier
