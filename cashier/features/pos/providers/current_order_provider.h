#pragma once

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"

namespace cashier {

/// The order being edited at this till. Kept for the life of the process,
/// also while no screen watches it, so that leaving a screen never drops
/// the order.
extern const NotifierProvider<CurrentOrderNotifier> currentOrderProvider;

}  // namespace cashier
