#pragma once

#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/application/ready_dish_notifiers.h"
#include "cashier/features/pos/domain/ready_dishes.h"

namespace cashier {

namespace detail {
AsyncValue<core::List<ReadyDish>> buildReadyDishes(Ref& ref);
core::List<ReadyDish> buildNewReadyDishes(Ref& ref);
}  // namespace detail

/// The ready dishes of the open orders that the signed-in employee may see,
/// with their tables' names; loading while nobody is signed in, and loading
/// or failed as the active orders are.
extern const Provider<AsyncValue<core::List<ReadyDish>>> readyDishesProvider;

extern const NotifierProvider<ReadyDishAckNotifier> readyDishAckProvider;

extern const NotifierProvider<ReadyDishSeenNotifier> readyDishSeenProvider;

/// The ready dishes not seen yet in the ready-dishes list; empty while the
/// ready dishes have no value.
extern const Provider<core::List<ReadyDish>> newReadyDishesProvider;

}  // namespace cashier
