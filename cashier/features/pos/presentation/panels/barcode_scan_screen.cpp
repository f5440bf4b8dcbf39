/*
 * Shows live camera frames under an aiming frame and closes the page with the first non-empty
 * code. The constructor builds the bar and the overlay, then starts the frame source, whose three
 * callbacks deliver pictures, codes or a failure. Pictures go straight to the painted area, a code
 * goes through _onDetect() to close(), and a failure swaps the aiming frame and hint for an error
 * text. The overlay widgets sit in no layout, so placeOverlay() has to run after each change of
 * size, text or failure state.
 */
#include "cashier/features/pos/presentation/panels/barcode_scan_screen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_settings.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/barcode_scan_texts.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/scan_tones.h"

namespace cashier {

namespace {

using namespace barcodeScanTexts;

constexpr qreal kFrameBorder = 3;
constexpr qreal kFrameRadius = 16;
// Used as it is on a phone; the width and height below pass through scaledSize() on other screens.
constexpr QSize kPhoneFrame{240, 160};
constexpr double kFrameWidth = 280;
constexpr double kFrameHeight = 180;
constexpr double kHintSide = 24;
constexpr double kHintBottom = 32;
constexpr double kHintSize = 16;

// Marks where to aim; touches pass through, and codes outside it are read
// too.
class AimingFrame : public QWidget {
 public:
  AimingFrame() {
    setObjectName(QStringLiteral("barcode-scan-frame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui_kit::ScanTones::frame(), kFrameBorder));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half of its 3 px would fall outside the widget and be cut
    // off. Moving the path in by 1.5 keeps the whole stroke visible.
    const qreal inset = kFrameBorder / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kFrameRadius,
                      kFrameRadius);
  }
};

// The torch switch of the top bar: the icon font's flash glyph, which the
// shared icon set does not carry.
class TorchButton : public QAbstractButton {
 public:
  TorchButton(int side, QColor color) : m_color(std::move(color)) {
    setObjectName(QStringLiteral("barcode-scan-torch"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(ui_kit::iconFont(height() / 2.0));
    p.setPen(m_color);
    // This is the glyph's name, which the icon font joins into one picture. It must not be
    // translated or changed in spelling.
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("flash_on"));
  }

 private:
  QColor m_color;
};

// The colour is the caller's choice. It is set as WindowText, the palette role a QLabel draws its
// text with.
QLabel* whiteLabel(const QString& key, QColor color, QWidget* parent = nullptr) {
  auto* label = new QLabel(parent);
  label->setObjectName(key);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

// The camera's picture, scaled to cover the area and cropped.
class BarcodeScanScreen::Picture : public QWidget {
 public:
  Picture() {
    setObjectName(QStringLiteral("barcode-scan-picture"));
    // Tells Qt not to clear the background first, which holds only while paintEvent() fills the
    // whole area before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Hides QWidget::show() for callers that hold a Picture; here it takes the next frame and asks
  // for a repaint.
  void show(const QImage& frame) {
    m_frame = frame;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ui_kit::ScanTones::page());
    // Until the first frame arrives only the page colour is painted; the size check also keeps
    // empty images out of the scaling.
    if (m_frame.isNull() || m_frame.width() <= 0 || m_frame.height() <= 0) return;
    // Expanding fills the area and lets the excess run over its edges: a 640x480 frame in a
    // 400x600 area becomes 800x600, and centring it cuts 200 px from each side.
    QRect target(QPoint(0, 0), m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(rect().center());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_frame);
  }

 private:
  QImage m_frame;
};

BarcodeScanScreen::BarcodeScanScreen(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("barcode-scan-screen"));
  const auto px = [this](double n) { return qRound(scaledSize(this, n)); };
  const QColor ink = ui_kit::ScanTones::ink();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("barcode-scan-bar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(px(4), px(4), px(4), px(4));
  barRow->setSpacing(px(4));
  auto* back = new ui_kit::PosButton({.onPressed = [this] { close(nullptr); },
                                      .icon = ui_kit::Icon::arrowBack,
                                      .color = ui_kit::PosModalTones::none(),
                                      .foregroundColor = ink,
                                      .height = static_cast<qreal>(px(48))});
  back->setObjectName(QStringLiteral("barcode-scan-back"));
  barRow->addWidget(back);
  m_title = whiteLabel(QStringLiteral("barcode-scan-title"), ink);
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(px(18));
  titleFont.setWeight(QFont::DemiBold);
  m_title->setFont(titleFont);
  barRow->addWidget(m_title, 1);
  auto* torch = new TorchButton(px(48), ink);
  connect(torch, &QAbstractButton::clicked, this, [this] { toggleTorch(); });
  barRow->addWidget(torch);
  page->addWidget(bar);

  m_picture = new Picture;
  page->addWidget(m_picture, 1);
  m_frame = new AimingFrame;
  // The frame, the hint and the error are children of the picture, so they lie on top of it and
  // their positions are relative to it.
  m_frame->setParent(m_picture);
  m_hint = whiteLabel(QStringLiteral("barcode-scan-hint"), ui_kit::ScanTones::hint(), m_picture);
  m_hint->setAlignment(Qt::AlignCenter);
  m_hint->setWordWrap(true);
  m_error = whiteLabel(QStringLiteral("barcode-scan-error"), ink, m_picture);
  m_error->setAlignment(Qt::AlignCenter);
  m_error->setWordWrap(true);
  m_error->hide();

  // The texts are set before placeOverlay() because their length decides how many lines the hint
  // and the error need.
  m_consumer.render([this, torch] {
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    m_title->setText(l10n.text(kTitle));
    m_hint->setText(l10n.text(kHint));
    m_error->setText(l10n.text(kNoCamera));
    torch->setToolTip(l10n.text(kTorch));
    placeOverlay();
  });

  // The provider yields a factory, and calling it gives this page its source. It is started last
  // because its callbacks use the picture and the labels built above.
  m_source = m_consumer.read(productCodeFrameSourceProvider)();
  m_source->start([this](const QImage& frame) { m_picture->show(frame); },
                  [this](const std::vector<ScannedCode>& codes) { _onDetect(codes); },
                  [this] { showFailure(); });
}

BarcodeScanScreen::~BarcodeScanScreen() {
  // Covers a page destroyed without close(). After a normal close this is a second call, so
  // release() has to tolerate being repeated.
  m_source->release();
}

QSize BarcodeScanScreen::frameSize(const QWidget* context) {
  if (screenIsPhone(context)) return kPhoneFrame;
  return {qRound(scaledSize(context, kFrameWidth)), qRound(scaledSize(context, kFrameHeight))};
}

void BarcodeScanScreen::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), ui_kit::ScanTones::page());
}

void BarcodeScanScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Qt lets the layout handle a resize before this handler runs, so m_picture already has its new
  // size.
  placeOverlay();
}

void BarcodeScanScreen::placeOverlay() {
  const QRect area = m_picture->rect();
  QRect frame(QPoint(0, 0), frameSize(this));
  frame.moveCenter(area.center());
  m_frame->setGeometry(frame);
  m_frame->setVisible(!m_failed);

  QFont hintFont = m_hint->font();
  hintFont.setPixelSize(qRound(scaledSize(this, kHintSize)));
  m_hint->setFont(hintFont);
  const int side = qRound(scaledSize(this, kHintSide));
  // In an area narrower than both margins the width stops at 0 instead of turning negative.
  const int width = qMax(0, area.width() - 2 * side);
  const int height = m_hint->heightForWidth(width);
  // The hint is anchored at its bottom, so extra lines grow upwards. Unscaled, in an area 600 high
  // with a hint of 40, the top is 600 - 32 - 40 = 528.
  m_hint->setGeometry(side, area.height() - qRound(scaledSize(this, kHintBottom)) - height, width,
                      height);
  m_hint->setVisible(!m_failed);

  QFont errorFont = m_error->font();
  errorFont.setPixelSize(qRound(scaledSize(this, kHintSize)));
  m_error->setFont(errorFont);
  const int errorHeight = m_error->heightForWidth(width);
  m_error->setGeometry(side, (area.height() - errorHeight) / 2, width, errorHeight);
}

void BarcodeScanScreen::_onDetect(const std::vector<ScannedCode>& codes) {
  // The source can report again before the page is gone; the flag lets only the first code close
  // it.
  if (m_handled) return;
  for (const ScannedCode& code : codes) {
    // A code without text is passed over and does not set the flag, so the scan goes on.
    if (!code.rawText || code.rawText->empty()) continue;
    m_handled = true;
    const QString text = QString::fromStdString(*code.rawText);
    // The pointer to a local is fine here because close() copies the text into the result before
    // it returns.
    close(&text);
    return;
  }
}

void BarcodeScanScreen::toggleTorch() {
  if (m_source->hasTorch()) m_source->setTorch(!m_source->torchOn());
}

void BarcodeScanScreen::showFailure() {
  // Set before placeOverlay(), which reads it to hide the frame and the hint, and kept so that a
  // later resize does not bring them back.
  m_failed = true;
  m_error->show();
  placeOverlay();
}

void BarcodeScanScreen::close(const QString* code) {
  // The camera is let go before the page is popped, and also when there is no navigator to pop it
  // from.
  m_source->release();
  Navigator* navigator = Navigator::of(this);
  if (navigator == nullptr) return;
  // A null code gives an empty result, which is how the caller tells going back from a scan.
  navigator->pop(code ? RouteResult(QVariant(*code)) : RouteResult());
}

}  // namespace cashier

#include "moc_barcode_scan_screen.cpp"
