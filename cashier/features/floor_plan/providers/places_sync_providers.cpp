#include "cashier/features/floor_plan/providers/places_sync_providers.h"

namespace cashier {

const Provider<std::monostate> placesSyncListenerProvider("placesSyncListenerProvider",
                                                          [](Ref&) { return std::monostate{}; },
                                                          {.autoDispose = true});

const Provider<std::monostate> placesPeriodicSyncProvider("placesPeriodicSyncProvider",
                                                          [](Ref&) { return std::monostate{}; },
                                                          {.autoDispose = true});

}  // namespace cashier
