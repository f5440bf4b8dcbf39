/*
 * Draws a line edit in a rounded box of its own with a search icon at the left, sized by the
 * settings scale and repainted when focus moves, because focus picks the border.
 */
#include "cashier/features/floor_plan/presentation/hall_search_field.h"

#include <algorithm>

#include <QFocusEvent>
#include <QPainter>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/icons.h"

namespace cashier {

HallSearchField::HallSearchField() {
  setObjectName(QStringLiteral("hall-search-field"));
  setFrame(false);
  setClearButtonEnabled(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
}

bool HallSearchField::event(QEvent* event) {
  // Polish sets the sizes at first, the settings event again for a new scale. The left margin of
  // 38 clears the icon, which ends at 12 + 20 = 32.
  if (event->type() == QEvent::Polish || event->type() == PosSettingsChangeEvent::type()) {
    setMinimumHeight(qRound(std::max(s(this, 48), 40.0)));
    setTextMargins(qRound(s(this, 38)), 0, qRound(s(this, 10)), 0);
  }
  return QLineEdit::event(event);
}

void HallSearchField::paintEvent(QPaintEvent* event) {
  const auto tokens = ui_kit::AppColors::of(this);
  {
    // This painter has to end before the base class paints, as a widget takes one active painter
    // at a time.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = hasFocus();
    const double width = focused ? 2 : 1;
    // Half the pen's width inward keeps the whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.setPen(QPen(focused ? ui_kit::HallTones::focusGreen() : tokens.border, width));
    p.setBrush(tokens.surface);
    p.drawRoundedRect(box, s(this, 10), s(this, 10));
  }
  QLineEdit::paintEvent(event);
  QPainter p(this);
  const double icon = s(this, 20);
  ui_kit::paintIcon(p, QRectF(s(this, 12), (height() - icon) / 2, icon, icon), ui_kit::Icon::search,
                    tokens.textSecondary, icon);
}

void HallSearchField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  update();
}

void HallSearchField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  update();
}

}  // namespace cashier
