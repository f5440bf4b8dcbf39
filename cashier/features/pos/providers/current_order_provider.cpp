#include "cashier/features/pos/providers/current_order_provider.h"

namespace cashier {

const NotifierProvider<CurrentOrderNotifier> currentOrderProvider("currentOrderProvider");

}  // namespace cashier
