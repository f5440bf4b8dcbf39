#pragma once

#include <memory>

#include <QObject>

#include "cashier/features/discovery/data/qr_code_reader.h"
#include "cashier/features/discovery/data/qr_frame_source.h"

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace cashier {

/// The machine's back camera (its default one when none faces back) through
/// Qt Multimedia. Every picture is shown; a few times a second the newest one
/// is read for its codes on a worker thread, never more than one at a time.
class CameraQrFrameSource final : public QObject, public QrFrameSource {
  Q_OBJECT

 public:
  explicit CameraQrFrameSource(CodeKinds kinds = CodeKinds::qr);
  ~CameraQrFrameSource() override;

  void start(FrameHandler onFrame, DetectHandler onDetect, FailHandler onFail) override;
  void release() override;
  [[nodiscard]] bool hasTorch() const override;
  [[nodiscard]] bool torchOn() const override;
  void setTorch(bool on) override;

 private:
  struct Handlers;

  void onVideoFrame(const QVideoFrame& frame);
  void fail();

  std::shared_ptr<Handlers> m_handlers;
  CodeKinds m_kinds;
  std::unique_ptr<QMediaCaptureSession> m_session;
  std::unique_ptr<QVideoSink> m_sink;
  std::unique_ptr<QCamera> m_camera;
};

/// A camera source for the scanning pages; the till's executable makes its
/// own, which opens the camera's code only when a page first asks for it.
[[nodiscard]] std::shared_ptr<QrFrameSource> makeCameraQrFrameSource(CodeKinds kinds);

}  // namespace cashier
