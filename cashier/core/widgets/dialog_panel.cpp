/*
 * Gives a dialog's panel a fixed width and works out its height from the layout each time the size
 * hint is asked for.
 */
#include "cashier/core/widgets/dialog_panel.h"

#include <QLayout>

#include "ui_kit/app_theme.h"

namespace cashier {

DialogPanel::DialogPanel(int width, QWidget* parent) : QFrame(parent) {
  ui_kit::setThemeRole(this, ui_kit::ThemeRole::dialog);
  setFixedWidth(width);
}

DialogPanel::DialogPanel(int width, OwnLook, QWidget* parent) : QFrame(parent) {
  setFixedWidth(width);
}

QSize DialogPanel::sizeHint() const {
  // setFixedWidth sets minimum and maximum alike, so the maximum is the width given.
  const int width = maximumWidth();
  return {width, contentHeightFor(width)};
}

int DialogPanel::contentHeightFor(int width) const {
  // A panel without a layout has height 0.
  const QLayout* content = layout();
  if (content == nullptr) return 0;
  return content->hasHeightForWidth() ? content->totalHeightForWidth(width)
                                      : content->totalSizeHint().height();
}

}  // namespace cashier

#include "moc_dialog_panel.cpp"
