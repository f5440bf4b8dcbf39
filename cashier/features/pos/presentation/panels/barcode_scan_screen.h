#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "cashier/features/discovery/data/qr_frame_source.h"

namespace cashier {

class Consumer;

/// The camera page of the terminal: it closes with the first code read (as
/// text), or with nothing when the cashier goes back. The camera is the
/// setup screen's frame source, let go when the page closes.
///
/// Keys: "barcode-scan-screen", "barcode-scan-back".
class BarcodeScanScreen : public QWidget {
  Q_OBJECT

 public:
  explicit BarcodeScanScreen(Consumer& consumer, QWidget* parent = nullptr);
  ~BarcodeScanScreen() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onDetect(const std::vector<ScannedCode>& codes);
  void close(const QString* code);

  std::shared_ptr<QrFrameSource> m_source;
  QImage m_frame;
  bool m_taken = false;
};

}  // namespace cashier
