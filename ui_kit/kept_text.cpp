#include "ui_kit/kept_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

namespace ui_kit {

namespace {

// The flags under which drawText lays the text out as one plain line.
constexpr int kPlainFlags =
    Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextDontClip;

bool plainLine(const QString& text) {
  for (const QChar c : text) {
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(ushort(0x9c)) ||
        c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      return false;
    }
  }
  return true;
}

bool keeps(const QPainter& painter, int flags, const QString& text) {
  const QFont& font = painter.font();
  return (flags & ~kPlainFlags) == 0 && !(flags & (Qt::AlignJustify | Qt::AlignAbsolute)) &&
         painter.layoutDirection() != Qt::RightToLeft && !text.isRightToLeft() &&
         !font.underline() && !font.overline() && !font.strikeOut() && plainLine(text);
}

}  // namespace

KeptText::KeptText() = default;
KeptText::~KeptText() = default;
KeptText::KeptText(KeptText&&) noexcept = default;
KeptText& KeptText::operator=(KeptText&&) noexcept = default;

void KeptText::make(const QPainter& painter, const QString& text) {
  m_text = text;
  m_font = painter.font();
  m_pixelRatio = painter.device()->devicePixelRatioF();
  m_dpi = painter.device()->logicalDpiY();
  m_direction = painter.layoutDirection();
  // Laid out as drawText lays out a line it does not wrap.
  m_layout = std::make_unique<QTextLayout>(text, m_font);
  QTextOption option;
  option.setTextDirection(painter.layoutDirection());
  option.setAlignment(Qt::AlignLeft);
  m_layout->setTextOption(option);
  m_layout->setCacheEnabled(true);
  m_layout->beginLayout();
  QTextLine line = m_layout->createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  const bool oneLine = !m_layout->createLine().isValid();
  m_layout->endLayout();
  if (!oneLine) {
    m_layout.reset();
    return;
  }
  m_height = line.ascent() + line.descent();
  m_width = line.naturalTextWidth();
}

void KeptText::draw(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  if (text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
  if (painter.device() == nullptr || !keeps(painter, flags, text)) {
    m_layout.reset();
    painter.drawText(box, flags, text);
    return;
  }
  const QPaintDevice* device = painter.device();
  if (!m_layout || text != m_text || painter.font() != m_font ||
      device->devicePixelRatioF() != m_pixelRatio || device->logicalDpiY() != m_dpi ||
      painter.layoutDirection() != m_direction) {
    make(painter, text);
  }
  if (!m_layout) {
    painter.drawText(box, flags, text);
    return;
  }
  qreal yoff = 0;
  if (flags & Qt::AlignBottom) {
    yoff = box.height() - m_height;
  } else if (flags & Qt::AlignVCenter) {
    yoff = (box.height() - m_height) / 2;
  }
  qreal xoff = 0;
  if (flags & Qt::AlignRight) {
    xoff = box.width() - m_width;
  } else if (flags & Qt::AlignHCenter) {
    xoff = (box.width() - m_width) / 2;
  }
  const QRectF bounds(box.x() + xoff, box.y() + yoff, m_width, m_height);
  const bool clip = !(flags & Qt::TextDontClip) && !box.contains(bounds);
  if (clip) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
  }
  const QTextLine line = m_layout->lineAt(0);
  const qreal advance = line.horizontalAdvance();
  xoff = 0;
  if (flags & Qt::AlignRight) {
    xoff = box.width() - advance;
  } else if (flags & Qt::AlignHCenter) {
    xoff = (box.width() - advance) / 2;
  }
  line.draw(&painter, QPointF(box.x() + xoff, box.y() + yoff));
  if (clip) painter.restore();
}

const QString& KeptCut::of(const QString& text, const QFont& font, qreal room) {
  if (room != m_room || text != m_from || font != m_font) {
    m_from = text;
    m_font = font;
    m_room = room;
    m_cut = QFontMetricsF(font).elidedText(text, Qt::ElideRight, room);
  }
  return m_cut;
}

}  // namespace ui_kit
