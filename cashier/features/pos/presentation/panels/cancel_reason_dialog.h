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

/// Asks why a line is taken back: a preset reason, or one typed. A tap
/// outside dismisses it. Answers nothing when cancelled or dismissed.
///
/// Keys: "cancel-reason-dialog", "cancel-reason-option-<n>",
/// "cancel-reason-field", "cancel-reason-cancel", "cancel-reason-confirm".
QCoro::Task<std::optional<CancelReasonResult>> showCancelReasonDialog(QWidget* context,
                                                                      const AppLocalizations& l10n);

}  // namespace cashier
