#pragma once

#include <vector>

#include <QImage>

#include "cashier/features/discovery/data/qr_code_reader.h"
#include "cashier/features/discovery/data/qr_frame_source.h"

namespace test_support {

/// A camera fed by the test: each picture it is shown is reported, and so
/// are the codes of its kinds that the till's reader finds in it.
///
///     source->show(qrCodeImage(payload));   // the page sees the picture and the code
class FakeQrFrameSource : public cashier::QrFrameSource {
 public:
  explicit FakeQrFrameSource(cashier::CodeKinds kinds = cashier::CodeKinds::qr) : m_kinds(kinds) {}

  void start(FrameHandler onFrame, DetectHandler onDetect, FailHandler onFail) override;
  void release() override;
  [[nodiscard]] bool hasTorch() const override;
  [[nodiscard]] bool torchOn() const override { return m_torchOn; }
  void setTorch(bool on) override;

  /// Reports `picture`, then the codes read in it (when there are any).
  void show(const QImage& picture);
  /// Reports one detection of exactly these codes.
  void detect(const std::vector<cashier::ScannedCode>& codes);
  /// Reports these detections one after the other, all of them, as a camera
  /// does whose detections were already on their way when the first was
  /// acted on.
  void detectInFlight(const std::vector<std::vector<cashier::ScannedCode>>& detections);

  /// The next start fails, as a machine without a camera does.
  void failToStart() { m_failsToStart = true; }
  /// Whether the camera, once running, has a torch (it has by default).
  void withTorch(bool present) { m_torchPresent = present; }

  [[nodiscard]] bool started() const { return m_started; }
  [[nodiscard]] bool released() const { return m_released; }
  /// How often the torch was switched.
  [[nodiscard]] int torchSwitches() const { return m_torchSwitches; }

 private:
  cashier::CodeKinds m_kinds;
  FrameHandler m_onFrame;
  DetectHandler m_onDetect;
  bool m_started = false;
  bool m_running = false;
  bool m_released = false;
  bool m_failsToStart = false;
  bool m_torchPresent = true;
  bool m_torchOn = false;
  int m_torchSwitches = 0;
};

}  // namespace test_support
