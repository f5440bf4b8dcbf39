/*
 * Speaks queue tickets by playing a chime and then cutting number words out of a single recording
 * with seek, resume, a timed wait and pause. Each announcement is chained behind the shared tail
 * future, so they run in order. A stop raises the generation and a dispose sets a flag, and
 * running coroutines compare both after their waits to learn that they are cancelled.
 */
#include "cashier/features/queue/application/audio_queue_announcer.h"

#include <cmath>
#include <exception>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "core/constants/number_audio_segments.h"
#include "core/constants/speech_clip_keys.h"
#include "core/utils/logger.h"
#include "core/utils/ticket_speech.h"

namespace cashier {

namespace {

const core::Logger& audioLogger() {
  return core::Logger::get("cashier.queue.audio");
}

// An already finished step, so that the first announcement in a chain has something to wait for.
QCoro::Task<bool> done() {
  co_return true;
}

// Rounds to the nearest millisecond instead of cutting off: 0.0306 s becomes 31 ms, not 30.
std::chrono::milliseconds roundedMs(double seconds) {
  return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

}  // namespace

AudioQueueAnnouncer::AudioQueueAnnouncer(const AudioPlayerFactory& makePlayer,
                                         std::shared_ptr<TimerFactory> timers) {
  auto voice = makePlayer();
  auto chime = makePlayer();
  m_state = std::make_shared<State>(State{.voice = std::move(voice),
                                          .chime = std::move(chime),
                                          .timers = std::move(timers),
                                          .tail = SharedFuture<bool>(done())});
}

QCoro::Task<> AudioQueueAnnouncer::announce(std::string ticket) {
  const auto state = m_state;
  if (state->disposed) co_return;
  const auto number = core::queueTicketSpeechNumber(ticket);
  if (!number) {
    audioLogger().info("talon \"" + ticket + "\" o'qilmaydi — e'lon o'tkazib yuborildi");
    co_return;
  }
  auto keys = core::uzbekNumberSpeechParts(*number);
  keys.emplace_back(core::kSpeechClipReady);
  // The generation is taken now, when the ticket is queued, so a stop that comes while it waits
  // its turn cancels it too. The step must also receive the old tail before the new one replaces
  // it, or it would wait for itself.
  auto step = after(state->tail, state, ticket, std::move(keys), state->generation);
  SharedFuture<bool> tail(std::move(step));
  // Stored before the wait below, so a ticket announced meanwhile lines up behind this one.
  state->tail = tail;
  co_await tail.get();
}

QCoro::Task<bool> AudioQueueAnnouncer::after(SharedFuture<bool> previous,
                                             std::shared_ptr<State> state, std::string ticket,
                                             std::vector<std::string> keys, int64_t generation) {
  co_await previous.get();  // never fails: each step catches its own errors
  try {
    auto playing = play(state, std::move(keys), generation);
    co_await std::move(playing);
  } catch (...) {
    // An exception carries no trace of its own here: the frame is the
    // announcement that broke.
    audioLogger().log(core::LogLevel::warning, "navbat e'loni uzildi",
                      describeError(std::current_exception()),
                      "AudioQueueAnnouncer::announce(\"" + ticket + "\")");
  }
  // Reached after an error as well, so one broken announcement does not hold up those behind it.
  co_return true;
}

QCoro::Task<> AudioQueueAnnouncer::play(std::shared_ptr<State> state, std::vector<std::string> keys,
                                        int64_t generation) {
  const auto cancelled = [&] { return state->disposed || state->generation != generation; };
  if (cancelled()) co_return;
  auto chime = playChime(state);
  co_await std::move(chime);
  if (cancelled()) co_return;
  state->voice->setSource(kNumberWordsAsset);
  state->voice->setVolume(1.0);
  for (const auto& key : keys) {
    if (cancelled()) co_return;
    const auto segment = core::numberAudioSegmentOf(key);
    if (!segment) {
      audioLogger().warning("\"" + key + "\" uchun audio segment yo'q");
      // A word without a recording is left out and the rest of the number is still spoken.
      continue;
    }
    state->voice->seek(roundedMs(segment->start));
    state->voice->resume();
    // The timer decides where a word ends: a segment from 1.2 s to 1.85 s is sought at 1200 ms and
    // paused after 650 ms. Without the pause the recording would run on into its next word.
    auto clip = sleepFor(*state->timers, roundedMs(segment->end - segment->start));
    co_await std::move(clip);
    // A silenced announcement leaves the player alone: a newer one may be
    // speaking on it by now.
    if (cancelled()) co_return;
    state->voice->pause();
  }
}

// A chime that fails is only logged and cuts its lead short, and the number is spoken all the
// same.
QCoro::Task<> AudioQueueAnnouncer::playChime(std::shared_ptr<State> state) {
  try {
    state->chime->stop();
    state->chime->play(kQueueChimeAsset);
    auto lead = sleepFor(*state->timers, kChimeLead);
    co_await std::move(lead);
  } catch (...) {
    audioLogger().info("signal chalinmadi: " + describeError(std::current_exception()));
  }
}

QCoro::Task<> AudioQueueAnnouncer::stop() {
  const auto state = m_state;
  ++state->generation;
  // The cut announcement may still be sleeping, and a fresh tail lets the next ticket start
  // without waiting for it.
  state->tail = SharedFuture<bool>(done());
  if (state->disposed) co_return;
  // The chime is stopped even when the voice refused.
  for (AudioPlayer* player : {state->voice.get(), state->chime.get()}) {
    try {
      player->stop();
    } catch (...) {
      audioLogger().info("ovozni to'xtatib bo'lmadi: " + describeError(std::current_exception()));
    }
  }
}

QCoro::Task<> AudioQueueAnnouncer::dispose() {
  const auto state = m_state;
  if (state->disposed) co_return;
  // Set before the players are released, so a coroutine that wakes later returns without touching
  // them.
  state->disposed = true;
  state->voice->release();
  state->chime->release();
  co_return;
}

}  // namespace cashier
