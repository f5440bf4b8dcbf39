/*
 * Maps a user's permissions to a report scope; the wider permission is tested first, so it wins
 * when both are held.
 */
#include "cashier/features/reports/domain/reports_scope.h"

namespace cashier {

std::optional<std::string> reportsScopeFor(const core::User& user) {
  if (user.hasPermission("analytics.reports.view")) return std::string();
  if (user.hasPermission("analytics.reports.view_own")) return user.id;
  return std::nullopt;
}

}  // namespace cashier
