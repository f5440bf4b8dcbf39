#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QSize>
#include <QWidget>

#include "cashier/features/discovery/data/qr_frame_source.h"

class QLabel;

namespace cashier {

class Consumer;

/// The camera page of the terminal: it closes with the first code read (as
/// text, blanks kept: the caller trims), or with nothing when the cashier
/// goes back. The camera is the product-code frame source, let go when the
/// page closes.
///
/// Keys: "barcode-scan-screen", "barcode-scan-back", "barcode-scan-title",
/// "barcode-scan-torch", "barcode-scan-picture", "barcode-scan-frame",
/// "barcode-scan-hint", "barcode-scan-error".
class BarcodeScanScreen : public QWidget {
  Q_OBJECT

 public:
  explicit BarcodeScanScreen(Consumer& consumer, QWidget* parent = nullptr);
  ~BarcodeScanScreen() override;

  /// The aiming frame's size: fixed on a phone, scaled elsewhere.
  [[nodiscard]] static QSize frameSize(const QWidget* context);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Picture;

  void _onDetect(const std::vector<ScannedCode>& codes);
  void close(const QString* code);
  void toggleTorch();
  void showFailure();
  void placeOverlay();

  Consumer& m_consumer;
  std::shared_ptr<QrFrameSource> m_source;
  bool m_handled = false;
  bool m_failed = false;
  QLabel* m_title;
  Picture* m_picture;
  QWidget* m_frame;
  QLabel* m_hint;
  QLabel* m_error;
};

}  // namespace cashier
