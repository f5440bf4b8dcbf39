#pragma once

#include <optional>

#include "cashier/core/providers/notifier_provider.h"
#include "core/models/user.h"

namespace cashier {

/// The signed-in employee, or nobody; empty at every start. While a server
/// is saved, the API client sends the employee's id with every request.
class CurrentUserNotifier : public Notifier<std::optional<core::User>> {
 public:
  void setUser(core::User user);
  void logout();
  /// Takes the role and the permissions of a fresher record of the signed-in
  /// employee, so that changed rights apply without a new sign-in; the rest
  /// (the name on screen among it) stays until the next sign-in. A record of
  /// anyone else, or nobody signed in, changes nothing.
  void refreshFrom(const core::User& fresher);

 protected:
  std::optional<core::User> build() override { return std::nullopt; }

 private:
  void setEmployeeOfClient(std::optional<std::string> id);
};

extern const NotifierProvider<CurrentUserNotifier> currentUserProvider;

}  // namespace cashier
