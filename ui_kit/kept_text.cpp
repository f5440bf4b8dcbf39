/*
 * Draws single lines of text from layouts that are shaped once and then reused. KeptText::draw
 * passes whatever is not one plain line to drawText; otherwise it checks its remembered text,
 * font, device and direction, calls make when one differs, and places the line itself. make looks
 * in a table shared by all kept texts before it shapes anything. KeptCut does the same kind of
 * remembering for text cut with an ellipsis.
 */
#include "ui_kit/kept_text.h"

#include <QFontMetricsF>
#include <QHash>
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

// One such character is enough to send the whole text to drawText, which may break or space it.
bool plainLine(const QString& text) {
  for (const QChar c : text) {
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(ushort(0x9c)) ||
        c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      return false;
    }
  }
  return true;
}

// The first test refuses any flag beyond alignment, single line and no clipping, such as word
// wrap. Justified and absolute alignment lie inside the horizontal mask, so they need a test of
// their own.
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

struct KeptText::Laid {
  QTextLayout layout;
  qreal width = 0;
  qreal height = 0;
};

namespace {

struct LaidKey {
  QString text;
  QFont font;
  qreal pixelRatio = 0;
  int dpi = 0;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  bool operator==(const LaidKey&) const = default;
};

// Hashes the same fields that equality compares; a field added to the key belongs in both.
size_t qHash(const LaidKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font, key.pixelRatio, key.dpi, int(key.direction));
}

// A grid of cards says "FREE" many times over: the words are shaped once.
// Bounded; what a kept text holds outlives its entry. Never destroyed, so
// that no layout goes after the fonts it was shaped in at the process's end.
constexpr qsizetype kLaidLimit = 512;

// The table has no lock, so kept texts are to be drawn from one thread.
QHash<LaidKey, std::shared_ptr<const KeptText::Laid>>& laidOut() {
  static auto* laid = new QHash<LaidKey, std::shared_ptr<const KeptText::Laid>>;
  return *laid;
}

}  // namespace

// Remembers what it was made for, then takes the shared line or shapes a new one. Leaves m_laid
// empty if the text does not fit one line.
void KeptText::make(const QPainter& painter, const QString& text) {
  m_text = text;
  m_font = painter.font();
  m_pixelRatio = painter.device()->devicePixelRatioF();
  m_dpi = painter.device()->logicalDpiY();
  m_direction = painter.layoutDirection();
  const LaidKey key{text, m_font, m_pixelRatio, m_dpi, m_direction};
  auto& shared = laidOut();
  if (const auto found = shared.constFind(key); found != shared.cend()) {
    m_laid = *found;
    return;
  }
  // Laid out as drawText lays out a line it does not wrap.
  auto laid = std::make_shared<Laid>();
  laid->layout.setText(text);
  laid->layout.setFont(m_font);
  QTextOption option;
  option.setTextDirection(painter.layoutDirection());
  option.setAlignment(Qt::AlignLeft);
  laid->layout.setTextOption(option);
  laid->layout.setCacheEnabled(true);
  laid->layout.beginLayout();
  QTextLine line = laid->layout.createLine();
  // Wide enough, at 16,777,216 pixels, that the line does not break for lack of room.
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  // A second valid line means that the first did not take all the text.
  const bool oneLine = !laid->layout.createLine().isValid();
  laid->layout.endLayout();
  if (!oneLine) {
    m_laid.reset();
    return;
  }
  laid->height = line.ascent() + line.descent();
  laid->width = line.naturalTextWidth();
  // Empties the whole table at the limit: the 513th different line becomes its only entry.
  if (shared.size() >= kLaidLimit) shared.clear();
  shared.insert(key, laid);
  m_laid = std::move(laid);
}

void KeptText::draw(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  if (text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
  if (painter.device() == nullptr || !keeps(painter, flags, text)) {
    m_laid.reset();
    painter.drawText(box, flags, text);
    return;
  }
  const QPaintDevice* device = painter.device();
  if (!m_laid || text != m_text || painter.font() != m_font ||
      device->devicePixelRatioF() != m_pixelRatio || device->logicalDpiY() != m_dpi ||
      painter.layoutDirection() != m_direction) {
    make(painter, text);
  }
  if (!m_laid) {
    painter.drawText(box, flags, text);
    return;
  }
  qreal yoff = 0;
  if (flags & Qt::AlignBottom) {
    yoff = box.height() - m_laid->height;
  } else if (flags & Qt::AlignVCenter) {
    yoff = (box.height() - m_laid->height) / 2;
  }
  qreal xoff = 0;
  if (flags & Qt::AlignRight) {
    xoff = box.width() - m_laid->width;
  } else if (flags & Qt::AlignHCenter) {
    xoff = (box.width() - m_laid->width) / 2;
  }
  const QRectF bounds(box.x() + xoff, box.y() + yoff, m_laid->width, m_laid->height);
  // Clipping needs a save and restore, so it is done only when the line sticks out of the box.
  const bool clip = !(flags & Qt::TextDontClip) && !box.contains(bounds);
  if (clip) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
  }
  const QTextLine line = m_laid->layout.lineAt(0);
  const qreal advance = line.horizontalAdvance();
  // Worked out anew from the advance, which can differ from the natural width used for the clip
  // test: in a box of 100, an advance of 64 starts at 18, a width of 60 at 20.
  xoff = 0;
  if (flags & Qt::AlignRight) {
    xoff = box.width() - advance;
  } else if (flags & Qt::AlignHCenter) {
    xoff = (box.width() - advance) / 2;
  }
  line.draw(&painter, QPointF(box.x() + xoff, box.y() + yoff));
  if (clip) painter.restore();
}

// The reference points at the member, so the next call with other arguments changes what it shows.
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
