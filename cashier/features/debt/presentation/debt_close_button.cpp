/*
 * Builds the close button of the debt dialogs as a child of the dialog, with size and colour taken
 * from the widget the dialog opens over.
 */
#include "cashier/features/debt/presentation/debt_close_button.h"

#include <QColor>
#include <QString>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

ui_kit::PosButton* debtCloseButton(QWidget* dialog, QWidget* context, const QString& key) {
  const auto tokens = ui_kit::AppColors::of(context);
  // Rounded to whole pixels and used for both the minimum width and the height, which keeps the
  // two equal.
  const qreal side = qRound(scaledSize(context, 40));
  auto* close = new ui_kit::PosButton({.onPressed =
                                           [dialog] {
                                             // The navigator is looked up at the press, not when
                                             // the button is built; with none found the press does
                                             // nothing.
                                             if (auto* n = Navigator::of(dialog)) n->pop();
                                           },
                                       .icon = ui_kit::Icon::close,
                                       .color = ui_kit::ButtonTones::flat(),
                                       .foregroundColor = tokens.textSecondary,
                                       .minWidth = side,
                                       .height = side},
                                      dialog);
  close->setObjectName(key);
  return close;
}

}  // namespace cashier
