#include "ui_kit/pos_button.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "ui_kit/spinner.h"

namespace ui_kit {

namespace {

constexpr qreal kPadX = 16;
constexpr qreal kPadY = 12;
constexpr qreal kLeadingSize = 20;
constexpr qreal kLeadingGap = 8;
const QColor kDefaultColor = QColor::fromRgba(0xFF38A169);
// The toolkit's disabled look: the text colour at 12 % for fills and borders
// and at 38 % for content.
const QColor kDisabledFill = QColor::fromRgba(0x1F0F172A);
const QColor kDisabledContent = QColor::fromRgba(0x610F172A);

// Everything the button draws from; its action counts only as enabled or not.
bool looksAlike(const PosButton::Options& a, const PosButton::Options& b) {
  return a.label == b.label && a.icon == b.icon && a.color == b.color &&
         a.foregroundColor == b.foregroundColor && a.disabledColor == b.disabledColor &&
         a.disabledForegroundColor == b.disabledForegroundColor && a.minWidth == b.minWidth &&
         a.height == b.height && a.loading == b.loading && a.outlined == b.outlined &&
         a.fontSize == b.fontSize;
}

struct MeasureKey {
  QString text;
  QFont font;

  bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font);
}

struct Measure {
  qreal width = 0;
  qreal height = 0;
};

// Screens make their buttons anew with the labels their last ones had (a
// dialog's, a footer's): each label is measured once in each font. Bounded;
// main thread only, as the buttons are.
constexpr qsizetype kMeasuredLimit = 512;

Measure measured(const QString& text, const QFont& font) {
  static auto* known = new QHash<MeasureKey, Measure>;
  MeasureKey key{text, font};
  if (const auto found = known->constFind(key); found != known->cend()) return *found;
  const QFontMetricsF metrics(font);
  const Measure measure{metrics.horizontalAdvance(text), metrics.height()};
  if (known->size() >= kMeasuredLimit) known->clear();
  known->insert(std::move(key), measure);
  return measure;
}

}  // namespace

PosButton::PosButton(Options options, QWidget* parent)
    : QAbstractButton(parent), m_spinner(nullptr) {
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // A tap's action runs with updates on (see mouseReleaseEvent).
    if (m_holdingRelease) {
      m_holdingRelease = false;
      setUpdatesEnabled(true);
    }
    if (m_options.onPressed && !m_options.loading) m_options.onPressed();
  });
  m_options = std::move(options);
  apply();
}

void PosButton::setOptions(Options options) {
  const bool sameLook = looksAlike(m_options, options);
  m_options = std::move(options);
  // Screens hand their buttons new options on every change of their state; a
  // button that looks the same is neither laid out nor painted again (a change
  // of enabled repaints it by itself).
  if (sameLook) {
    applyEnabled();
    return;
  }
  apply();
}

void PosButton::setVisible(bool visible) {
  if (!visible && hasFocus()) clearFocus();
  QAbstractButton::setVisible(visible);
}

void PosButton::applyEnabled() {
  const bool enabled = m_options.onPressed != nullptr && !m_options.loading;
  // Disabled with the focus, a widget hands it to the next one in the chain,
  // often a text field the user never touched: the focus goes nowhere instead.
  if (!enabled && hasFocus()) clearFocus();
  setEnabled(enabled);
}

void PosButton::setLoading(bool loading) {
  m_options.loading = loading;
  apply();
}

void PosButton::apply() {
  setText(m_options.label);
  applyEnabled();
  const bool stretch = std::isinf(m_options.minWidth);
  setSizePolicy(stretch ? QSizePolicy::Expanding : QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Most buttons never load: their spinner is made the first time it is shown.
  if (m_options.loading && m_spinner == nullptr) m_spinner = new Spinner(2, this);
  if (m_spinner != nullptr) {
    m_spinner->setColor(m_options.outlined ? contentColor() : QColor(Qt::white));
    m_spinner->setVisible(m_options.loading);
  }
  updateGeometry();
  // Placing the spinner measures the label; a hidden one is placed when it shows.
  if (m_options.loading) m_spinner->setGeometry(leadingRect().toRect());
  update();
}

QColor PosButton::mainColor() const {
  return m_options.color.value_or(kDefaultColor);
}

QColor PosButton::contentColor() const {
  if (m_options.foregroundColor) return *m_options.foregroundColor;
  return m_options.outlined ? mainColor() : QColor(Qt::white);
}

QFont PosButton::labelFont() const {
  QFont f = font();
  f.setPixelSize(qMax(1, qRound(m_options.fontSize)));
  f.setWeight(QFont::Bold);
  return f;
}

void PosButton::measure() const {
  const QFont font = labelFont();
  if (m_measuredWidth >= 0 && m_measuredLabel == m_options.label && m_measuredFont == font) return;
  const Measure label = measured(m_options.label, font);
  m_measuredLabel = m_options.label;
  m_measuredFont = font;
  m_measuredWidth = label.width;
  m_measuredHeight = label.height;
}

qreal PosButton::labelWidth() const {
  measure();
  return m_measuredWidth;
}

bool PosButton::hasLeading() const {
  return m_options.loading || m_options.icon.has_value();
}

QSize PosButton::sizeHint() const {
  measure();
  qreal w = 2 * kPadX + m_measuredWidth;
  if (hasLeading()) w += kLeadingSize + kLeadingGap;
  const qreal h = 2 * kPadY + qMax(m_measuredHeight, hasLeading() ? kLeadingSize : 0);
  const qreal minWidth = std::isfinite(m_options.minWidth) ? m_options.minWidth : 0;
  return {qCeil(qMax(w, minWidth)), qCeil(qMax(h, m_options.height))};
}

QSize PosButton::minimumSizeHint() const {
  const qreal minWidth = std::isfinite(m_options.minWidth) ? m_options.minWidth : 0;
  return {qCeil(qMax(minWidth, 2 * kPadX)), sizeHint().height()};
}

QRectF PosButton::leadingRect() const {
  // The leading item and the label are centred together; an icon alone has
  // no gap after it, and in a button narrower than the padding it is centred
  // rather than pushed past the button's right edge.
  const qreal label = labelWidth();
  const qreal gap = label > 0 ? kLeadingGap : 0;
  const qreal room = qMax<qreal>(0, width() - 2 * kPadX - kLeadingSize - gap);
  const qreal contentWidth = kLeadingSize + gap + qMin(room, label);
  const qreal left = qMax<qreal>(0, (width() - contentWidth) / 2);
  return {left, (height() - kLeadingSize) / 2, kLeadingSize, kLeadingSize};
}

void PosButton::resizeEvent(QResizeEvent*) {
  if (m_options.loading) m_spinner->setGeometry(leadingRect().toRect());
}

void PosButton::mousePressEvent(QMouseEvent* event) {
  // The toolkit paints a pressed button at once, and with it everything else
  // waiting in the window (a dialog just opened, whole); the pressed look
  // comes with the next frame instead, as every other change does.
  setUpdatesEnabled(false);
  QAbstractButton::mousePressEvent(event);
  setUpdatesEnabled(true);
}

void PosButton::mouseReleaseEvent(QMouseEvent* event) {
  // The toolkit paints the released button at once too, before its click,
  // flushing the window the same way; the released look waits for the frame.
  const QPointer<PosButton> self(this);
  m_holdingRelease = updatesEnabled();
  if (m_holdingRelease) setUpdatesEnabled(false);
  QAbstractButton::mouseReleaseEvent(event);
  if (self && m_holdingRelease) {
    m_holdingRelease = false;
    setUpdatesEnabled(true);
  }
}

void PosButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool enabled = isEnabled();
  const QColor content =
      enabled ? contentColor() : m_options.disabledForegroundColor.value_or(kDisabledContent);
  const QColor disabledFill = m_options.disabledColor.value_or(kDisabledFill);
  if (m_options.outlined) {
    const QColor border = enabled ? mainColor() : disabledFill;
    const qreal half = m_options.borderWidth / 2;
    p.setPen(QPen(border, m_options.borderWidth));
    p.setBrush(Qt::NoBrush);
    m_bodyTile.drawRoundedRect(p, QRectF(rect()).adjusted(half, half, -half, -half),
                               m_options.radius);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? mainColor() : disabledFill);
    m_bodyTile.drawRoundedRect(p, QRectF(rect()), m_options.radius);
  }
  if (isDown()) {
    QColor overlay = content;
    overlay.setAlpha(30);
    p.setPen(Qt::NoPen);
    p.setBrush(overlay);
    m_pressedTile.drawRoundedRect(p, QRectF(rect()), m_options.radius);
  }

  const QFont font = labelFont();
  QRectF labelBox = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  if (hasLeading()) {
    const QRectF leading = leadingRect();
    if (!m_options.loading) {
      paintIcon(p, leading, *m_options.icon, content, kLeadingSize, m_shapedIcon);
    }
    labelBox.setLeft(leading.right() + kLeadingGap);
  }
  p.setFont(font);
  p.setPen(content);
  m_shapedLabel.draw(p, labelBox,
                     (hasLeading() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                     m_cut.of(m_options.label, font, labelBox.width()));
}

}  // namespace ui_kit
