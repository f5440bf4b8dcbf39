#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace ui_kit {

/// One line of text drawn as QPainter::drawText(box, flags, text) draws it,
/// but shaped only when the text, the painter's font or the device's pixel
/// ratio changes instead of at every paint. Texts and flags that need more
/// than one plain line (breaks, tabs, wrapping, mnemonics) and decorated or
/// right-to-left drawing go to drawText itself.
class KeptText {
 public:
  // Out of line, so that the many headers holding one need not parse the
  // text layout's.
  KeptText();
  ~KeptText();
  KeptText(KeptText&&) noexcept;
  KeptText& operator=(KeptText&&) noexcept;

  void draw(QPainter& painter, const QRectF& box, int flags, const QString& text);

  /// A line as shaped, shared by every kept text of the same words, font
  /// and device.
  struct Laid;

 private:
  void make(const QPainter& painter, const QString& text);

  std::shared_ptr<const Laid> m_laid;
  QString m_text;
  QFont m_font;
  qreal m_pixelRatio = 0;
  int m_dpi = 0;
  Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

/// `text` cut with an ellipsis to `room` in `font`, cut again only when one of
/// them changes: layouts and paints ask far more often than labels change.
class KeptCut {
 public:
  const QString& of(const QString& text, const QFont& font, qreal room);

 private:
  QString m_from;
  QFont m_font;
  qreal m_room = -1;
  QString m_cut;
};

}  // namespace ui_kit
