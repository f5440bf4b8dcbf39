/*
 * Lays a child widget over the whole overlay and keeps a small version pill above its lower left
 * corner. The render callback watches the version, hides the pill while there is none, and
 * otherwise gives it the text, which also sets its size. That callback, setChild() and
 * resizeEvent() all end in place(), because the pill's position depends on its own height as well
 * as on the overlay's.
 */
#include "cashier/features/updates/presentation/app_version_overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/app_version.h"
#include "ui_kit/update_tones.h"

namespace cashier {

namespace {

// Fixed distances: the pill sits in the same place at every scale.
constexpr int kEdge = 10;
constexpr qreal kDot = 6;
constexpr qreal kGap = 7;
constexpr qreal kPadX = 9;
constexpr qreal kPadY = 4;

class VersionPill : public QWidget {
 public:
  explicit VersionPill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("app-version-pill"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A pixel size, so the system's text scale leaves it alone.
    m_font = font();
    m_font.setPixelSize(11);
    m_font.setWeight(QFont::Medium);
    m_font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
  }

  void setText(const QString& text) {
    m_text = text;
    const QFontMetricsF metrics(m_font);
    // The width is 9 + 6 + 7 + text + 9, so a text 40 wide gives a pill of 71. Rounding up keeps
    // the last character from being cut.
    setFixedSize(qCeil(kPadX + kDot + kGap + metrics.horizontalAdvance(m_text) + kPadX),
                 qCeil(metrics.height() + 2 * kPadY));
    update();
  }
  [[nodiscard]] const QString& text() const { return m_text; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the 1 px border, which is drawn centred on its path, inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(ui_kit::UpdateTones::pillBorder(), 1));
    painter.setBrush(ui_kit::UpdateTones::pillFill());
    painter.drawRoundedRect(box, radius, radius);

    // The centre is at x = 9 + 3 = 12. The glow reaches from 6 to 18 and the dot itself from 9 to
    // 15.
    const QPointF dot(kPadX + kDot / 2, box.center().y());
    QRadialGradient glow(dot, kDot);
    glow.setColorAt(0, ui_kit::UpdateTones::liveGlow());
    glow.setColorAt(1, ui_kit::UpdateTones::liveGlowEnd());
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(dot, kDot, kDot);
    painter.setBrush(ui_kit::UpdateTones::liveDot());
    painter.drawEllipse(dot, kDot / 2, kDot / 2);

    painter.setFont(m_font);
    painter.setPen(ui_kit::UpdateTones::pillText());
    painter.drawText(QRectF(kPadX + kDot + kGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_text);
  }

 private:
  QFont m_font;
  QString m_text;
};

}  // namespace

AppVersionOverlay::AppVersionOverlay(Consumer& consumer, QWidget* parent) : QWidget(parent) {
  auto* pill = new VersionPill(this);
  m_pill = pill;
  pill->hide();
  // The pill must exist before this, since place() uses it. The callback holds a reference to the
  // consumer, which has to outlive it.
  consumer.render([this, pill, &consumer] {
    const auto version = consumer.watch(currentAppVersionProvider);
    const QString text = version.hasValue() ? *version.value() : QString();
    pill->setVisible(!text.isEmpty());
    if (!text.isEmpty()) pill->setText(QStringLiteral("v") + text);
    place();
  });
}

void AppVersionOverlay::setChild(QWidget* child) {
  // Setting the same child again must stop here, or the next line would delete the widget about to
  // be shown.
  if (m_child == child) return;
  delete m_child;
  m_child = child;
  if (child == nullptr) return;
  child->setParent(this);
  child->show();
  place();
}

void AppVersionOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void AppVersionOverlay::place() {
  if (m_child) m_child->setGeometry(rect());
  // In an overlay 300 high, a pill 22 high goes to y = 300 - 10 - 22 = 268.
  m_pill->move(kEdge, height() - kEdge - m_pill->height());
  // setParent() puts a new child on top of its siblings, so the pill has to be raised again.
  m_pill->raise();
}

}  // namespace cashier

#include "moc_app_version_overlay.cpp"
