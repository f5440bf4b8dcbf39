#include "test_support/fake_qr_frame_source.h"

#include "cashier/features/discovery/data/qr_code_reader.h"

namespace test_support {

void FakeQrFrameSource::start(FrameHandler onFrame, DetectHandler onDetect) {
  m_onFrame = std::move(onFrame);
  m_onDetect = std::move(onDetect);
  m_started = true;
}

void FakeQrFrameSource::release() {
  m_onFrame = nullptr;
  m_onDetect = nullptr;
  m_released = true;
}

void FakeQrFrameSource::show(const QImage& picture) {
  if (m_onFrame) m_onFrame(picture);
  const auto codes = cashier::readQrCodes(picture);
  if (!codes.empty()) detect(codes);
}

void FakeQrFrameSource::detect(const std::vector<cashier::ScannedCode>& codes) {
  // A handler may release the source while it runs.
  if (const auto handler = m_onDetect) handler(codes);
}

}  // namespace test_support
