#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cashier {

/// The sounds the till ships, by the names its resources serve them under.
inline constexpr std::string_view kQueueChimeAsset = "audio/queue_chime.wav";
inline constexpr std::string_view kNumberWordsAsset = "audio/numbers.mp3";

/// A player of the till's own audio assets. Every call returns at once and
/// the sound goes on in the background; a call may throw when the platform
/// refuses it. After `release` the player does nothing.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  virtual void stop() = 0;
  /// Plays `asset` from its start.
  virtual void play(std::string_view asset) = 0;
  virtual void setSource(std::string_view asset) = 0;
  /// 0.0 (silent) to 1.0.
  virtual void setVolume(double volume) = 0;
  virtual void seek(std::chrono::milliseconds position) = 0;
  /// Goes on from the position, after a seek has taken effect.
  virtual void resume() = 0;
  virtual void pause() = 0;
  virtual void release() = 0;
};

/// Makes one player each time it is called.
using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

}  // namespace cashier
