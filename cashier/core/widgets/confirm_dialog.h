#pragma once

#include <optional>

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace cashier {

struct ConfirmDialogTexts {
  QString title;
  QString body;  // no body when empty
  QString cancel;
  QString confirm;
};

/// A question on the navigator of `context`: a title and a body over a text
/// button that answers no and a filled one that answers yes. A tap outside
/// closes it without an answer, which callers count as no. The dialog is
/// "confirm-dialog", its buttons "confirm-dialog-cancel" and
/// "confirm-dialog-confirm".
QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context, ConfirmDialogTexts texts,
                                                   QString routeName = {});

}  // namespace cashier
