/*
 * Defines the order provider here, where CurrentOrderNotifier is included rather than only
 * forward-declared.
 */
#include "cashier/features/pos/providers/current_order_provider.h"

#include "cashier/features/pos/application/current_order_notifier.h"

namespace cashier {

const NotifierProvider<CurrentOrderNotifier> currentOrderProvider("currentOrderProvider");

}  // namespace cashier
