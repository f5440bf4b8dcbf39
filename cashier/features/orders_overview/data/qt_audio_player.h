#pragma once

#include <memory>
#include <optional>

#include "cashier/features/orders_overview/data/audio_player.h"

class QMediaPlayer;
class QAudioOutput;

namespace cashier {

/// The till's player on Qt Multimedia, reading the assets from the
/// application's resources. A seek asked for while the source still loads
/// waits for it, and so does the resume after it.
class QtAudioPlayer final : public AudioPlayer {
 public:
  QtAudioPlayer();
  ~QtAudioPlayer() override;
  QtAudioPlayer(const QtAudioPlayer&) = delete;
  QtAudioPlayer& operator=(const QtAudioPlayer&) = delete;

  void stop() override;
  void play(std::string_view asset) override;
  void setSource(std::string_view asset) override;
  void setVolume(double volume) override;
  void seek(std::chrono::milliseconds position) override;
  void resume() override;
  void pause() override;
  void release() override;

  /// Whether the player still holds its platform objects.
  [[nodiscard]] bool holdsPlayer() const { return m_player != nullptr; }

 private:
  void onLoaded();

  std::unique_ptr<QAudioOutput> m_output;
  std::unique_ptr<QMediaPlayer> m_player;
  std::optional<std::chrono::milliseconds> m_pendingSeek;
  bool m_resumeWhenLoaded = false;
};

/// A player on Qt Multimedia; the till's executable makes its own, which opens
/// the multimedia code only when the first sound is asked for.
[[nodiscard]] std::unique_ptr<AudioPlayer> makeQtAudioPlayer();

}  // namespace cashier
