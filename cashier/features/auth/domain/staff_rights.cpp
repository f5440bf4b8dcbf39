/*
 * Answers two questions about rights from a user's role and permissions.
 */
#include "cashier/features/auth/domain/staff_rights.h"

#include <set>
#include <string>

namespace cashier {

namespace {

// The views point into the user's permissions, so the set must not outlive the user.
std::set<std::string_view> keysOf(const core::User& user) {
  return {user.permissions.begin(), user.permissions.end()};
}

}  // namespace

bool sameRights(const core::User& a, const core::User& b) {
  return a.role == b.role && keysOf(a) == keysOf(b);
}

bool mayApprove(const core::User& user, std::optional<std::string_view> permission) {
  return permission ? user.hasPermission(*permission) : user.role == core::UserRole::admin;
}

}  // namespace cashier
