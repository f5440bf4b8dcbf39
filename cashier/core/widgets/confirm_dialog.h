#pragma once

#include <optional>
#include <vector>

#include <QColor>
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

/// One button of a question: a text button in `color` (the dialog's green
/// when none), or a filled one.
struct DialogChoice {
  QString label;
  int answer = 0;
  std::optional<QColor> color = std::nullopt;
  bool filled = false;
  /// The button's object name.
  QString name = {};
};

/// A question with its own buttons, in the order given, right-aligned;
/// answers the pressed button's `answer`, or nothing when a tap outside
/// closed it. The dialog is "confirm-dialog".
QCoro::Task<std::optional<int>> showChoiceDialog(QWidget* context, QString title, QString body,
                                                 std::vector<DialogChoice> choices,
                                                 QString routeName = {});

}  // namespace cashier
