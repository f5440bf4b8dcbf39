/*
 * Covers its parent's area with a veil and a centred card that holds an icon and a wrapping text.
 * The layout places the card, resizeEvent fixes its size, and paintEvent draws both the veil and
 * the card's background from that geometry. Mouse presses and releases end here.
 */
#include "cashier/features/pos/presentation/frozen_menu_scrim.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/menu_tones.h"
#include "ui_kit/veil.h"

namespace cashier {

FrozenMenuScrim::FrozenMenuScrim(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("terminal-frozen-scrim"));
  setAttribute(Qt::WA_NoMousePropagation);
  auto* center = new QVBoxLayout(this);
  auto* card = new QWidget;
  card->setObjectName(QStringLiteral("terminal-frozen-card"));
  card->setMaximumWidth(qRound(s(parent, 420)));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(20, 18, 20, 18);
  row->setSpacing(12);
  row->addWidget(
      new ui_kit::IconView(ui_kit::Icon::receiptLong, 28, ui_kit::MenuTones::frozenMark()));
  auto* label = ui_kit::styledLabel(text, 15, QFont::Bold, ui_kit::MenuTones::frozenText());
  label->setWordWrap(true);
  row->addWidget(label, 1);
  m_label = label;
  center->addStretch();
  center->addWidget(card, 0, Qt::AlignHCenter);
  center->addStretch();
  m_card = card;
}

void FrozenMenuScrim::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Only the exposed part of the veil is painted. The card's rounded background is drawn here too,
  // beneath the child widget.
  ui_kit::paintVeil(p, event->region() & rect(), ui_kit::MenuTones::frozenVeil());
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(m_card->geometry()), 14, 14);
  p.fillPath(card, ui_kit::MenuTones::frozenCard());
}

// QWidget's own handler ignores the event; an empty override leaves it accepted.
void FrozenMenuScrim::mousePressEvent(QMouseEvent*) {}

void FrozenMenuScrim::mouseReleaseEvent(QMouseEvent*) {}

// A wrapped text inside a centred card gets no height of its own.
void FrozenMenuScrim::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With a maximum of 420 and a scrim 400 wide, the card is 368 and the text gets 368 - 40 - 28 -
  // 12 = 288: side margins, icon, spacing. The 36 is the top and bottom margin, so these numbers
  // must follow the constructor's.
  const int width = std::min(m_card->maximumWidth(), this->width() - 32);
  const int textWidth = width - 40 - 28 - 12;
  m_card->setFixedSize(width, m_label->heightForWidth(textWidth) + 36);
}

}  // namespace cashier
