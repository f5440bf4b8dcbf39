/*
 * Draws a refund button and tells a single tap from a double tap. With a double-tap handler set,
 * the first release only starts a timer, and the single tap is reported when it runs out. A double
 * click arriving earlier stops the timer, reports the double tap and marks the release that
 * follows to be ignored.
 */
#include "cashier/features/pos/presentation/modals/refund_button.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "cashier/l10n/order_details_texts.h"
#include "ui_kit/icons.h"
#include "ui_kit/order_details_tones.h"

namespace cashier {

namespace {

namespace texts = orderDetailsTexts;
using Tones = ui_kit::OrderDetailsTones;

}  // namespace

RefundButton::RefundButton(std::function<void()> onTap, std::function<void()> onDoubleTap,
                           qreal height, qreal fontSize, QWidget* parent)
    : QWidget(parent),
      m_onTap(std::move(onTap)),
      m_onDoubleTap(std::move(onDoubleTap)),
      m_height(height),
      m_fontSize(fontSize) {
  setFixedHeight(qRound(height));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  m_single.setSingleShot(true);
  m_single.setInterval(QApplication::doubleClickInterval());
  connect(&m_single, &QTimer::timeout, this, [this] {
    if (m_onTap) m_onTap();
  });
}

QSize RefundButton::sizeHint() const {
  return {qRound(m_height * 4), qRound(m_height)};
}

void RefundButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 12, 12);
  p.fillPath(path, Tones::refund());
  QFont label;
  label.setPixelSize(std::max(1, qRound(m_fontSize)));
  label.setWeight(QFont::DemiBold);
  const QString text = QString::fromUtf8(texts::kRefundLabel);
  // Icon, gap and label are centred as one group. A font size of 20 gives an icon 26 wide, then a
  // gap of 8.
  const int icon = qRound(m_fontSize * 1.3);
  const int width = icon + 8 + QFontMetrics(label).horizontalAdvance(text);
  const int left = (this->width() - width) / 2;
  p.setPen(Tones::white());
  p.setFont(ui_kit::iconFont(icon));
  p.drawText(QRect(left, 0, icon, height()), Qt::AlignCenter,
             ui_kit::iconLigature(ui_kit::Icon::undo));
  p.setFont(label);
  p.drawText(QRect(left + icon + 8, 0, width - icon - 8, height()),
             Qt::AlignLeft | Qt::AlignVCenter, text);
}

void RefundButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // Reading the mark also clears it, so just one release is dropped and the next tap counts again.
  if (std::exchange(m_swallowRelease, false)) return;
  // Without a double-tap handler there is nothing to wait for: the tap is reported at once, and
  // two quick taps report two.
  if (!m_onDoubleTap) {
    if (m_onTap) m_onTap();
    return;
  }
  m_single.start();
}

void RefundButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_onDoubleTap) return;
  m_single.stop();
  // The release that ends the second tap is part of the double tap.
  m_swallowRelease = true;
  m_onDoubleTap();
}

}  // namespace cashier
