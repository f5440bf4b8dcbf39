#pragma once

#include "cashier/core/providers/notifier_provider.h"

namespace cashier {

class CurrentOrderNotifier;

/// The order being edited at this till. Kept for the life of the process,
/// also while no screen watches it, so that leaving a screen never drops
/// the order.
extern const NotifierProvider<CurrentOrderNotifier> currentOrderProvider;

}  // namespace cashier
