#include "cashier/features/auth/presentation/permission_gates.h"

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/stand_in_screen.h"

namespace cashier {
namespace {

// Stands in for the approval dialog of the staff screens: one button per
// answer, no PIN. "approve" answers `approver`.
QCoro::Task<std::optional<std::string>> askApproval(QWidget* context, QString title,
                                                    QString message, std::string approver) {
  auto* dialog = new StandInScreen(QStringLiteral("ManagerApprovalModal"));
  dialog->setInput(QStringLiteral("title"), title);
  dialog->setInput(QStringLiteral("message"), message);
  dialog->addAction(QStringLiteral("approve"), [dialog, approver] {
    dialog->closeRoute(QVariant(QString::fromStdString(approver)));
  });
  dialog->addAction(QStringLiteral("refuse"), [dialog] { dialog->closeRoute(std::nullopt); });
  auto shown = showDialog(context, dialog,
                          {.barrierDismissible = false, .name = QStringLiteral("approval")});
  const RouteResult result = co_await shown;
  if (!result || !result->isValid()) co_return std::nullopt;
  co_return result->toString().toStdString();
}

}  // namespace

QCoro::Task<std::optional<std::string>> requirePermission(QWidget* context,
                                                          ProviderContainer& container,
                                                          std::string permission, QString message,
                                                          QString title,
                                                          PermissionGateOptions options) {
  const auto user = container.read(currentUserProvider);
  if (user && user->hasPermission(permission) && !options.forcePin) co_return std::string(user->id);
  auto asked = askApproval(context, std::move(title), std::move(message), "approver");
  co_return co_await asked;
}

QCoro::Task<std::optional<std::string>> requireManagerApproval(QWidget* context,
                                                               ProviderContainer& container,
                                                               QString message, QString title) {
  const auto user = container.read(currentUserProvider);
  if (user && user->role == core::UserRole::admin) co_return std::string(user->name);
  auto asked = askApproval(context, std::move(title), std::move(message), "Manager");
  co_return co_await asked;
}

}  // namespace cashier
