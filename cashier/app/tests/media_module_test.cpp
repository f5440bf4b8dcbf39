// The till's makers of the camera source and the sound player open the media
// module beside the executable; this program links them as the till does.
#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include <QThreadPool>

#include <gtest/gtest.h>

#include "cashier/app/link/media_module.h"
#include "cashier/core/async/pool_job.h"
#include "cashier/features/discovery/data/camera_qr_frame_source.h"
#include "cashier/features/orders_overview/data/qt_audio_player.h"

namespace cashier {
namespace {

TEST(MediaModule, WithoutItTheCameraFailsToStartAndEverySoundIsRefused) {
  // No module stands beside this program.
  const auto camera = makeCameraQrFrameSource(CodeKinds::qr);
  ASSERT_NE(camera, nullptr);
  int failures = 0;
  camera->start([](const QImage&) { ADD_FAILURE() << "a picture from no camera"; },
                [](const std::vector<ScannedCode>&) { ADD_FAILURE() << "a code from no camera"; },
                [&failures] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(camera->hasTorch());

  const auto player = makeQtAudioPlayer();
  ASSERT_NE(player, nullptr);
  try {
    player->play(kQueueChimeAsset);
    ADD_FAILURE() << "a sound played without the module";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(media_module::kFileName), std::string::npos)
        << error.what();
  }
}

TEST(MediaModule, OpensInAProgramLinkedAsTheTillAndMakesTheRealObjects) {
  // What the module takes from the program: the log (linked for the makers
  // above) and the worker pool's job, which the till links for its own use
  // and this program for the one below.
  QThreadPool pool;
  std::atomic<bool> ran = false;
  startOnPool(pool, [&ran] { ran = true; });
  pool.waitForDone();
  ASSERT_TRUE(ran);
  void* module = dlopen(CASHIER_MEDIA_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  const auto makeCamera =
      reinterpret_cast<media_module::CameraSourceMaker>(dlsym(module, media_module::kCameraSource));
  const auto makePlayer =
      reinterpret_cast<media_module::AudioPlayerMaker>(dlsym(module, media_module::kAudioPlayer));
  ASSERT_NE(makeCamera, nullptr);
  ASSERT_NE(makePlayer, nullptr);

  const std::unique_ptr<QrFrameSource> camera(
      makeCamera(static_cast<int>(CodeKinds::productCodes)));
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->torchOn());
  camera->release();
  const std::unique_ptr<AudioPlayer> player(makePlayer());
  ASSERT_NE(player, nullptr);
  player->setVolume(0.5);
  player->release();
}

}  // namespace
}  // namespace cashier
