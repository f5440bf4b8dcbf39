// The tap on a row of the phone's orders list: a closed order's details,
// else the order's action sheet, for a dine-in order too.

#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/orders_overview/application/settled_order_gate.h"
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/order_policies.h"

namespace cashier {

QCoro::Task<> OrdersOverviewScreen::_onOrderTap(core::Order order) {
  if (order.status == core::OrderStatus::completed ||
      order.status == core::OrderStatus::cancelled) {
    auto showing = showOrderDetails(this, m_consumer.container(), closedOrderDetailsInput(order));
    co_await std::move(showing);
    co_return;
  }
  auto sheet = _showActiveOrderSheet(std::move(order));
  co_await std::move(sheet);
}

// A member coroutine of the view: it ends at its first resumption after the
// view is gone, so nothing opens over a screen that was left.
QCoro::Task<> OrdersOverviewScreen::_showActiveOrderSheet(core::Order order) {
  ProviderContainer& container = m_consumer.container();
  auto settledCheck = isSettledQueueOrder(container, order);
  const bool settled = co_await std::move(settledCheck);
  OrderActionSheetOptions options;
  if (settled) {
    auto flagCheck = fiscalEnabledForPaidEditGate(container);
    const bool flag = co_await std::move(flagCheck);
    options.notice = settledQueueNotice(*m_l10n, order, flag);
    if (core::paidOrderTypeEditable(flag, order.orderType, order.source)) {
      options.onOpenOrder = m_options.onOpenOrder;
    }
  } else {
    options.onOpenOrder = m_options.onOpenOrder;
    options.onOpenPayment = m_options.onOpenPayment;
  }
  auto sheet = showOrderActionSheet(this, container, m_options.shift, m_options.user,
                                    std::move(order), std::move(options));
  co_await std::move(sheet);
}

}  // namespace cashier
