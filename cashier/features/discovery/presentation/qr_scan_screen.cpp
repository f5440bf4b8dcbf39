/*
 * Shows camera frames behind an aiming frame and a hint, and closes with the first QR code that
 * parses as a server. The constructor gets a frame source and starts it with two callbacks: one
 * hands frames to Picture, the other hands decoded codes to _onDetect. A match and the back button
 * both end in close, which releases the source and then pops the route, with or without a server.
 * The m_taken flag keeps further detections from popping again.
 */
#include "cashier/features/discovery/presentation/qr_scan_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/discovery/data/discovery_service.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/l10n/discovery/qr_scan_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/discovery_tones.h"
#include "ui_kit/pos_button.h"

namespace cashier {

using ui_kit::DiscoveryTones;

namespace {

using namespace qrScanTexts;
// Fixed sizes of the aiming frame and the hint.
constexpr int kFrameSide = 260;
constexpr qreal kFrameBorder = 3;
constexpr qreal kFrameRadius = 16;
constexpr int kHintSide = 24;
constexpr int kHintBottom = 32;
constexpr int kHintSize = 16;

// The square that shows where to hold the code; touches pass through it.
class AimingFrame : public QWidget {
 public:
  AimingFrame() {
    setObjectName(QStringLiteral("qr-scan-frame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kFrameSide, kFrameSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(DiscoveryTones::scanFrame(), kFrameBorder));
    p.setBrush(Qt::NoBrush);
    // A pen is drawn centred on its path, so half its width would fall outside the widget. With a
    // border of 3 the path moves in by 1.5 on each side and the whole stroke fits in the 260
    // square.
    const qreal inset = kFrameBorder / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kFrameRadius,
                      kFrameRadius);
  }
};

}  // namespace

// The camera's picture, scaled to cover the area and cropped.
class QrScanScreen::Picture : public QWidget {
 public:
  Picture() {
    setObjectName(QStringLiteral("qr-scan-picture"));
    // Qt does not clear the background of an opaque widget, so paintEvent must cover the whole
    // area itself, even before the first frame has come.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Hides QWidget::show() for calls through Picture. update() only queues a repaint, so of several
  // frames that arrive before it, the last one is drawn.
  void show(const QImage& frame) {
    m_frame = frame;
    update();
  }
  [[nodiscard]] const QImage& frame() const { return m_frame; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), DiscoveryTones::cameraGround());
    if (m_frame.isNull()) return;
    // Expanding keeps the proportions and fills both sides: a 640x480 frame in an 800x400 area
    // becomes 800x600, and centring it cuts about 100 pixels off the top and the bottom.
    const QSize covered = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    QRect target(QPoint(0, 0), covered);
    target.moveCenter(rect().center());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_frame);
  }

 private:
  QImage m_frame;
};

QrScanScreen::QrScanScreen(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("qr-scan-screen"));
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  QPalette white = palette();
  white.setColor(QPalette::WindowText, DiscoveryTones::onDark());

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("qr-scan-bar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(s(4), s(4), s(16), s(4));
  barRow->setSpacing(s(4));
  auto* back = new ui_kit::PosButton({.onPressed = [this] { close(nullptr); },
                                      .icon = ui_kit::Icon::arrowBack,
                                      .color = ui_kit::ButtonTones::flat(),
                                      .foregroundColor = DiscoveryTones::onDark(),
                                      .height = static_cast<qreal>(s(48)),
                                      .fontSize = static_cast<qreal>(s(14))});
  back->setObjectName(QStringLiteral("qr-scan-back"));
  barRow->addWidget(back);
  m_title = new QLabel;
  m_title->setObjectName(QStringLiteral("qr-scan-title"));
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(s(18));
  titleFont.setWeight(QFont::DemiBold);
  m_title->setFont(titleFont);
  m_title->setPalette(white);
  barRow->addWidget(m_title, 1);
  page->addWidget(bar);

  m_picture = new Picture;
  page->addWidget(m_picture, 1);
  m_frame = new AimingFrame;
  // The frame and the hint are children of the picture but in no layout, so they lie over it, and
  // placeOverlay has to set their geometry.
  m_frame->setParent(m_picture);
  m_hint = new QLabel(m_picture);
  m_hint->setObjectName(QStringLiteral("qr-scan-hint"));
  m_hint->setAlignment(Qt::AlignCenter);
  m_hint->setWordWrap(true);
  QFont hintFont = m_hint->font();
  hintFont.setPixelSize(kHintSize);
  m_hint->setFont(hintFont);
  QPalette hintPalette = m_hint->palette();
  hintPalette.setColor(QPalette::WindowText, DiscoveryTones::scanHint());
  m_hint->setPalette(hintPalette);

  // The widgets must exist before this runs. The hint's height depends on its text, so new texts
  // also need a new placement.
  m_consumer.render([this] {
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    m_title->setText(l10n.text(kTitle));
    m_hint->setText(l10n.text(kHint));
    placeOverlay();
  });

  // The provider's value is itself called to obtain the source. This comes last in the
  // constructor, so the callbacks find m_picture and the rest already built.
  m_source = m_consumer.read(qrFrameSourceProvider)();
  m_source->start([this](const QImage& frame) { m_picture->show(frame); },
                  [this](const std::vector<ScannedCode>& codes) { _onDetect(codes); }, {});
}

// Covers a page that goes away without close. After close this is a second release, so the source
// has to accept being released twice. The callbacks hold a bare `this` and must not run once the
// page is gone.
QrScanScreen::~QrScanScreen() {
  m_source->release();
}

void QrScanScreen::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), DiscoveryTones::cameraGround());
}

void QrScanScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeOverlay();
}

// Centres the frame and keeps the hint 24 from both sides and 32 above the bottom. In an 800x600
// area the hint is 752 wide, and a text 40 high starts at y = 528.
void QrScanScreen::placeOverlay() {
  const QRect area = m_picture->rect();
  QRect frame(QPoint(0, 0), m_frame->size());
  frame.moveCenter(area.center());
  m_frame->setGeometry(frame);
  // An area narrower than the two side gaps, as before the first layout, would otherwise give a
  // negative width.
  const int width = qMax(0, area.width() - 2 * kHintSide);
  const int height = m_hint->heightForWidth(width);
  m_hint->setGeometry(kHintSide, area.height() - kHintBottom - height, width, height);
}

// Codes without text and codes that are no server are passed over, so the scan goes on until one
// fits. When several in one batch fit, the first in the list wins.
void QrScanScreen::_onDetect(const std::vector<ScannedCode>& codes) {
  if (m_taken) return;
  for (const ScannedCode& code : codes) {
    if (!code.rawText || code.rawText->empty()) continue;
    const auto server = DiscoveryService::parseQrPayload(*code.rawText);
    if (!server) continue;
    // Set before close, so a detection that arrives during or after the pop returns at the top.
    m_taken = true;
    const QVariant result = QVariant::fromValue(*server);
    close(&result);
    return;
  }
}

// Takes the place of QWidget::close() here. A null pointer means the user went back, and the route
// then ends with an empty result. The pointer is read only during the call, so the caller may pass
// a local.
void QrScanScreen::close(const QVariant* server) {
  m_source->release();
  Navigator* navigator = Navigator::of(this);
  if (navigator == nullptr) return;
  navigator->pop(server ? RouteResult(*server) : RouteResult());
}

}  // namespace cashier

#include "moc_qr_scan_screen.cpp"
