#include "cashier/features/discovery/data/camera_qr_frame_source.h"

#include <QCamera>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThreadPool>
#include <QVideoFrame>
#include <QVideoSink>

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
  bool reading = false;
  QElapsedTimer sinceRead;
};

CameraQrFrameSource::CameraQrFrameSource(CodeKinds kinds) : m_kinds(kinds) {}

CameraQrFrameSource::~CameraQrFrameSource() {
  release();
}

void CameraQrFrameSource::start(FrameHandler onFrame, DetectHandler onDetect) {
  release();
  m_handlers = std::make_shared<Handlers>();
  m_handlers->onFrame = std::move(onFrame);
  m_handlers->onDetect = std::move(onDetect);

  const auto device = QMediaDevices::defaultVideoInput();
  if (device.isNull()) {
    logger().warning("no camera found; the QR page stays dark");
    return;
  }
  m_session = std::make_unique<QMediaCaptureSession>();
  m_sink = std::make_unique<QVideoSink>();
  m_camera = std::make_unique<QCamera>(device);
  connect(m_camera.get(), &QCamera::errorOccurred, this, [](QCamera::Error, const QString& text) {
    logger().warning("camera failed: " + text.toStdString());
  });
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

void CameraQrFrameSource::onVideoFrame(const QVideoFrame& frame) {
  if (!m_handlers) return;
  const QImage image = frame.toImage();
  if (image.isNull()) return;
  m_handlers->onFrame(image);
  if (m_handlers->reading ||
      (m_handlers->sinceRead.isValid() && m_handlers->sinceRead.elapsed() < kReadEveryMs)) {
    return;
  }
  m_handlers->reading = true;
  m_handlers->sinceRead.start();
  std::weak_ptr<Handlers> handlers = m_handlers;
  startOnPool(*QThreadPool::globalInstance(), [image, handlers, kinds = m_kinds] {
    auto codes = readCodes(image, kinds);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handlers, codes = std::move(codes)] {
          const auto alive = handlers.lock();
          if (!alive) return;
          alive->reading = false;
          if (!codes.empty()) alive->onDetect(codes);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace cashier

#include "moc_camera_qr_frame_source.cpp"
