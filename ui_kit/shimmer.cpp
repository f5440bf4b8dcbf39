#include "ui_kit/shimmer.h"

#include <cstring>

#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui_kit/menu_tones.h"

namespace ui_kit {

namespace {

// Paints the source through the gradient: the source's shape with the
// gradient's colours (source-in). The gradient runs from (2v - 1, -0.3) to
// (2v + 1, 0.3) where the source spans -1 to 1 on each axis.
// The placeholders stay still while the band sweeps: their picture is taken
// once per size and each frame is painted into one reused image, since
// rendering the source and allocating a window-sized image on every frame
// cost more than the screen it covered.
class ShimmerEffect : public QGraphicsEffect {
 public:
  ShimmerEffect(const QVariantAnimation* sweep, QObject* parent)
      : QGraphicsEffect(parent), m_sweep(sweep) {}

 protected:
  void sourceChanged(ChangeFlags) override { m_source = QImage(); }

  void draw(QPainter* painter) override {
    // Until the sweep's first step the placeholders stand plain: what loads
    // within a frame then never pays for their picture.
    if (m_sweep->state() == QAbstractAnimation::Running && m_sweep->currentTime() == 0) {
      drawSource(painter);
      return;
    }
    const QRect area = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
    if (m_source.isNull() || m_sourceArea.size() != area.size()) {
      QPoint at;
      const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at);
      if (source.isNull()) return;
      m_source = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      m_sourceArea = area;
      m_padding = at - area.topLeft();
    }
    if (m_frame.size() != m_source.size()) {
      m_frame = QImage(m_source.size(), QImage::Format_ARGB32_Premultiplied);
    }
    m_frame.setDevicePixelRatio(m_source.devicePixelRatio());
    std::memcpy(m_frame.bits(), m_source.constBits(),
                static_cast<std::size_t>(m_source.sizeInBytes()));
    const qreal v = m_sweep->currentValue().toDouble();
    const QRectF box(QPointF(0, 0), QSizeF(m_frame.size()) / m_frame.devicePixelRatio());
    const auto at = [&box](qreal x, qreal y) {
      return QPointF(box.left() + (x + 1) / 2 * box.width(),
                     box.top() + (y + 1) / 2 * box.height());
    };
    QLinearGradient gradient(at(2 * v - 1, -0.3), at(2 * v + 1, 0.3));
    gradient.setColorAt(0.1, MenuTones::shimmerEdge());
    gradient.setColorAt(0.5, MenuTones::shimmerMiddle());
    gradient.setColorAt(0.9, MenuTones::shimmerEdge());
    {
      QPainter mask(&m_frame);
      mask.setCompositionMode(QPainter::CompositionMode_SourceIn);
      mask.fillRect(box, gradient);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(area.topLeft() + m_padding, m_frame);
    painter->restore();
  }

 private:
  const QVariantAnimation* m_sweep;
  QImage m_source;  // the placeholders as last rendered
  QRect m_sourceArea;
  QPoint m_padding;  // where the picture starts against the source's box
  QImage m_frame;    // reused for every frame of the sweep
};

}  // namespace

Shimmer::Shimmer(QWidget* child, std::chrono::milliseconds period, QWidget* parent)
    : QWidget(parent), m_sweep(new QVariantAnimation(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  m_sweep->setStartValue(0.0);
  m_sweep->setEndValue(1.0);
  m_sweep->setDuration(static_cast<int>(period.count()));
  m_sweep->setLoopCount(-1);
  connect(m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
  setGraphicsEffect(new ShimmerEffect(m_sweep, this));
}

bool Shimmer::isRunning() const {
  return m_sweep->state() == QAbstractAnimation::Running;
}

qreal Shimmer::phase() const {
  return m_sweep->currentValue().toDouble();
}

void Shimmer::showEvent(QShowEvent*) {
  m_sweep->start();
}

void Shimmer::hideEvent(QHideEvent*) {
  m_sweep->stop();
}

}  // namespace ui_kit
