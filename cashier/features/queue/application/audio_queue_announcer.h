#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/async/shared_future.h"
#include "cashier/features/orders_overview/data/audio_player.h"
#include "cashier/features/queue/application/queue_audio_controller.h"

namespace cashier {

class TimerFactory;

/// Speaks a ticket as a chime, its number in Uzbek and the word for "ready",
/// cut from the recorded number words. Announcements run one after another;
/// `stop` cuts the running one at its next step and drops the queued ones.
class AudioQueueAnnouncer final : public QueueAnnouncer {
 public:
  /// How long the chime rings before the number is spoken.
  static constexpr std::chrono::milliseconds kChimeLead{500};

  /// Makes the voice player, then the chime player.
  AudioQueueAnnouncer(const AudioPlayerFactory& makePlayer, std::shared_ptr<TimerFactory> timers);

  QCoro::Task<> announce(std::string ticket) override;
  QCoro::Task<> stop() override;
  QCoro::Task<> dispose() override;

 private:
  struct State {
    std::unique_ptr<AudioPlayer> voice;
    std::unique_ptr<AudioPlayer> chime;
    std::shared_ptr<TimerFactory> timers;
    SharedFuture<bool> tail;
    int64_t generation = 0;
    bool disposed = false;
  };

  // The coroutines own the state, not the announcer, which its provider may
  // drop while one of them waits.
  static QCoro::Task<bool> after(SharedFuture<bool> previous, std::shared_ptr<State> state,
                                 std::string ticket, std::vector<std::string> keys,
                                 int64_t generation);
  static QCoro::Task<> play(std::shared_ptr<State> state, std::vector<std::string> keys,
                            int64_t generation);
  static QCoro::Task<> playChime(std::shared_ptr<State> state);

  std::shared_ptr<State> m_state;
};

}  // namespace cashier
