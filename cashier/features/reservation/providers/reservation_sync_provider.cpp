#include "cashier/features/reservation/providers/reservation_sync_provider.h"

namespace cashier {

const Provider<std::monostate> reservationSyncListenerProvider("reservationSyncListenerProvider",
                                                               [](Ref&) {
                                                                 return std::monostate{};
                                                               },
                                                               {.autoDispose = true});

}  // namespace cashier
