/*
 * Settles a table after its order has ended or moved, reading the bills through the providers and
 * patching the table's status through the floor plan repository. releaseTableIfAny chooses between
 * keeping the table occupied and freeing it; relinkTablesAfterMove runs that same release for the
 * old table beside a patch that occupies the new one. The coroutines take their strings by value,
 * so that the texts live in the frame across suspensions, while the container is held only by
 * reference.
 */
#include "cashier/features/pos/application/table_release.h"

#include <utility>
#include <variant>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/domain/table_release_decision.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"

namespace cashier {

namespace {

// The order is fetched afresh because attachOrder needs its version as well. When the repository
// is missing or the fetch fails, the current order stays as it was.
QCoro::Task<> takeOver(ProviderContainer& providers, std::string orderId) {
  const auto repo = providers.read(ordersRepositoryProvider);
  if (!repo) co_return;
  auto fetching = repo->fetchOneWithVersion(orderId);
  Result<VersionedOrder> fetched = co_await fetching;
  if (!fetched) co_return;
  VersionedOrder survivor = std::move(fetched).value();
  auto attaching =
      providers.read(currentOrderProvider.notifier()).attachOrder(survivor.order, survivor.version);
  co_await attaching;
}

QCoro::Task<> markOccupied(std::shared_ptr<FloorPlanRepository> floorPlan, std::string tableId,
                           std::string orderId, std::optional<int64_t> guestCount) {
  auto patching = floorPlan->patchTableStatus(
      core::TableStatus::occupied, std::move(tableId),
      {.currentOrderId = std::move(orderId), .currentGuests = guestCount});
  co_await patching;
}

// An already finished task: it gives both arms of a conditional the same type and lets the caller
// await the result without a test.
QCoro::Task<> nothing() {
  co_return;
}

}  // namespace

QCoro::Task<> releaseTableIfAny(std::string endedOrderId, ProviderContainer& providers,
                                std::string tableId, TableReleaseOptions options) {
  const auto floorPlan = providers.read(floorPlanRepositoryProvider);
  if (!floorPlan) co_return;
  // Before the open orders are known, a free table could drop a live bill.
  if (!providers.read(activeOrdersProvider).hasValue()) co_return;
  const auto bills = providers.read(tableBillsProvider(tableId));
  const TableReleaseAction action = decideTableRelease(bills, endedOrderId);
  if (const auto* keep = std::get_if<TableReleaseKeepOccupied>(&action)) {
    const std::string survivor = keep->survivorOrderId;
    // The table is patched before the takeover, so a survivor that cannot be fetched does not keep
    // the table from being linked to it.
    auto patching = floorPlan->patchTableStatus(core::TableStatus::occupied, tableId,
                                                {.currentOrderId = survivor});
    co_await patching;
    if (!options.attachSurvivor) co_return;
    auto taking = takeOver(providers, survivor);
    co_await taking;
    co_return;
  }
  auto freeing = floorPlan->patchTableStatus(
      core::TableStatus::free, tableId, {.clearCurrentOrderId = true, .clearCurrentGuests = true});
  co_await freeing;
}

QCoro::Task<> relinkTablesAfterMove(std::string movedOrderId, std::optional<int64_t> guestCount,
                                    std::string newTableId, bool markNewOccupied,
                                    std::optional<std::string> oldTableId,
                                    ProviderContainer& providers) {
  const auto floorPlan = providers.read(floorPlanRepositoryProvider);
  // Both start at once: they touch different tables.
  auto releasing = oldTableId && !oldTableId->empty()
                       ? releaseTableIfAny(movedOrderId, providers, *oldTableId)
                       : nothing();
  // For order 7 moved from table A to B with 3 guests, A is released for order 7 while B is
  // patched to occupied with order 7 and 3 guests.
  auto marking = floorPlan && markNewOccupied
                     ? markOccupied(floorPlan, std::move(newTableId), movedOrderId, guestCount)
                     : nothing();
  co_await releasing;
  co_await marking;
}

}  // namespace cashier
