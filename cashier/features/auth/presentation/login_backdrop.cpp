/*
 * Draws the backdrop of the PIN and sign-in screens: a gradient, and over it a photo decoded on a
 * thread pool. decode() looks the photo up in a map shared by all backgrounds, keyed by path and
 * decode width. The first to ask starts readInto(), others join the waiting list, and adopt()
 * gives each its image. paintEvent() keeps the scaled and cropped picture in the same map. The
 * pool's task works on its own copy of the key and never touches the map, which has no lock.
 */
#include "cashier/features/auth/presentation/login_backdrop.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/async/thread_pool_task.h"
#include "ui_kit/auth_tones.h"

namespace cashier {

using ui_kit::AuthTones;

namespace {

constexpr int kMaxPinDecodeWidth = 1999;

// One background waiting for a decode. Its callback holds a bare this, so `alive` must be tested
// before each call.
struct Waiter {
  LifetimeGuard alive;
  std::function<void(const QImage&)> adopt;
};

// A photo at one decode width. Every PIN screen shows the same two, a screen
// is made anew on every sign-in, lock and change of layout, and several are
// often made before the first decode has ended: one decode serves them all,
// and the picture as last painted serves every screen of that size.
struct Photo {
  QImage image;
  // Also true after a failed read, with a null image, so a missing file is not tried again for
  // every screen.
  bool decoded = false;
  bool reading = false;
  std::vector<Waiter> waiting;
  QPixmap shown;  // covering `shownSize` at `shownRatio`, cropped, dimmed as `shownDim`
  QSize shownSize;
  qreal shownRatio = 0;
  bool shownDim = false;
};

// References to a std::map's entries stay valid while others are added, which lets callers hold a
// Photo& safely across new keys.
std::map<std::pair<QString, int>, Photo>& photos() {
  static std::map<std::pair<QString, int>, Photo> decoded;
  return decoded;
}

QImage readPhoto(const QString& path, int width) {
  QImageReader reader(path);
  const QSize full = reader.size();
  if (full.isValid() && full.width() > 0 && width > 0) {
    // Keeps the proportions: a 4000 x 3000 photo at width 1999 gets height 1499. The lower bound
    // of 1 keeps a very flat picture from rounding to nothing.
    const int height = std::max(1, qRound(double(full.height()) * width / full.width()));
    // Set before read(), so the picture arrives already scaled instead of being held at full size
    // first.
    reader.setScaledSize(QSize(width, height));
  }
  return reader.read();  // null when missing or broken
}

// The photo is decoration: assistive tools are told it is not there, so that
// reading a PIN screen starts with what can be read or pressed.
class HiddenFromAssistiveTools : public QAccessibleWidget {
 public:
  explicit HiddenFromAssistiveTools(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::NoRole) {}

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State hidden = QAccessibleWidget::state();
    hidden.invisible = true;
    hidden.focusable = false;
    return hidden;
  }
  [[nodiscard]] QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* photoAccessible(const QString& className, QObject* object) {
  // Null leaves widgets of other classes to the other factories.
  if (className != QLatin1String(LoginBackground::staticMetaObject.className())) return nullptr;
  return new HiddenFromAssistiveTools(static_cast<QWidget*>(object));
}

}  // namespace

void paintSignInGradient(QPainter& painter, const QRectF& area) {
  QLinearGradient gradient(area.topLeft(), area.bottomRight());
  gradient.setColorAt(0, AuthTones::backdropEdge());
  gradient.setColorAt(0.5, AuthTones::backdropMiddle());
  gradient.setColorAt(1, AuthTones::backdropEdge());
  painter.fillRect(area, gradient);
}

LoginBackground::LoginBackground(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("login-background"));
  // A static initialiser runs once, so the factory is installed a single time however many
  // backgrounds are made.
  static const bool hidden = [] {
    QAccessible::installFactory(photoAccessible);
    return true;
  }();
  (void)hidden;
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  decode();
}

void LoginBackground::setDecodeWidth(int width) {
  if (width == m_options.decodeWidth) return;
  m_options.decodeWidth = width;
  decode();
}

namespace {

// The key is taken by value because the coroutine goes on after decode(), whose local key it was
// given, has returned.
QCoro::Task<> readInto(std::pair<QString, int> key) {
  auto reading = onThreadPool<QImage>([key] { return readPhoto(key.first, key.second); });
  QImage image = co_await std::move(reading);
  Photo& photo = photos()[key];
  photo.image = std::move(image);
  photo.decoded = true;
  // The list is emptied before the first call, so a background that queues again from a callback
  // does not change the list being walked.
  for (const Waiter& waiter : std::exchange(photo.waiting, {})) {
    if (waiter.alive) waiter.adopt(photo.image);
  }
}

}  // namespace

void LoginBackground::decode() {
  // Numbers the requests so that a late image can be told from the wanted one. If width 800 is
  // asked for as request 1 and 1200 as request 2, the 800 image arrives with 1 and adopt() ignores
  // it; it still stays in the map for others.
  const int generation = ++m_generation;
  const auto key = std::make_pair(m_options.image, m_options.decodeWidth);
  Photo& photo = photos()[key];
  if (photo.decoded) {
    // Already decoded: the image is taken at once, without a wait.
    adopt(photo.image, generation);
    return;
  }
  m_settled = false;
  // Drops the backgrounds that went away while waiting, so the list does not grow with closed
  // screens.
  std::erase_if(photo.waiting, [](const Waiter& waiter) { return !waiter.alive; });
  photo.waiting.push_back(
      {LifetimeGuard(this), [this, generation](const QImage& image) { adopt(image, generation); }});
  if (!photo.reading) {
    photo.reading = true;
    spawn(readInto(key));
  }
}

void LoginBackground::adopt(const QImage& image, int generation) {
  if (generation != m_generation) return;
  m_image = image;
  m_settled = true;
  update();
}

void LoginBackground::paintEvent(QPaintEvent*) {
  // Without an image nothing is drawn, and what the parent painted shows through.
  if (m_image.isNull()) return;
  Photo& photo = photos()[std::make_pair(m_options.image, m_options.decodeWidth)];
  const qreal ratio = devicePixelRatioF();
  // The stored picture is used again while the size, the pixel ratio and the dimming all match; a
  // difference in one of them draws it anew.
  if (photo.shown.isNull() || photo.shownSize != size() || photo.shownRatio != ratio ||
      photo.shownDim != m_options.dim) {
    // Sized in device pixels: 800 x 600 at ratio 1.5 makes 1200 x 900. Setting the ratio on the
    // pixmap lets the drawing below go on in logical units.
    photo.shown = QPixmap((QSizeF(size()) * ratio).toSize());
    photo.shown.setDevicePixelRatio(ratio);
    // The photo covers the whole area: an opaque one gives an opaque
    // picture, which is copied rather than blended.
    photo.shown.fill(m_image.hasAlphaChannel() ? Qt::transparent : AuthTones::photoMatte());
    QPainter cover(&photo.shown);
    cover.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF area = size();
    const QSizeF scaled = QSizeF(m_image.size()).scaled(area, Qt::KeepAspectRatioByExpanding);
    // Centres the scaled photo and lets the surplus fall outside. A 1000 x 500 photo over 800 x
    // 600 becomes 1200 x 600 and is drawn from x = -200, losing 200 on either side.
    cover.drawImage(QRectF((area.width() - scaled.width()) / 2,
                           (area.height() - scaled.height()) / 2, scaled.width(), scaled.height()),
                    m_image);
    if (m_options.dim) cover.fillRect(QRectF(QPointF(0, 0), area), AuthTones::backdropDim());
    photo.shownSize = size();
    photo.shownRatio = ratio;
    photo.shownDim = m_options.dim;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, photo.shown);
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

// Turns a logical width into the device pixels to decode, from 1 to kMaxPinDecodeWidth. At ratio
// 1.5, 801 gives 1201.5 and so 1202, while 1600 gives 2400 and is capped at 1999. An infinite,
// zero or negative width gets the cap.
int PinBackground::decodeWidthFor(double maxWidth, double devicePixelRatio) {
  if (!std::isfinite(maxWidth) || !(maxWidth > 0)) return kMaxPinDecodeWidth;
  const double width = std::round(maxWidth * devicePixelRatio);  // halves away from zero
  if (!(width >= 1)) return 1;
  // Compared as a double before the cast, since a value too large for int must not be converted.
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
  // The layout makes the backdrop the child's parent, so the child is deleted with it.
  layout->addWidget(child);
  // The background stays out of the layout, which would place it beside the child; it lies beneath
  // and is sized in resizeEvent().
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

#include "moc_login_backdrop.cpp"
