#include "cashier/features/pos/domain/ready_dish_visibility.h"

namespace cashier {

bool readyDishVisibleTo(const std::optional<std::string>& orderWaiterId, core::UserRole role,
                        const std::string& userId) {
  // An empty waiter id is an order nobody owns, as an absent one.
  return role != core::UserRole::waiter || !orderWaiterId || orderWaiterId->empty() ||
         *orderWaiterId == userId;
}

}  // namespace cashier
