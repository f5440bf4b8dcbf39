/*
 * Paints the band above a group of receipt lines: a ground colour, a bar on the left for some
 * groups, the title and the amount. The static paint() does all the drawing from the values it is
 * passed, so it can serve a list that has no widget per band; the widget's paintEvent() calls it
 * with its own inputs and its own kept texts. The widget adds the size, the hand cursor and the
 * tap.
 */
#include "cashier/features/pos/presentation/panels/guest_group_header.h"

#include <QMouseEvent>
#include <QPainter>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/receipt_tones.h"

namespace cashier {

// `kept` is either null, and the texts are drawn directly, or points to two entries: the first for
// the title, the second for the amount.
void GuestGroupHeader::paint(QPainter& painter, const QRect& box, const Inputs& inputs,
                             const ui_kit::AppColorTokens& tokens, double scale,
                             ui_kit::KeptText* kept) {
  using ui_kit::ReceiptTones;
  const ui_kit::Brightness b = tokens.brightness;
  const bool dark = b == ui_kit::Brightness::dark;
  QColor ground = dark ? tokens.surfaceAlt : ReceiptTones::neutralGround();
  QColor text = ReceiptTones::secondary(tokens);
  // Stays invalid for a group that is neither takeaway nor active, and the invalid colour is what
  // leaves the bar out below.
  QColor bar;
  // Takeaway is tested first, so a band with both flags set looks like takeaway. In the dark theme
  // it keeps the plain ground and shows only in its ink and bar.
  if (inputs.takeaway) {
    if (!dark) ground = ReceiptTones::takeawayGround();
    text = ReceiptTones::takeawayInk(b);
    bar = ReceiptTones::takeawayBar();
  } else if (inputs.active) {
    ground = ReceiptTones::activeGuestGround(b);
    text = ReceiptTones::selectedInk(b);
    bar = ReceiptTones::green();
  }
  painter.save();
  painter.fillRect(box, ground);
  if (bar.isValid()) painter.fillRect(QRect(box.left(), box.top(), 3, box.height()), bar);
  QFont font = painter.font();
  // Qt rejects a pixel size of 0 or less, so a very small scale stops at 1.
  font.setPixelSize(qMax(1, qRound(13 * scale)));
  font.setWeight(QFont::Black);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5 * scale);
  const QRect inner = box.adjusted(qRound(13 * scale), 0, -qRound(16 * scale), 0);
  QFont sumFont = font;
  sumFont.setPixelSize(qMax(1, qRound(12 * scale)));
  sumFont.setWeight(QFont::Bold);
  sumFont.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const int sumWidth = QFontMetrics(sumFont).horizontalAdvance(inputs.amount);
  painter.setFont(font);
  painter.setPen(text);
  // The amount is never shortened; the title gives way. At scale 1, a box 300 wide has an inner
  // width of 271, and an amount 60 wide leaves the title 271 - 60 - 12 = 199.
  const QRect titleBox = inner.adjusted(0, 0, -sumWidth - qRound(12 * scale), 0);
  const QString title =
      QFontMetrics(font).elidedText(inputs.title, Qt::ElideRight, qMax(0, titleBox.width()));
  if (kept) {
    kept[0].draw(painter, titleBox, Qt::AlignVCenter | Qt::AlignLeft, title);
  } else {
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft, title);
  }
  painter.setFont(sumFont);
  painter.setPen(ReceiptTones::grey());
  if (kept) {
    kept[1].draw(painter, inner, Qt::AlignVCenter | Qt::AlignRight, inputs.amount);
  } else {
    painter.drawText(inner, Qt::AlignVCenter | Qt::AlignRight, inputs.amount);
  }
  painter.restore();
}

GuestGroupHeader::GuestGroupHeader(Inputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("guest-group-header"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (m_inputs.onTap) setCursor(Qt::PointingHandCursor);
}

QSize GuestGroupHeader::sizeHint() const {
  return {qRound(200 * s(this, 1)), qRound(kHeight * s(this, 1))};
}

void GuestGroupHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, rect(), m_inputs, ui_kit::AppColorsScope::of(this), s(this, 1), m_kept);
}

void GuestGroupHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (m_inputs.onTap && rect().contains(event->position().toPoint())) {
    // Runs a copy, because the action may delete this header and the stored function with it.
    const auto tap = m_inputs.onTap;
    tap();
  }
}

}  // namespace cashier

#include "moc_guest_group_header.cpp"
