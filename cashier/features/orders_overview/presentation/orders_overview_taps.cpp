// The tap on a card of the desktop orders overview: a closed order's
// details, the terminal for an unpaid dine-in order, else the action sheet.

#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/orders_overview/application/settled_order_gate.h"
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/order_policies.h"

namespace cashier {

// The order is taken by value, so the coroutine keeps its own copy across each co_await. The
// checks run in a fixed order: closed, settled, dine-in, then the rest.
QCoro::Task<> OrdersOverviewDesktop::_onOrderTap(core::Order order) {
  ProviderContainer& container = m_consumer.container();
  // A closed order returns before the settled check, so its details open without waiting for that
  // answer.
  if (order.status == core::OrderStatus::completed ||
      order.status == core::OrderStatus::cancelled) {
    auto showing = showOrderDetails(this, container, closedOrderDetailsInput(order));
    co_await std::move(showing);
    co_return;
  }
  auto settledCheck = isSettledQueueOrder(container, order);
  const bool settled = co_await std::move(settledCheck);
  // Tested before the dine-in branch, so a settled dine-in order gets the sheet with its notice
  // and not the terminal.
  if (settled) {
    auto flagCheck = fiscalEnabledForPaidEditGate(container);
    const bool flag = co_await std::move(flagCheck);
    OrderActionSheetOptions options;
    options.notice = settledQueueNotice(*m_l10n, order, flag);
    // Opening is offered only when the policy lets the paid order be edited; onOpenPayment stays
    // empty here in either case.
    if (core::paidOrderTypeEditable(flag, order.orderType, order.source)) {
      options.onOpenOrder = m_options.onOpenOrder;
    }
    auto sheet = showOrderActionSheet(this, container, m_options.shift, m_options.user, order,
                                      std::move(options));
    co_await std::move(sheet);
    co_return;
  }
  // An unsettled dine-in order goes straight to the callback; if none was given, the tap does
  // nothing.
  if (order.orderType == core::OrderType::dineIn) {
    if (m_options.onOpenOrder) m_options.onOpenOrder(order);
    co_return;
  }
  OrderActionSheetOptions options;
  options.onOpenOrder = m_options.onOpenOrder;
  options.onOpenPayment = m_options.onOpenPayment;
  auto sheet = showOrderActionSheet(this, container, m_options.shift, m_options.user, order,
                                    std::move(options));
  co_await std::move(sheet);
}

}  // namespace cashier
