/*
 * Paints the buttons of the debts header and tells assistive tools which tab is chosen. A single
 * widget class serves both tabs and day buttons: the tab flag decides whether the chosen state
 * affects the fill, underline, ink and weight. The accessible factory recognises tabs by object
 * name and wraps them in an interface that reads the same chosen state as the painting. The name
 * therefore has to be set before anything asks for the button's accessible interface.
 */
#include "cashier/features/debt/presentation/debts_header_button.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/ledger_tones.h"

namespace cashier {

HeaderButton::HeaderButton(std::optional<ui_kit::Icon> icon, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

// Only repaints; the caller has to send the accessibility event itself, as DebtsScreen::render
// does.
void HeaderButton::setChosen(bool chosen) {
  if (m_chosen == chosen) return;
  m_chosen = chosen;
  update();
}

QSize HeaderButton::sizeHint() const {
  const int s = qRound(scaledSize(this, 1) * 44);
  return {QFontMetrics(font()).horizontalAdvance(text()) + s, s};
}

void HeaderButton::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  const auto s = [this](double n) { return scaledSize(this, n); };
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = tokens.headerAlt;
  // The two brightenings multiply: a chosen tab held down is about 1.35 × 1.2 = 1.62 times as
  // bright as the plain fill, unless the colour reaches its maximum.
  if (m_tab && m_chosen) fill = fill.lighter(135);
  if (isDown()) fill = fill.lighter(120);
  QPainterPath shape;
  shape.addRoundedRect(box, s(10), s(10));
  painter.fillPath(shape, fill);
  if (m_tab && m_chosen) {
    painter.fillRect(QRectF(box.left() + s(12), box.bottom() - s(3), box.width() - s(24), s(3)),
                     ui_kit::LedgerTones::owed());
  }
  if (hasFocus()) {
    painter.setPen(QPen(ui_kit::LedgerTones::owed(), 1.5));
    painter.drawPath(shape);
  }
  QColor ink = tokens.onHeader;
  if (m_tab && !m_chosen) ink.setAlpha(150);
  QFont f = font();
  f.setPixelSize(qRound(s(15)));
  f.setWeight(m_tab && m_chosen ? QFont::Bold : QFont::Medium);
  painter.setFont(f);
  const QFontMetrics metrics(f);
  const int iconSize = m_icon ? qRound(s(18)) : 0;
  const int gap = m_icon ? qRound(s(8)) : 0;
  // Icon, gap and text are centred as one group. At scale 1 a 200 wide button with an icon has 200
  // - 18 - 8 - 16 = 158 of room; a text advance of 60 gives a text width of 61, so the icon starts
  // at 56 and the text at 82.
  const int room = width() - iconSize - gap - qRound(s(16));
  // One pixel more than the text's advance, which rounds down.
  const int textWidth = std::min(metrics.horizontalAdvance(text()) + 1, room);
  const int left = (width() - textWidth - iconSize - gap) / 2;
  if (m_icon) {
    ui_kit::paintIcon(painter, QRectF(left, (height() - iconSize) / 2.0, iconSize, iconSize),
                      *m_icon, ink, iconSize);
  }
  painter.setPen(ink);
  painter.drawText(QRect(left + iconSize + gap, 0, textWidth, height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.horizontalAdvance(text()) < room
                       ? text()
                       : metrics.elidedText(text(), Qt::ElideRight, textWidth));
}

namespace {

// A tab is a button that is announced as selected, not a check box.
class TabAccessible : public QAccessibleWidget {
 public:
  explicit TabAccessible(QWidget* tab) : QAccessibleWidget(tab, QAccessible::Button) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QAbstractButton*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // This cast relies on the widget being a HeaderButton, so the "debts-tab-" name prefix must be
    // kept for that class alone.
    const bool chosen = static_cast<HeaderButton*>(widget())->chosen();
    s.checkable = false;
    s.checked = chosen;
    s.selected = chosen;
    return s;
  }
};

}  // namespace

// Returning null lets Qt go on to its other factories, so unrelated widgets keep their usual
// interface. Qt takes ownership of the interface that is returned.
QAccessibleInterface* debtTabAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QAbstractButton*>(object);
  if (widget == nullptr || !widget->objectName().startsWith(QLatin1String("debts-tab-"))) {
    return nullptr;
  }
  return new TabAccessible(widget);
}

}  // namespace cashier
