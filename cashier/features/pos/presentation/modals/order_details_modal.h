#pragma once

// First: the records before any Qt header.
#include "core/models/order.h"
#include "core/models/order_item.h"

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>

#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"
#include "cashier/features/pos/presentation/modals/order_details_loading.h"
#include "cashier/features/pos/presentation/modals/order_details_rules.h"
#include "cashier/features/pos/presentation/modals/refund_button.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "core/enums/order_enums.h"
#include "core/records/list.h"

class QScrollArea;
class QVBoxLayout;

namespace cashier {

class Consumer;
class ProviderContainer;

/// What the order details dialog shows and offers. The terminal passes its
/// current order's lines and money and no `order`; the orders overview and
/// the reports pass a past order as `order`.
struct OrderDetailsInput {
  core::List<core::OrderItem> lines;
  double subtotal = 0;
  double tax = 0;
  double total = 0;
  core::OrderType orderType = core::OrderType::dineIn;
  core::OrderSource source = core::OrderSource::own;
  std::optional<int64_t> tableNumber;
  std::function<void()> onAddItems;
  /// Without one, "Pay" only closes the dialog.
  std::function<void()> onPay;
  /// The order shown; none for the current order.
  std::optional<core::Order> order;
};

/// One order in a dialog: its lines with what came back of them, its money,
/// its fiscal receipt, payments and status history, and the actions that fit
/// (pay and add for the current order; reprint, and refund for a past one).
/// It loads once when opened and rebuilds on the branch settings and the
/// fiscal snapshot. Made with `makeConsumerWidget`.
///
/// Keys: "order-details-modal", "order-details-title", "order-details-lines",
/// "order-details-subtotal", "order-details-total", "order-details-pay",
/// "order-details-add", "order-details-reprint", "order-details-close",
/// "order-details-refund"; the rows "order-details-row-<tax|service|delivery|
/// refunded|net|fiscal>" and "order-details-takeaway-note", the lists
/// "order-details-payment" and "order-details-event", and
/// "order-details-loading" while it loads.
class OrderDetailsModal : public DialogPanel {
  Q_OBJECT

 public:
  OrderDetailsModal(Consumer& consumer, QWidget* context, OrderDetailsInput input);
  ~OrderDetailsModal() override;

  [[nodiscard]] bool loaded() const { return m_bundle.has_value(); }

 Q_SIGNALS:
  void bundleLoaded();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] std::optional<core::Order> _shownOrder() const;
  [[nodiscard]] std::optional<core::RestaurantTable> _table() const;
  [[nodiscard]] std::optional<core::Room> _room(
      const std::optional<core::RestaurantTable>& table) const;
  [[nodiscard]] std::optional<QString> _fiscalLine() const;
  [[nodiscard]] bool _canRefund() const;
  [[nodiscard]] bool _canFiscalOnlyRefund() const;

  QCoro::Task<> _load();
  QCoro::Task<> _reprint();
  QCoro::Task<> _openRefund(bool fiscalOnly = false);
  void _onRefundTap();

  void _build();
  void _buildMeta();
  void _buildLines();
  void _buildMoney();
  void _buildLoaded();
  void _buildRefund();
  void _fitHeight();
  void _closeThen(const std::function<void()>& action);
  void _notify(const QString& text, int seconds);

  Consumer& m_consumer;
  QPointer<QWidget> m_context;
  OrderDetailsInput m_input;
  std::optional<OrderDetailsBundle> m_bundle;
  BranchSettings m_settings;
  FiscalOrdersSnapshot m_snapshot;
  qreal m_radius = 16;
  bool m_linesWithReturns = false;
  QScrollArea* m_body = nullptr;
  QVBoxLayout* m_meta = nullptr;
  QVBoxLayout* m_lines = nullptr;
  QVBoxLayout* m_money = nullptr;
  QVBoxLayout* m_loadedPart = nullptr;
  QVBoxLayout* m_refund = nullptr;
};

/// The input that shows a past order (a closed one of the orders overview, an
/// order of the reports) as it was kept: its own lines and money, and none of
/// the current order's actions.
[[nodiscard]] OrderDetailsInput closedOrderDetailsInput(const core::Order& order);

/// Opens the details of `input` over `context` as a dialog that a tap beside
/// it closes; ends once it has closed.
QCoro::Task<> showOrderDetails(QWidget* context, ProviderContainer& container,
                               OrderDetailsInput input);

}  // namespace cashier
