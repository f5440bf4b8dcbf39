#include "cashier/features/pos/application/ready_dish_notifiers.h"

namespace cashier {

ReadyDishAckMap ReadyDishMapNotifier::acknowledge(const core::List<ReadyDish>& dishes) {
  ReadyDishAckMap next = acknowledgeAll(dishes);
  setState(next);
  return next;
}

ReadyDishAckMap ReadyDishMapNotifier::build() {
  (void)ref().watch(signedInUserIdProvider);
  return {};
}

}  // namespace cashier
