/*
 * Shows the camera's pictures and looks for codes in them. start() builds the capture chain, and
 * its sink hands each frame to onVideoFrame(), which passes it on for display and now and then
 * gives one to a pool thread to read. The codes come back to the application's thread through a
 * queued call. The handlers live in a shared struct that a read holds only weakly, so release() is
 * enough to silence it.
 */
#include "cashier/features/discovery/data/camera_qr_frame_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThreadPool>
#include <QVideoFrame>
#include <QVideoSink>
#include <utility>

#include "cashier/core/async/pool_job.h"
#include "cashier/features/discovery/data/qr_code_reader.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.qr_scan");
}

// Pictures are read at most this often.
constexpr qint64 kReadEveryMs = 250;

}  // namespace

// Shared with the reads in flight, which may end after the source is gone.
struct CameraQrFrameSource::Handlers {
  FrameHandler onFrame;
  DetectHandler onDetect;
  FailHandler onFail;
  bool reading = false;
  // Not valid until the first read, so the first picture is read without waiting.
  QElapsedTimer sinceRead;
};

CameraQrFrameSource::CameraQrFrameSource(CodeKinds kinds) : m_kinds(kinds) {}

CameraQrFrameSource::~CameraQrFrameSource() {
  release();
}

void CameraQrFrameSource::start(FrameHandler onFrame, DetectHandler onDetect, FailHandler onFail) {
  // Makes a second start() possible: the old camera is let go and reads begun for the old handlers
  // report nothing.
  release();
  m_handlers = std::make_shared<Handlers>();
  m_handlers->onFrame = std::move(onFrame);
  m_handlers->onDetect = std::move(onDetect);
  m_handlers->onFail = std::move(onFail);

  // A camera on the back is preferred, the default one is the fallback, and a null device means
  // there is none.
  QCameraDevice device = QMediaDevices::defaultVideoInput();
  for (const QCameraDevice& input : QMediaDevices::videoInputs()) {
    if (input.position() == QCameraDevice::BackFace) {
      device = input;
      break;
    }
  }
  if (device.isNull()) {
    logger().warning("no camera found; the scanning page stays dark");
    fail();
    return;
  }
  m_session = std::make_unique<QMediaCaptureSession>();
  m_sink = std::make_unique<QVideoSink>();
  m_camera = std::make_unique<QCamera>(device);
  connect(m_camera.get(), &QCamera::errorOccurred, this,
          [this](QCamera::Error error, const QString& text) {
            if (error == QCamera::NoError) return;
            logger().warning("camera failed: " + text.toStdString());
            fail();
          });
  // Connected before the camera starts, so no early frame or error is missed.
  connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &CameraQrFrameSource::onVideoFrame);
  m_session->setCamera(m_camera.get());
  m_session->setVideoSink(m_sink.get());
  m_camera->start();
}

void CameraQrFrameSource::release() {
  if (m_camera) m_camera->stop();
  // A read still running finds the handlers gone and reports nothing.
  m_handlers.reset();
  m_camera.reset();
  m_sink.reset();
  m_session.reset();
}

void CameraQrFrameSource::fail() {
  if (!m_handlers || !m_handlers->onFail) return;
  // Reported once; the handler may release the source.
  const FailHandler onFail = std::exchange(m_handlers->onFail, nullptr);
  // Called through the local copy, because a release() inside the handler destroys the struct the
  // original was stored in.
  onFail();
}

bool CameraQrFrameSource::hasTorch() const {
  // False until the camera is active, so setTorch() does nothing before that.
  return m_camera && m_camera->isActive() && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool CameraQrFrameSource::torchOn() const {
  return m_camera && m_camera->torchMode() == QCamera::TorchOn;
}

void CameraQrFrameSource::setTorch(bool on) {
  if (!hasTorch()) return;
  m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void CameraQrFrameSource::onVideoFrame(const QVideoFrame& frame) {
  if (!m_handlers) return;
  const QImage image = frame.toImage();
  if (image.isNull()) return;
  m_handlers->onFrame(image);
  // Frames that come too early or during a read are shown but not kept for later. With a frame
  // every 33 ms about one in eight is read; a read of 400 ms delays the next one until it is done.
  if (m_handlers->reading ||
      (m_handlers->sinceRead.isValid() && m_handlers->sinceRead.elapsed() < kReadEveryMs)) {
    return;
  }
  m_handlers->reading = true;
  // Restarted when a read begins, so the 250 ms run from start to start.
  m_handlers->sinceRead.start();
  std::weak_ptr<Handlers> handlers = m_handlers;
  // The job gets copies of the picture and the kinds and never uses the source itself, which may
  // be gone by then.
  startOnPool(*QThreadPool::globalInstance(), [image, handlers, kinds = m_kinds] {
    auto codes = readCodes(image, kinds);
    // Queued to the application object, so the handlers are touched on its thread and not on the
    // pool's.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handlers, codes = std::move(codes)] {
          const auto alive = handlers.lock();
          if (!alive) return;
          // Cleared even when no code was found, or no further picture would be read.
          alive->reading = false;
          if (!codes.empty()) alive->onDetect(codes);
        },
        Qt::QueuedConnection);
  });
}

std::shared_ptr<QrFrameSource> makeCameraQrFrameSource(CodeKinds kinds) {
  return std::make_shared<CameraQrFrameSource>(kinds);
}

}  // namespace cashier

#include "moc_camera_qr_frame_source.cpp"
