#include "cashier/features/orders_overview/providers/arrival_chime_provider.h"

namespace cashier {

const Provider<std::function<void()>> arrivalChimeProvider("arrivalChimeProvider",
                                                           [](Ref&) -> std::function<void()> {
                                                             return [] {};
                                                           });

}  // namespace cashier
