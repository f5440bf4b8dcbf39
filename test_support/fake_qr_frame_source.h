#pragma once

#include <vector>

#include <QImage>

#include "cashier/features/discovery/data/qr_frame_source.h"

namespace test_support {

/// A camera fed by the test: each picture it is shown is reported, and so
/// are the QR codes that the till's reader finds in it.
///
///     source->show(qrCodeImage(payload));   // the page sees the picture and the code
class FakeQrFrameSource : public cashier::QrFrameSource {
 public:
  void start(FrameHandler onFrame, DetectHandler onDetect) override;
  void release() override;

  /// Reports `picture`, then the codes read in it (when there are any).
  void show(const QImage& picture);
  /// Reports one detection of exactly these codes.
  void detect(const std::vector<cashier::ScannedCode>& codes);

  [[nodiscard]] bool started() const { return m_started; }
  [[nodiscard]] bool released() const { return m_released; }

 private:
  FrameHandler m_onFrame;
  DetectHandler m_onDetect;
  bool m_started = false;
  bool m_released = false;
};

}  // namespace test_support
