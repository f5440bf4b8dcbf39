/*
 * Decides whether an unfinished order is already paid and merely waits, words the notice for such
 * an order, and reads the fiscal flag. The order's own fields and the branch's service mode are
 * checked first, so payments are read only for orders that payment keeps open. Both awaited reads
 * turn an exception into a fixed answer instead of passing it on.
 */
#include "cashier/features/orders_overview/application/settled_order_gate.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/orders_overview/settled_order_texts.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

using namespace settledOrderTexts;

}  // namespace

QCoro::Task<bool> isSettledQueueOrder(ProviderContainer& container, core::Order order) {
  if (core::isFinishedStatus(order.status)) co_return false;
  const core::ServiceMode mode = container.read(branchSettingsProvider).serviceMode();
  if (!core::paymentKeepsOrderOpen(mode, order.orderType, order.source)) co_return false;
  // Read afresh: the entry an action sheet watches may be older than a payment.
  const auto entry = orderPaidProvider(order);
  container.invalidate(entry);
  bool paid = false;
  try {
    auto reading = container.readFuture(entry);
    paid = co_await reading;
  } catch (...) {
    co_return false;
  }
  co_return core::settledQueueOrder(paid, mode, order.orderType, order.source, order.status);
}

QString settledQueueNotice(const AppLocalizations& l10n, const core::Order& order,
                           bool fiscalEnabled) {
  if (core::paidOrderTypeEditable(fiscalEnabled, order.orderType, order.source)) {
    return l10n.text(kMayAddItems);
  }
  // Reached only when the order cannot be edited; without a table there is nothing to free, so the
  // text speaks of the handover alone.
  if (!order.tableId) return l10n.text(kHandOverWhenReady);
  return l10n.text(kTableFreedOnHandOver);
}

QCoro::Task<bool> fiscalEnabledForPaidEditGate(ProviderContainer& container) {
  try {
    auto reading = container.readFuture(taxIntegrationEnabledStrictProvider);
    // The await has to stay inside the try, since a failure of the read surfaces here.
    co_return co_await reading;
  } catch (...) {
    co_return true;
  }
}

}  // namespace cashier
