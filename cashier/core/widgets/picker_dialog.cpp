/*
 * Wraps a ready picker widget in a dialog with two buttons and waits for the route to close. The
 * picker's value is not tracked here: the caller's function is asked for it once OK is pressed.
 * Both buttons end through the same closing lambda, which finds the dialog's route at that moment.
 */
#include "cashier/core/widgets/picker_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/core/picker_dialog_texts.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using namespace pickerDialogTexts;

}  // namespace

QCoro::Task<RouteResult> showPickerDialog(QWidget* context, const AppLocalizations& l10n,
                                          QWidget* picker, std::function<QVariant()> value,
                                          const QString& key) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  // The added 40 covers the two side margins of 20. At scale 1 a picker 300 wide gives 340, and
  // one 200 wide gives 320 instead of 240.
  auto* dialog = new DialogPanel(std::max(picker->sizeHint().width() + s(40), s(320)));
  dialog->setObjectName(key);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(s(20), s(20), s(20), s(16));
  column->setSpacing(s(16));
  column->addWidget(picker);

  const auto close = [dialog](RouteResult result) {
    Route* route = Route::of(dialog);
    if (route == nullptr || route->navigator() == nullptr) return;
    // Pop acts on the top route, so with another route above this one it would close the wrong
    // one. In that case the dialog's own route is taken out and the result is dropped.
    if (route->isCurrent()) {
      route->navigator()->pop(std::move(result));
    } else {
      route->navigator()->removeRoute(route);
    }
  };
  const QColor green = ui_kit::StatusTones::actionGreen();
  auto* cancel = new ui_kit::PosButton({.label = l10n.text(kCancel),
                                        .onPressed = [close] { close(std::nullopt); },
                                        .color = ui_kit::ButtonTones::flat(),
                                        .foregroundColor = green,
                                        .height = static_cast<qreal>(s(40)),
                                        .fontSize = static_cast<qreal>(s(14))});
  cancel->setObjectName(key + QStringLiteral("-cancel"));
  auto* ok = new ui_kit::PosButton({.label = l10n.text(kOk),
                                    .onPressed = [close, value] { close(value()); },
                                    .color = green,
                                    .height = static_cast<qreal>(s(40)),
                                    .fontSize = static_cast<qreal>(s(14))});
  ok->setObjectName(key + QStringLiteral("-ok"));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(8));
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);

  DialogOptions options{.name = key};
  // The texts and the key are last read before this wait, so the caller's references need not
  // outlive it.
  co_return co_await showDialog(context, dialog, std::move(options));
}

}  // namespace cashier
