#include "cashier/core/widgets/dialog_panel.h"

#include <QLayout>

#include "ui_kit/app_theme.h"

namespace cashier {

DialogPanel::DialogPanel(int width, QWidget* parent) : QFrame(parent) {
  ui_kit::setThemeRole(this, ui_kit::ThemeRole::dialog);
  setFixedWidth(width);
}

QSize DialogPanel::sizeHint() const {
  const int width = maximumWidth();
  const QLayout* content = layout();
  if (content == nullptr) return {width, 0};
  const int height = content->hasHeightForWidth() ? content->totalHeightForWidth(width)
                                                  : content->totalSizeHint().height();
  return {width, height};
}

}  // namespace cashier

#include "moc_dialog_panel.cpp"
