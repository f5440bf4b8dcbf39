#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "cashier/features/discovery/data/qr_frame_source.h"

class QLabel;

namespace cashier {

class Consumer;

/// The camera page of the setup screen: the picture with a frame to aim
/// with, closing with the first server read from a QR code (or with nothing
/// when the user goes back). The camera is let go when the page closes.
///
/// Keys: "qr-scan-back", "qr-scan-picture", "qr-scan-frame", "qr-scan-hint".
class QrScanScreen : public QWidget {
  Q_OBJECT

 public:
  explicit QrScanScreen(Consumer& consumer, QWidget* parent = nullptr);
  ~QrScanScreen() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Picture;

  void _onDetect(const std::vector<ScannedCode>& codes);
  void close(const QVariant* server);
  void placeOverlay();

  Consumer& m_consumer;
  std::shared_ptr<QrFrameSource> m_source;
  bool m_taken = false;
  QLabel* m_title;
  Picture* m_picture;
  QWidget* m_frame;
  QLabel* m_hint;
};

}  // namespace cashier
