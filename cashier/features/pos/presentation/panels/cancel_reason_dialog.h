#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace cashier {

class AppLocalizations;

struct CancelReasonResult {
  /// The chosen or typed reason; none when the cashier gave none.
  std::optional<QString> reason{};
};

/// Asks why a line is taken back, for the kitchen ticket: a chip puts a
/// ready-made reason into the field, which the cashier may edit or fill
/// alone. Confirm answers the field's text trimmed, or no reason when it is
/// blank; Cancel or a tap outside answers nothing.
///
/// Keys: "cancel-reason-dialog", "cancel-reason-option-<n>",
/// "cancel-reason-field", "cancel-reason-cancel", "cancel-reason-confirm".
QCoro::Task<std::optional<CancelReasonResult>> showCancelReasonDialog(QWidget* context,
                                                                      const AppLocalizations& l10n);

}  // namespace cashier
