#pragma once

// The camera's code reader and the sound player live in a module of their
// own beside the executable (with Qt Multimedia and the code reader's
// library), opened when a scanning page or the first sound asks for them.

namespace cashier {
class AudioPlayer;
class QrFrameSource;
}  // namespace cashier

namespace cashier::media_module {

// The module's file name, looked for in the executable's folder.
inline constexpr char kFileName[] = "cashier_media.so";
// Its makers, each handing over a new object the caller deletes.
inline constexpr char kCameraSource[] = "cashier_media_camera_source";
inline constexpr char kAudioPlayer[] = "cashier_media_audio_player";
using CameraSourceMaker = QrFrameSource* (*)(int kinds);
using AudioPlayerMaker = AudioPlayer* (*)();

}  // namespace cashier::media_module
