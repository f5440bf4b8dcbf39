/*
 * Builds a keypad of twelve keys in four rows of three and passes each click to the caller's
 * callbacks. One fitting function turns the key height and the widget's height into metrics, and
 * the key geometry, the shadow and the size hint are all worked out from it, so they agree. Keys
 * and pad each paint through a cached pixmap that is redrawn only when its size, pixel ratio or
 * look changes.
 */
#include "ui_kit/numpad.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>

#include "ui_kit/icons.h"

namespace ui_kit {

namespace {

constexpr int kRows = 4;
constexpr qreal kGap = 10;
// Left free on both sides of a key, so neighbours in a row stand 10 apart, as unshrunk rows do.
constexpr qreal kSideSpace = 5;
constexpr qreal kRadius = 12;
constexpr qreal kBorder = 2;

enum class KeyKind { text, clear, backspace };

struct KeyLook {
  QColor from;
  QColor to;
  bool diagonal;
  QColor border;
  QColor content;
};

KeyLook lookOf(KeyKind kind) {
  switch (kind) {
    case KeyKind::text:
      return {QColor::fromRgba(0xFFF9FAFB), QColor::fromRgba(0xFFF3F4F6), true,
              QColor::fromRgba(0xFFE5E7EB), QColor::fromRgba(0xFF0F172A)};
    case KeyKind::clear:
      return {QColor::fromRgba(0xFFFEF2F2), QColor::fromRgba(0xFFFEE2E2), false,
              QColor::fromRgba(0xFFFECACA), QColor::fromRgba(0xFFB91C1C)};
    case KeyKind::backspace:
      return {QColor::fromRgba(0xFFFFEDD5), QColor::fromRgba(0xFFFED7AA), false,
              QColor::fromRgba(0xFFFED7AA), QColor::fromRgba(0xFF374151)};
  }
  return {};
}

// Lays `cache` down on `widget`, drawing it with `draw` first when it is stale
// or of another size or pixel ratio than the widget.
template <class Draw>
void paintCached(QWidget& widget, QPixmap& cache, bool stale, Draw&& draw) {
  // The cache is sized in device pixels to stay sharp on scaled screens: a widget of 100 by 64 at
  // ratio 1.5 gets 150 by 96.
  const qreal ratio = widget.devicePixelRatioF();
  const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
  if (stale || cache.size() != pixels || cache.devicePixelRatio() != ratio) {
    cache = QPixmap(pixels);
    // Set before painting starts, so that draw works in the widget's own coordinates.
    cache.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the parts that draw leaves untouched, such as a
    // key's corners, must let the background through.
    cache.fill(Qt::transparent);
    // This painter ends with the block, before the pixmap is laid on the widget.
    QPainter p(&cache);
    draw(p);
  }
  QPainter(&widget).drawPixmap(0, 0, cache);
}

}  // namespace

class NumpadKey : public QAbstractButton {
 public:
  NumpadKey(KeyKind kind, const QString& label, bool red, QWidget* parent)
      : QAbstractButton(parent), m_kind(kind), m_red(red) {
    setText(label);
    // The backspace key has an empty label, so it gets a name of its own; the others are named by
    // label, as in "numpad-key-7".
    setObjectName(QStringLiteral("numpad-key-") +
                  (kind == KeyKind::backspace ? QStringLiteral("backspace") : label));
    // A tap leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The toolkit repaints a pressed key at once, and with it everything
    // waiting in the window; the pressed look comes with the next frame.
    setUpdatesEnabled(false);
    QAbstractButton::mousePressEvent(event);
    setUpdatesEnabled(true);
  }

  void paintEvent(QPaintEvent*) override {
    // A stroke is centred on its path, so insetting by half the border keeps all of it inside the
    // widget.
    const QRectF box =
        QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
    if (box.width() <= 0 || box.height() <= 0) return;
    // Every repaint of a dialog above the pad repaints each key; its face is
    // drawn once for its size, state and label and laid down from then on.
    QFont font = this->font();
    font.setPixelSize(24);
    font.setWeight(QFont::Bold);
    // Compared before the fields below are overwritten. Whatever else the face comes to depend on
    // must join this test, or the old pixmap stays; the kind and the red flag are set only at
    // construction.
    const bool stale = m_faceDown != isDown() || m_faceText != text() || m_faceFont != font;
    m_faceDown = isDown();
    m_faceText = text();
    m_faceFont = font;
    paintCached(*this, m_face, stale, [&](QPainter& p) { paintFace(p, box, font); });
  }

 private:
  void paintFace(QPainter& p, const QRectF& box, const QFont& font) const {
    // A red backspace borrows the clear key's colours only; the test of m_kind further down still
    // gives it the icon.
    const KeyLook look = lookOf(m_red ? KeyKind::clear : m_kind);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(box.topLeft(), look.diagonal ? box.bottomRight() : box.topRight());
    fill.setColorAt(0, look.from);
    fill.setColorAt(1, look.to);
    p.setPen(QPen(look.border, kBorder));
    p.setBrush(fill);
    // Capped at half the shorter side, so a shrunken key ends in half circles: a box 16 high gets
    // a radius of 8.
    const qreal radius = qMin(kRadius, qMin(box.width(), box.height()) / 2);
    p.drawRoundedRect(box, radius, radius);
    if (isDown()) {
      QColor ripple = look.content;
      ripple.setAlpha(30);
      p.setPen(Qt::NoPen);
      p.setBrush(ripple);
      p.drawRoundedRect(box, radius, radius);
    }
    if (m_kind == KeyKind::backspace) {
      paintIcon(p, box, Icon::backspace, look.content, 22);
      return;
    }
    p.setFont(font);
    p.setPen(look.content);
    p.drawText(box, Qt::AlignCenter, text());
  }

  QPixmap m_face;
  bool m_faceDown = false;
  QString m_faceText;
  QFont m_faceFont;
  KeyKind m_kind;
  bool m_red;
};

NumpadMetrics fitNumpad(qreal keyHeight, std::optional<qreal> availableHeight) {
  // A negative, infinite or NaN height counts as zero.
  const qreal key = keyHeight > 0 && std::isfinite(keyHeight) ? keyHeight : 0;
  // At least 30 from the gaps alone, so the division below never meets a zero.
  const qreal natural = kRows * key + (kRows - 1) * kGap;
  qreal factor = 1;
  if (availableHeight && std::isfinite(*availableHeight) && *availableHeight < natural) {
    // With keys of 64 the natural height is 286; given 143 the factor is 0.5, which makes keys of
    // 32 and gaps of 5. A negative height gives a factor of 0.
    factor = qMax<qreal>(0, *availableHeight) / natural;
  }
  const qreal fittedKey = key * factor;
  const qreal fittedGap = kGap * factor;
  return {fittedKey, fittedGap, kRows * fittedKey + (kRows - 1) * fittedGap};
}

Numpad::Numpad(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
  // The clear key appears only when neither option is set, so onClear is never called otherwise.
  const QString bottomLeft = m_options.allowDecimal     ? QStringLiteral(".")
                             : m_options.showDoubleZero ? QStringLiteral("00")
                                                        : QStringLiteral("C");
  const std::array<QString, 12> labels{
      QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
      QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
      QStringLiteral("9"), bottomLeft,          QStringLiteral("0"), QString()};
  for (int i = 0; i < 12; ++i) {
    const KeyKind kind = i == 11                                       ? KeyKind::backspace
                         : i == 9 && bottomLeft == QStringLiteral("C") ? KeyKind::clear
                                                                       : KeyKind::text;
    // The pad is the key's parent and deletes it; m_keys holds plain pointers.
    auto* key = new NumpadKey(kind, labels[static_cast<size_t>(i)],
                              kind == KeyKind::backspace && m_options.redBackspace, this);
    // The label is captured by copy because the array ends with the constructor. A callback left
    // empty is skipped.
    connect(key, &QAbstractButton::clicked, this,
            [this, kind, label = labels[static_cast<size_t>(i)]] {
              switch (kind) {
                case KeyKind::text:
                  if (m_options.onDigit) m_options.onDigit(label);
                  break;
                case KeyKind::clear:
                  if (m_options.onClear) m_options.onClear();
                  break;
                case KeyKind::backspace:
                  if (m_options.onBackspace) m_options.onBackspace();
                  break;
              }
            });
    // The order of insertion is the grid order: index 10 is row 3, column 1, the "0" key.
    m_keys.push_back(key);
  }
  // A layout may make the pad shorter than its hint but not taller.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  // Needs the keys already in m_keys.
  layoutKeys();
}

QSize Numpad::sizeHint() const {
  const NumpadMetrics natural = fitNumpad(m_options.keyHeight, std::nullopt);
  return {300, qCeil(natural.height)};
}

QSize Numpad::minimumSizeHint() const {
  // No minimum, so a tight layout can squeeze the pad and the keys shrink to fit.
  return {0, 0};
}

NumpadMetrics Numpad::metrics() const {
  // In a widget taller than the natural height the keys keep their size and the spare room stays
  // below them.
  return fitNumpad(m_options.keyHeight, height());
}

void Numpad::resizeEvent(QResizeEvent*) {
  layoutKeys();
}

QRectF Numpad::keyRect(int row, int column, const NumpadMetrics& m) const {
  // A width of 300 gives cells of 100, with the keys 90 wide and starting at 5, 105 and 205.
  const qreal cell = width() / 3.0;
  const qreal left = column * cell + kSideSpace;
  const qreal keyWidth = qMax<qreal>(0, cell - 2 * kSideSpace);
  return {left, row * (m.keyHeight + m.gap), keyWidth, m.keyHeight};
}

void Numpad::layoutKeys() {
  const NumpadMetrics m = metrics();
  for (int i = 0; i < static_cast<int>(m_keys.size()); ++i) {
    // Rounds outwards, so the key's widget covers the whole of its fractional rectangle.
    m_keys[static_cast<size_t>(i)]->setGeometry(keyRect(i / 3, i % 3, m).toAlignedRect());
  }
  update();
}

void Numpad::paintEvent(QPaintEvent*) {
  const NumpadMetrics m = metrics();
  if (m.keyHeight <= 0) return;
  // The keys' soft shadow falls into the gaps around them, outside the keys.
  // Each key's press repaints the pad behind it, so the shadow is drawn once
  // for a size and laid down from then on.
  paintCached(*this, m_shadow, false, [&](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < static_cast<int>(m_keys.size()); ++i) {
      // Shifted down by 2, so more of the shadow shows below a key than above it.
      const QRectF key = keyRect(i / 3, i % 3, m).translated(0, 2);
      // Four layers of alpha 6 (26 / 4 in whole numbers) lie over one another: the outermost ring
      // gets one and the key's own area all four, so the shadow fades outwards.
      for (int spread = 3; spread >= 0; --spread) {
        p.setBrush(QColor(0, 0, 0, 0x1A / 4));
        const qreal radius = kRadius + spread;
        p.drawRoundedRect(key.adjusted(-spread, -spread, spread, spread), radius, radius);
      }
    }
  });
}

}  // namespace ui_kit
