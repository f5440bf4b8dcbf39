// The till's own makers of the camera source and the sound player: they open
// the media module at the first ask instead of the executable needing Qt
// Multimedia and the code reader at every start. Tests, which link the
// features' libraries without this file, get the libraries' makers.
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "cashier/app/link/lazy_library.h"
#include "cashier/app/link/media_module.h"
#include "cashier/features/discovery/data/camera_qr_frame_source.h"
#include "cashier/features/orders_overview/data/qt_audio_player.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.media");
}

const std::string& modulePath() {
  static const std::string path = [] {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / media_module::kFileName).string();
  }();
  return path;
}

template <typename Maker>
Maker maker(const char* name) {
  return reinterpret_cast<Maker>(lazy_link::symbol(modulePath().c_str(), name));
}

// Without the module the camera cannot start, and says so as a missing
// camera would.
class UnavailableCamera final : public QrFrameSource {
 public:
  void start(FrameHandler, DetectHandler, FailHandler onFail) override {
    if (onFail) onFail();
  }
  void release() override {}
  [[nodiscard]] bool hasTorch() const override { return false; }
  [[nodiscard]] bool torchOn() const override { return false; }
  void setTorch(bool) override {}
};

// Without the module every sound is refused, as the platform may refuse one.
class UnavailablePlayer final : public AudioPlayer {
 public:
  explicit UnavailablePlayer(std::string reason) : m_reason(std::move(reason)) {}
  void stop() override {}
  void play(std::string_view) override { refuse(); }
  void setSource(std::string_view) override { refuse(); }
  void setVolume(double) override {}
  void seek(std::chrono::milliseconds) override {}
  void resume() override { refuse(); }
  void pause() override {}
  void release() override {}

 private:
  void refuse() const { throw std::runtime_error(m_reason); }
  std::string m_reason;
};

}  // namespace

std::shared_ptr<QrFrameSource> makeCameraQrFrameSource(CodeKinds kinds) {
  try {
    static const auto make = maker<media_module::CameraSourceMaker>(media_module::kCameraSource);
    return std::shared_ptr<QrFrameSource>(make(static_cast<int>(kinds)));
  } catch (const std::exception& error) {
    logger().severe(std::string("camera unavailable: ") + error.what(), error.what());
    return std::make_shared<UnavailableCamera>();
  }
}

std::unique_ptr<AudioPlayer> makeQtAudioPlayer() {
  try {
    static const auto make = maker<media_module::AudioPlayerMaker>(media_module::kAudioPlayer);
    return std::unique_ptr<AudioPlayer>(make());
  } catch (const std::exception& error) {
    logger().severe(std::string("sound unavailable: ") + error.what(), error.what());
    return std::make_unique<UnavailablePlayer>(error.what());
  }
}

}  // namespace cashier
