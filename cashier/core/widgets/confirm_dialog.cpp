/*
 * Asks the cashier a question in a dialog and hands the answer to the coroutine that waits for it.
 * showConfirmDialog turns its texts into two choices and passes them to showChoiceDialog, which
 * opens the panel from buildDialog as a route. A pressed button goes through answer(), which pops
 * the route with the choice's number, and the awaiting code receives that number. A route that
 * ends without a number gives nullopt all the way up.
 */
#include "cashier/core/widgets/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

void answer(QWidget* dialog, int choice) {
  if (Navigator* navigator = Navigator::of(dialog)) navigator->pop(QVariant(choice));
}

// The labels and buttons are made without a parent: the column takes its own in, and those in
// `buttons` pass to the dialog once addLayout joins that layout to the column.
QWidget* buildDialog(QWidget* context, const QString& titleText, const QString& bodyText,
                     const std::vector<DialogChoice>& choices) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const auto tokens = ui_kit::AppColors::of(context);

  auto* dialog = new DialogPanel(s(400));
  dialog->setObjectName(QStringLiteral("confirm-dialog"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(s(24), s(24), s(24), s(16));
  column->setSpacing(s(12));

  auto* title = new QLabel(titleText);
  title->setObjectName(QStringLiteral("confirm-dialog-title"));
  title->setWordWrap(true);
  QFont titleFont = title->font();
  titleFont.setPixelSize(s(20));
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  column->addWidget(title);

  if (!bodyText.isEmpty()) {
    auto* body = new QLabel(bodyText);
    body->setObjectName(QStringLiteral("confirm-dialog-body"));
    body->setWordWrap(true);
    QFont bodyFont = body->font();
    bodyFont.setPixelSize(s(14));
    body->setFont(bodyFont);
    QPalette palette = body->palette();
    palette.setColor(QPalette::WindowText, tokens.textSecondary);
    body->setPalette(palette);
    column->addWidget(body);
  }

  // More answers than fit side by side stand one above the other, as
  // stacked actions do.
  const bool stacked = choices.size() > 2;
  QBoxLayout* buttons = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                : static_cast<QBoxLayout*>(new QHBoxLayout);
  buttons->setSpacing(stacked ? 0 : s(8));
  // The stretch takes the spare width and pushes a row to the right; stacked buttons get there by
  // their own alignment.
  if (!stacked) buttons->addStretch();
  for (const DialogChoice& choice : choices) {
    // The colour fills a filled button and tints the label of a flat one. showConfirmDialog sets
    // none, so its confirm is filled green and its cancel is green text on the flat tone.
    const QColor color = choice.color.value_or(ui_kit::StatusTones::actionGreen());
    // The handler holds its own copy of the answer, since it outlives this loop and its `choice`
    // reference.
    auto* button = new ui_kit::PosButton(
        {.label = choice.label,
         .onPressed = [dialog, value = choice.answer] { answer(dialog, value); },
         .color = choice.filled ? color : ui_kit::ButtonTones::flat(),
         .foregroundColor = choice.filled ? std::optional<QColor>() : color,
         .height = static_cast<qreal>(s(40)),
         .fontSize = static_cast<qreal>(s(14))});
    button->setObjectName(choice.name);
    if (stacked) {
      buttons->addWidget(button, 0, Qt::AlignRight);
    } else {
      buttons->addWidget(button);
    }
  }
  column->addSpacing(s(8));
  column->addLayout(buttons);

  return dialog;
}

}  // namespace

QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context, ConfirmDialogTexts texts,
                                                   QString routeName) {
  std::vector<DialogChoice> choices{
      {.label = texts.cancel, .answer = 0, .name = QStringLiteral("confirm-dialog-cancel")},
      {.label = texts.confirm,
       .answer = 1,
       .filled = true,
       .name = QStringLiteral("confirm-dialog-confirm")}};
  auto asking = showChoiceDialog(context, std::move(texts.title), std::move(texts.body),
                                 std::move(choices), std::move(routeName));
  const std::optional<int> choice = co_await asking;
  // Three outcomes stay apart: cancel's 0 becomes false, confirm's 1 becomes true, and a dialog
  // closed without an answer stays nullopt.
  if (!choice) co_return std::nullopt;
  co_return *choice == 1;
}

QCoro::Task<std::optional<int>> showChoiceDialog(QWidget* context, QString title, QString body,
                                                 std::vector<DialogChoice> choices,
                                                 QString routeName) {
  DialogOptions options{.name = std::move(routeName)};
  auto showing =
      showDialog(context, buildDialog(context, title, body, choices), std::move(options));
  const RouteResult result = co_await showing;
  // A route closed with no value, or with one that has no conversion to int, counts as unanswered.
  if (!result || !result->canConvert<int>()) co_return std::nullopt;
  co_return result->toInt();
}

}  // namespace cashier
