#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QString>

#include "ui_kit/icons.h"

class QWidget;

namespace cashier {

class ProviderContainer;

struct PermissionGateOptions {
  ui_kit::Icon icon = ui_kit::Icon::shield;
  /// Asks for a PIN even when the signed-in employee holds the key.
  bool forcePin = false;
};

/// The gate of a protected action: the signed-in employee passes at once when
/// holding `permission` (the role alone grants nothing); otherwise an entitled
/// colleague approves in the approval dialog. Answers the approver's id, or
/// nothing when nobody approved.
QCoro::Task<std::optional<std::string>> requirePermission(QWidget* context,
                                                          ProviderContainer& container,
                                                          std::string permission, QString message,
                                                          QString title,
                                                          PermissionGateOptions options = {});

/// The gate of an administrator's approval: a signed-in administrator passes
/// at once; otherwise an administrator approves in the dialog. Answers the
/// approver's name, or nothing.
QCoro::Task<std::optional<std::string>> requireManagerApproval(QWidget* context,
                                                               ProviderContainer& container,
                                                               QString message, QString title);

}  // namespace cashier
