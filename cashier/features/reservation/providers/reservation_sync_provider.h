#pragma once

#include <variant>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// Invalidates the reservation views on each "reservation." event.
// Stands in until the reservation views arrive: there is nothing to invalidate.
inline const auto reservationSyncListenerProvider =
    Provider<std::monostate>("reservationSyncListenerProvider",
                             [](Ref&) { return std::monostate{}; }, {.autoDispose = true});

}  // namespace cashier
