#include "cashier/features/floor_plan/providers/rooms_provider.h"

namespace cashier {

const Provider<std::optional<std::vector<core::Room>>> roomsProvider(
    "roomsProvider", [](Ref&) -> std::optional<std::vector<core::Room>> { return std::nullopt; });

}  // namespace cashier
