#pragma once

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <functional>
#include <optional>

#include "cashier/core/widgets/cashier_header.h"
#include "ui_kit/header_tones.h"
#include "ui_kit/icons.h"

// The pieces the header bar is built of: its cells and their captions.
namespace cashier::header_parts {

constexpr auto kLongPress = std::chrono::milliseconds(500);

// Whole pixels, for geometry.
int px(const QWidget* context, double n);

// Fonts keep their fractions: the toolkit takes a point size as a real,
// a pixel size only whole.
void setPixelSizeF(QFont& font, qreal pixels, const QWidget* context);
qreal pixelSizeF(const QFont& font, const QWidget* context);
QFont weighted(const QWidget* context, double size, int weight);

// A bill's sum, a shade lighter than its name.
QColor amountColor(QColor label);

// An icon in the settings scale, as a control that can carry a key.
ui_kit::IconView* glyph(ui_kit::Icon icon, double size, const QColor& color, QWidget* parent);

// What a tool's cell is lit with under the pointer.
QColor hoverOf(HeaderToolTone tone);

// One line of text in its own font and colour, cut with an ellipsis or, when
// asked, shrunk until it fits `fitWidth`, but not below `minPixelSize`.
class Caption : public QWidget {
 public:
  Caption(const QString& text, QFont font, QColor color, QWidget* parent,
          std::optional<int> fitWidth = std::nullopt, qreal minPixelSize = 6)
      : QWidget(parent), m_text(text), m_font(std::move(font)), m_color(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (fitWidth) fit(*fitWidth, minPixelSize);
    setFont(m_font);  // what it is drawn in, for lookups
  }

  void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
  [[nodiscard]] const QString& text() const { return m_text; }
  /// A new text at the font it has; for captions made without a fit width.
  void setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    updateGeometry();
    update();
  }
  void setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    update();
  }
  /// What is drawn at the present width.
  [[nodiscard]] QString shownText() const {
    return QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, width());
  }

  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics metrics(m_font);
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
  }
  [[nodiscard]] QSize minimumSizeHint() const override {
    return m_elides ? QSize(0, QFontMetrics(m_font).height()) : sizeHint();
  }
  /// Whether the text may be cut with an ellipsis rather than keep its width.
  void setElides(bool elides) { m_elides = elides; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(rect(), static_cast<int>(m_alignment | Qt::AlignVCenter), shownText());
  }

 private:
  // The size hint rounds the text's width up and adds a pixel: what is
  // measured here must fit inside that.
  void fit(int width, qreal minPixelSize) {
    const qreal room = width - 2;
    qreal size = pixelSizeF(m_font, this);
    for (int step = 0; step < 8 && size > minPixelSize; ++step) {
      const qreal natural = QFontMetricsF(m_font).horizontalAdvance(m_text);
      if (natural <= room || natural <= 0) return;
      // Text does not narrow quite in step with its size: a little more.
      size = std::max(minPixelSize, size * room / natural * (step == 0 ? 1.0 : 0.98));
      setPixelSizeF(m_font, size, this);
    }
  }

  QString m_text;
  QFont m_font;
  QColor m_color;
  Qt::Alignment m_alignment = Qt::AlignHCenter;
  bool m_elides = false;
};

// One cell of the bar: the full bar height, dividers where asked, a hover
// colour, a tap and a long press.
class Cell : public QAbstractButton {
 public:
  struct Look {
    bool leftDivider = false;
    bool rightDivider = false;
    std::optional<QColor> background{};
    QColor hover{ui_kit::HeaderTones::hover()};
  };

  Cell(const QString& key, Look look, QWidget* parent) : QAbstractButton(parent), m_look(look) {
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(px(this, 8), 0, px(this, 8), 0);
    m_column->setSpacing(px(this, 2));
    m_column->addStretch();
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPress);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
      m_longPressed = true;
      if (onLongPress) onLongPress();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (!m_longPressed && onTap) onTap();
    });
  }

  void add(QWidget* content) { m_column->addWidget(content, 0, Qt::AlignHCenter); }
  void finish() { m_column->addStretch(); }
  /// `now` where `old` stood; `old` is deleted.
  void replace(QWidget* old, QWidget* now) {
    now->setParent(this);
    delete m_column->replaceWidget(old, now);
    delete old;
  }

  std::function<void()> onTap;
  std::function<void()> onLongPress;
  QColor dividerColor;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    m_longPressed = false;
    if (onLongPress) m_longPress.start();
    // The toolkit repaints a pressed button at once, and with it everything
    // waiting in the window; the cell is painted with the next frame instead.
    setUpdatesEnabled(false);
    QAbstractButton::mousePressEvent(event);
    setUpdatesEnabled(true);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    m_longPress.stop();
    QAbstractButton::mouseReleaseEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (m_look.background) painter.fillRect(rect(), *m_look.background);
    if (isEnabled() && underMouse()) painter.fillRect(rect(), m_look.hover);
    painter.setPen(dividerColor);
    if (m_look.leftDivider) painter.drawLine(0, 0, 0, height());
    if (m_look.rightDivider) painter.drawLine(width() - 1, 0, width() - 1, height());
  }

 private:
  Look m_look;
  QVBoxLayout* m_column;
  QTimer m_longPress;
  bool m_longPressed = false;
};

}  // namespace cashier::header_parts
