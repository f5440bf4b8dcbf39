#include "cashier/features/pos/domain/ready_dish_visibility.h"

namespace cashier {

bool readyDishVisibleTo(const std::optional<std::string>& orderWaiterId, core::UserRole role,
                        const std::string& userId) {
  return role != core::UserRole::waiter || !orderWaiterId || *orderWaiterId == userId;
}

}  // namespace cashier
