/*
 * Both gates follow one path: they read the signed-in user, let that user through when they
 * qualify, and otherwise open the approval dialog and suspend until it answers. A closed or
 * refused approval comes back as an empty optional, so a caller has to test the result before it
 * acts. The gates differ in test and answer: one checks a permission and yields an id, the other
 * checks the admin role and yields a name.
 */
#include "cashier/features/auth/presentation/permission_gates.h"

#include <utility>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/auth/presentation/manager_approval_modal.h"

namespace cashier {

QCoro::Task<std::optional<std::string>> requirePermission(QWidget* context,
                                                          ProviderContainer& container,
                                                          std::string permission, QString message,
                                                          QString title,
                                                          PermissionGateOptions options) {
  const std::optional<core::User> user = container.read(currentUserProvider);
  // With forcePin set, even a holder of the permission goes on to the dialog, and so does a
  // session with nobody signed in.
  if (!options.forcePin && user && user->hasPermission(permission)) {
    co_return std::string(user->id);
  }
  // The strings are moved only here, after the check above has finished with permission.
  auto approval = ManagerApprovalModal::open(context, container,
                                             {.title = std::move(title),
                                              .message = std::move(message),
                                              .icon = options.icon,
                                              .permission = std::move(permission)});
  const std::optional<core::User> approver = co_await std::move(approval);
  if (!approver) co_return std::nullopt;
  co_return std::string(approver->id);
}

QCoro::Task<std::optional<std::string>> requireManagerApproval(QWidget* context,
                                                               ProviderContainer& container,
                                                               QString message, QString title) {
  const std::optional<core::User> user = container.read(currentUserProvider);
  if (user && user->role == core::UserRole::admin) co_return std::string(user->name);
  auto approval = ManagerApprovalModal::open(
      context, container, {.title = std::move(title), .message = std::move(message)});
  const std::optional<core::User> approver = co_await std::move(approval);
  if (!approver) co_return std::nullopt;
  co_return std::string(approver->name);
}

}  // namespace cashier
