#include "cashier/features/auth/presentation/login_backdrop.h"

#include <cmath>
#include <map>
#include <utility>

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/async/thread_pool_task.h"

namespace cashier {

namespace {

constexpr int kMaxPinDecodeWidth = 1999;
const QColor kDimLayer = QColor::fromRgba(0x59000000);

// Decoded photos by path and width: every PIN screen shows the same two, and
// a screen is made anew on every sign-in and lock.
std::map<std::pair<QString, int>, QImage>& decodedPhotos() {
  static std::map<std::pair<QString, int>, QImage> photos;
  return photos;
}

QImage readPhoto(const QString& path, int width) {
  QImageReader reader(path);
  const QSize full = reader.size();
  if (full.isValid() && full.width() > 0 && width > 0) {
    const int height = std::max(1, qRound(double(full.height()) * width / full.width()));
    reader.setScaledSize(QSize(width, height));
  }
  return reader.read();  // null when missing or broken
}

}  // namespace

void paintSignInGradient(QPainter& painter, const QRectF& area) {
  QLinearGradient gradient(area.topLeft(), area.bottomRight());
  gradient.setColorAt(0, QColor::fromRgb(0x1A202C));
  gradient.setColorAt(0.5, QColor::fromRgb(0x2D3748));
  gradient.setColorAt(1, QColor::fromRgb(0x1A202C));
  painter.fillRect(area, gradient);
}

LoginBackground::LoginBackground(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("login-background"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  spawn(decode());
}

void LoginBackground::setDecodeWidth(int width) {
  if (width == m_options.decodeWidth) return;
  m_options.decodeWidth = width;
  spawn(decode());
}

QCoro::Task<> LoginBackground::decode() {
  const int generation = ++m_generation;
  const auto key = std::make_pair(m_options.image, m_options.decodeWidth);
  auto& photos = decodedPhotos();
  if (const auto found = photos.find(key); found != photos.end()) {
    m_image = found->second;
    m_settled = true;
    update();
    co_return;
  }
  m_settled = false;
  const LifetimeGuard shown(this);
  auto reading = onThreadPool<QImage>([key] { return readPhoto(key.first, key.second); });
  QImage photo = co_await std::move(reading);
  photos[key] = photo;
  if (!shown || generation != m_generation) co_return;
  m_image = std::move(photo);
  m_settled = true;
  update();
}

void LoginBackground::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF area = size();
  const QSizeF cover = QSizeF(m_image.size()).scaled(area, Qt::KeepAspectRatioByExpanding);
  const QRectF target((area.width() - cover.width()) / 2, (area.height() - cover.height()) / 2,
                      cover.width(), cover.height());
  painter.drawImage(target, m_image);
  if (m_options.dim) painter.fillRect(rect(), kDimLayer);
}

PinBackground::PinBackground(QWidget* parent)
    : QWidget(parent),
      m_background(new LoginBackground({.image = QString::fromLatin1(kPinBackgroundImage),
                                        .dim = false,
                                        .decodeWidth = kMaxPinDecodeWidth},
                                       this)) {
  setObjectName(QStringLiteral("pin-background"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_background);
}

int PinBackground::decodeWidthFor(double maxWidth, double devicePixelRatio) {
  if (!std::isfinite(maxWidth) || !(maxWidth > 0)) return kMaxPinDecodeWidth;
  const double width = std::round(maxWidth * devicePixelRatio);  // halves away from zero
  if (!(width >= 1)) return 1;
  return width > kMaxPinDecodeWidth ? kMaxPinDecodeWidth : static_cast<int>(width);
}

void PinBackground::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_background->setDecodeWidth(decodeWidthFor(event->size().width(), devicePixelRatioF()));
}

LoginBackdrop::LoginBackdrop(QWidget* child, QWidget* parent)
    : QWidget(parent), m_background(new LoginBackground(this)) {
  setObjectName(QStringLiteral("LoginBackdrop"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  m_background->lower();
}

void LoginBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSignInGradient(painter, QRectF(rect()));
}

void LoginBackdrop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_background->setGeometry(rect());
}

}  // namespace cashier
