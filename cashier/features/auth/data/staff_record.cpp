/*
 * Reads the whole record first, then blanks its three PIN fields before returning it.
 */
#include "cashier/features/auth/data/staff_record.h"

#include <nlohmann/json.hpp>

namespace cashier {

core::User staffMemberFromJson(const nlohmann::json& j) {
  core::User user = core::User::fromJson(j);
  user.pin.clear();
  user.pinHash.reset();
  user.pinLookup.reset();
  return user;
}

}  // namespace cashier
