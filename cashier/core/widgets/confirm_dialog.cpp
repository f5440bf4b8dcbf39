#include "cashier/core/widgets/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

const QColor kPrimary = QColor::fromRgba(0xFF38A169);

void answer(QWidget* dialog, bool yes) {
  if (Navigator* navigator = Navigator::of(dialog)) navigator->pop(QVariant(yes));
}

QWidget* buildDialog(QWidget* context, const ConfirmDialogTexts& texts) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const auto tokens = ui_kit::AppColors::of(context);

  auto* dialog = new DialogPanel(s(400));
  dialog->setObjectName(QStringLiteral("confirm-dialog"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(s(24), s(24), s(24), s(16));
  column->setSpacing(s(12));

  auto* title = new QLabel(texts.title);
  title->setObjectName(QStringLiteral("confirm-dialog-title"));
  title->setWordWrap(true);
  QFont titleFont = title->font();
  titleFont.setPixelSize(s(20));
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  column->addWidget(title);

  if (!texts.body.isEmpty()) {
    auto* body = new QLabel(texts.body);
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

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(8));
  buttons->addStretch();
  auto* cancel = new ui_kit::PosButton({.label = texts.cancel,
                                        .onPressed = [dialog] { answer(dialog, false); },
                                        .color = QColor(Qt::transparent),
                                        .foregroundColor = kPrimary,
                                        .height = static_cast<qreal>(s(40)),
                                        .fontSize = static_cast<qreal>(s(14))});
  cancel->setObjectName(QStringLiteral("confirm-dialog-cancel"));
  auto* confirm = new ui_kit::PosButton({.label = texts.confirm,
                                         .onPressed = [dialog] { answer(dialog, true); },
                                         .color = kPrimary,
                                         .height = static_cast<qreal>(s(40)),
                                         .fontSize = static_cast<qreal>(s(14))});
  confirm->setObjectName(QStringLiteral("confirm-dialog-confirm"));
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addSpacing(s(8));
  column->addLayout(buttons);

  return dialog;
}

}  // namespace

QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context, ConfirmDialogTexts texts,
                                                   QString routeName) {
  DialogOptions options{.name = std::move(routeName)};
  const RouteResult result =
      co_await showDialog(context, buildDialog(context, texts), std::move(options));
  if (!result || !result->canConvert<bool>()) co_return std::nullopt;
  co_return result->toBool();
}

}  // namespace cashier
