#include "cashier/features/floor_plan/providers/tables_provider.h"

namespace cashier {

const Provider<std::optional<std::vector<core::RestaurantTable>>> tablesProvider(
    "tablesProvider",
    [](Ref&) -> std::optional<std::vector<core::RestaurantTable>> { return std::nullopt; });

}  // namespace cashier
