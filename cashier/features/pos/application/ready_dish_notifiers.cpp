/*
 * Replaces the acknowledged quantities as a whole and starts again from an empty map when the
 * signed-in id changes.
 */
#include "cashier/features/pos/application/ready_dish_notifiers.h"

namespace cashier {

ReadyDishAckMap ReadyDishMapNotifier::acknowledge(const core::List<ReadyDish>& dishes) {
  ReadyDishAckMap next = acknowledgeAll(dishes);
  setState(next);
  return next;
}

// The watched value is discarded; watching it is what makes `build` run again.
ReadyDishAckMap ReadyDishMapNotifier::build() {
  (void)ref().watch(signedInUserIdProvider);
  return {};
}

const Provider<std::optional<std::string>> signedInUserIdProvider(
    "signedInUserIdProvider", [](Ref& ref) -> std::optional<std::string> {
      const std::optional<core::User> user = ref.watch(currentUserProvider);
      if (!user) return std::nullopt;
      return user->id;
    });

}  // namespace cashier
