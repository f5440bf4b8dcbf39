#include "cashier/features/pos/presentation/panels/barcode_scan_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "ui_kit/pos_button.h"

namespace cashier {

BarcodeScanScreen::BarcodeScanScreen(Consumer& consumer, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("barcode-scan-screen"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout;
  auto* back = new ui_kit::PosButton({.onPressed = [this] { close(nullptr); },
                                      .icon = ui_kit::Icon::arrowBack,
                                      .color = QColor(Qt::transparent),
                                      .foregroundColor = QColor(Qt::white),
                                      .height = 48});
  back->setObjectName(QStringLiteral("barcode-scan-back"));
  bar->addWidget(back);
  bar->addStretch();
  page->addLayout(bar);
  page->addStretch();

  m_source = consumer.read(productCodeFrameSourceProvider)();
  m_source->start(
      [this](const QImage& frame) {
        m_frame = frame;
        update();
      },
      [this](const std::vector<ScannedCode>& codes) { onDetect(codes); });
}

BarcodeScanScreen::~BarcodeScanScreen() {
  m_source->release();
}

void BarcodeScanScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (m_frame.isNull()) return;
  QRect target(QPoint(0, 0), m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding));
  target.moveCenter(rect().center());
  p.drawImage(target, m_frame);
}

void BarcodeScanScreen::onDetect(const std::vector<ScannedCode>& codes) {
  if (m_taken) return;
  for (const ScannedCode& code : codes) {
    if (!code.rawText || QString::fromStdString(*code.rawText).trimmed().isEmpty()) continue;
    m_taken = true;
    const QString text = QString::fromStdString(*code.rawText);
    close(&text);
    return;
  }
}

void BarcodeScanScreen::close(const QString* code) {
  m_source->release();
  Navigator* navigator = Navigator::of(this);
  if (navigator == nullptr) return;
  navigator->pop(code ? RouteResult(QVariant(*code)) : RouteResult());
}

}  // namespace cashier

#include "moc_barcode_scan_screen.cpp"
