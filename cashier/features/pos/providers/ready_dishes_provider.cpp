/*
 * Turns the active orders into the ready dishes one employee may see, and those into the dishes
 * not seen yet. The first step needs the signed-in user and the active orders, and takes table
 * names when there are any. The second compares its result with what the seen notifier holds,
 * which is kept apart from the acknowledgements.
 */
#include "cashier/features/pos/providers/ready_dishes_provider.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/domain/table_labels.h"
#include "cashier/features/pos/providers/active_orders_provider.h"

namespace cashier::detail {

using Dishes = core::List<ReadyDish>;

AsyncValue<Dishes> buildReadyDishes(Ref& ref) {
  const std::optional<core::User> user = ref.watch(currentUserProvider);
  if (!user) return AsyncValue<Dishes>::loading();
  const auto active = ref.watch(activeOrdersProvider);
  // Without a value there is nothing to collect, so an error is passed on and anything else counts
  // as loading.
  if (!active.hasValue()) {
    return active.hasError() ? AsyncValue<Dishes>::error(active.error())
                             : AsyncValue<Dishes>::loading();
  }
  const std::optional<std::vector<core::RestaurantTable>> tables = ref.watch(tablesProvider);
  // Tables that are not there yet give an empty name map instead of holding the dishes back; the
  // names follow when the watched tables arrive.
  const auto names = tableNamesById(tables.value_or(std::vector<core::RestaurantTable>{}));
  const auto labelOf = [&names](const core::Order& order) -> std::optional<std::string> {
    auto label = orderTableLabel(order, names);
    // The placeholder label becomes no label at all, so the collector never takes it for a table's
    // name.
    if (label == kNoTableLabel) return std::nullopt;
    return label;
  };
  auto dishes =
      AsyncValue<Dishes>::data(collectReadyDishes(*active.value(), user->role, labelOf, user->id));
  // The active orders may hold an old value beside an error or a reload. Both marks are copied
  // onto the dishes, which keep their data, so a failed refresh does not empty the list.
  if (active.hasError()) dishes = dishes.failed(active.error());
  if (active.isLoading()) dishes = dishes.refreshing();
  return dishes;
}

Dishes buildNewReadyDishes(Ref& ref) {
  const auto dishes = ref.watch(readyDishesProvider);
  // Watched before the value check, so the seen map is a dependency even while the dishes have no
  // value.
  const ReadyDishAckMap seen = ref.watch(readyDishSeenProvider);
  if (!dishes.hasValue()) return {};
  return newReadyDishes(*dishes.value(), seen);
}

}  // namespace cashier::detail

namespace cashier {

const Provider<AsyncValue<core::List<ReadyDish>>> readyDishesProvider("readyDishesProvider",
                                                                      detail::buildReadyDishes,
                                                                      {.autoDispose = true});

const NotifierProvider<ReadyDishAckNotifier> readyDishAckProvider("readyDishAckProvider");

const NotifierProvider<ReadyDishSeenNotifier> readyDishSeenProvider("readyDishSeenProvider");

const Provider<core::List<ReadyDish>> newReadyDishesProvider("newReadyDishesProvider",
                                                             detail::buildNewReadyDishes);

}  // namespace cashier
