/*
 * Fades an area from an old picture of itself to its live content. The caller takes the snapshot
 * first, changes the area, then starts the fade, which lays the snapshot on top as a child widget
 * and lowers its opacity from 1 to 0. The overlay owns the animation, so both vanish together and
 * the returned pointer must not be kept past the end.
 */
#include "ui_kit/cross_fade.h"

#include <utility>

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

namespace ui_kit {

namespace {

constexpr auto kOverlayName = "cross-fade-overlay";

class FadingPicture : public QWidget {
 public:
  FadingPicture(QWidget* area, QPixmap picture) : QWidget(area), m_picture(std::move(picture)) {
    setObjectName(QString::fromLatin1(kOverlayName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area->rect());
    area->installEventFilter(this);  // an area not laid out yet gets its size later
  }

  void setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == parent()) {
      setGeometry(static_cast<QWidget*>(watched)->rect());
    }
    // Only observes: the area still handles its own resize.
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_picture);
  }

 private:
  QPixmap m_picture;
  qreal m_opacity = 1;
};

}  // namespace

QPixmap snapshotOf(const QWidget* area) {
  if (area == nullptr || !area->isVisible() || area->size().isEmpty()) return {};
  QWidget* top = area->window();
  // Grabs from the window, not the area, so that backgrounds painted by ancestors are in the
  // picture. An area at (40, 60) sized 300 by 200 is cut out as exactly that rectangle.
  return top->grab(QRect(area->mapTo(top, QPoint(0, 0)), area->size()));
}

QVariantAnimation* crossFade(QWidget* area, const QPixmap& before, int durationMs) {
  for (QObject* child : area->children()) {
    if (child->objectName() == QLatin1String(kOverlayName)) delete child;
  }
  if (before.isNull()) return nullptr;
  auto* overlay = new FadingPicture(area, before);
  overlay->show();
  overlay->raise();
  auto* fade = new QVariantAnimation(overlay);
  fade->setObjectName(QStringLiteral("cross-fade"));
  fade->setDuration(durationMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  QObject::connect(fade, &QVariantAnimation::valueChanged, overlay,
                   [overlay](const QVariant& value) { overlay->setOpacity(value.toReal()); });
  // Deferred, because the animation is a child of the overlay and is still emitting this signal.
  QObject::connect(fade, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
  fade->start();
  return fade;
}

}  // namespace ui_kit
