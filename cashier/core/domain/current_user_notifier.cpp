/*
 * Keeps the signed-in employee as state and passes the id on to the API client. A sign-in or a
 * logout changes the state first and the client second. A refresh leaves the client alone, since
 * the id stays the same.
 */
#include "cashier/core/domain/current_user_notifier.h"

#include <utility>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"

namespace cashier {

void CurrentUserNotifier::setUser(core::User user) {
  // Copied first, because the next line moves the user away.
  std::string id = user.id;
  setState(std::move(user));
  setEmployeeOfClient(std::move(id));
}

void CurrentUserNotifier::logout() {
  setState(std::nullopt);
  setEmployeeOfClient(std::nullopt);
}

void CurrentUserNotifier::refreshFrom(const core::User& fresher) {
  const std::optional<core::User>& current = state();
  if (!current || current->id != fresher.id) return;
  setState(core::copyWith(*current, [&](core::User& u) {
    u.role = fresher.role;
    u.permissions = fresher.permissions;
  }));
}

void CurrentUserNotifier::setEmployeeOfClient(std::optional<std::string> id) {
  // No client while no server is saved; the next one starts without an employee.
  if (const auto client = ref().read(apiClientProvider)) client->setEmployeeId(std::move(id));
}

const NotifierProvider<CurrentUserNotifier> currentUserProvider("currentUserProvider");

}  // namespace cashier
