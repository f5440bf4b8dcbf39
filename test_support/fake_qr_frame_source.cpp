/*
 * Stands in for a camera by passing pictures and codes straight to the handlers given to start. A
 * picture goes to the frame handler first, then through the reader, and the codes found go to the
 * detect handler. Release drops both handlers, so later pictures reach nobody.
 */
#include "test_support/fake_qr_frame_source.h"

namespace test_support {

void FakeQrFrameSource::start(FrameHandler onFrame, DetectHandler onDetect, FailHandler onFail) {
  m_started = true;
  if (m_failsToStart) {
    if (onFail) onFail();
    return;
  }
  m_onFrame = std::move(onFrame);
  m_onDetect = std::move(onDetect);
  m_running = true;
}

void FakeQrFrameSource::release() {
  m_onFrame = nullptr;
  m_onDetect = nullptr;
  m_running = false;
  m_torchOn = false;
  m_released = true;
}

bool FakeQrFrameSource::hasTorch() const {
  return m_running && m_torchPresent;
}

void FakeQrFrameSource::setTorch(bool on) {
  if (!hasTorch() || on == m_torchOn) return;
  m_torchOn = on;
  ++m_torchSwitches;
}

void FakeQrFrameSource::show(const QImage& picture) {
  if (m_onFrame) m_onFrame(picture);
  const auto codes = cashier::readCodes(picture, m_kinds);
  if (!codes.empty()) detect(codes);
}

void FakeQrFrameSource::detect(const std::vector<cashier::ScannedCode>& codes) {
  // A handler may release the source while it runs.
  if (const auto handler = m_onDetect) handler(codes);
}

void FakeQrFrameSource::detectInFlight(
    const std::vector<std::vector<cashier::ScannedCode>>& detections) {
  // One copy serves the whole batch, so the remaining detections still arrive after a handler has
  // released the source.
  const auto handler = m_onDetect;
  if (!handler) return;
  for (const auto& codes : detections) handler(codes);
}

}  // namespace test_support
