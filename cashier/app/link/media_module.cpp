// The module's makers (see media_module.h).
#include "cashier/app/link/media_module.h"

#include <type_traits>

#include "cashier/features/discovery/data/camera_qr_frame_source.h"
#include "cashier/features/orders_overview/data/qt_audio_player.h"

// C linkage keeps the exported name unmangled, so a lookup by the text in kCameraSource finds it.
// `kinds` is a CodeKinds value carried as an int.
extern "C" __attribute__((visibility("default"))) cashier::QrFrameSource*
cashier_media_camera_source(int kinds) {
  return new cashier::CameraQrFrameSource(static_cast<cashier::CodeKinds>(kinds));
}

extern "C" __attribute__((visibility("default"))) cashier::AudioPlayer*
cashier_media_audio_player() {
  return new cashier::QtAudioPlayer();
}

// The lookup casts an untyped pointer, so a wrong signature would go unnoticed there; here it
// stops the build.
static_assert(std::is_same_v<decltype(&cashier_media_camera_source),
                             cashier::media_module::CameraSourceMaker>);
static_assert(
    std::is_same_v<decltype(&cashier_media_audio_player), cashier::media_module::AudioPlayerMaker>);
