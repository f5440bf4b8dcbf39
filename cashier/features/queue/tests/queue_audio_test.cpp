/*
 * Pins down how ready tickets are spoken, first with the announcer over recording players, then
 * with the controller over a recording announcer, and at last with the two joined. Tests move time
 * by advancing fake timers, which share one fake clock with the players, so a trace line carries
 * an exact millisecond. An order list goes into the controller, which picks the tickets that
 * became ready and hands their numbers to the announcer, which plays a chime and then cuts clips
 * out of one numbers file. The first list a controller gets is a baseline, so tests feed it before
 * the orders they expect to hear.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/orders_overview/providers/audio_player_provider.h"
#include "cashier/features/queue/application/audio_queue_announcer.h"
#include "cashier/features/queue/application/queue_audio_controller.h"
#include "cashier/features/queue/providers/queue_announcer_provider.h"
#include "core/constants/number_audio_segments.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/recording_audio_player.h"
#include "test_support/recording_queue_announcer.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Log category the announcer's messages are counted under. The message texts are matched whole, so
// rewording one in the announcer breaks the counts below.
constexpr const char* kAudioLog = "cashier.queue.audio";

// The trace of one announcement of `keys` begun at `at` ms, and the time it ends.
Lines spoken(int64_t& at, const std::vector<std::string>& keys) {
  // `at` is advanced in place, so when the call returns it holds the moment the last clip ends,
  // and a following ticket could be traced from the same variable.
  Lines out{std::to_string(at) + " chime stop",
            std::to_string(at) + " chime play audio/queue_chime.wav"};
  // The voice starts 500 ms after the chime does. An announcement begun at 3533 therefore sets its
  // voice source at 4033.
  at += 500;
  out.push_back(std::to_string(at) + " voice source audio/numbers.mp3");
  out.push_back(std::to_string(at) + " voice volume 1.0");
  for (const auto& key : keys) {
    // The result is dereferenced straight away, so a key has to be one the segment table knows,
    // such as "40", "2" or "ready".
    const auto clip = *core::numberAudioSegmentOf(key);
    out.push_back(std::to_string(at) + " voice seek " +
                  std::to_string(std::llround(clip.start * 1000)));
    out.push_back(std::to_string(at) + " voice resume");
    // Clip bounds are fractions of a second, and a product such as start * 1000 can land just
    // beside a whole number. Rounding keeps the expected millisecond exact where truncating could
    // lose one.
    at += std::llround((clip.end - clip.start) * 1000);
    out.push_back(std::to_string(at) + " voice pause");
  }
  return out;
}

Lines joined(std::vector<Lines> parts) {
  Lines out;
  for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Announcer on fake time with two recorded players. The clock is declared first because the timers
// and the players are both built on it, and the announcer last because it takes both of those.
class AudioAnnouncer : public test_support::FineLogs {
 protected:
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  // These names label the trace lines and are what failOn() takes to choose the player that
  // throws.
  test_support::RecordingAudioPlayers players{clock, {"voice", "chime"}};
  std::shared_ptr<AudioQueueAnnouncer> announcer =
      std::make_shared<AudioQueueAnnouncer>(players.factory(), timers);
};

// The trace is written out rather than built by spoken(), so the clip positions and the chime gap
// are checked against plain numbers. For "15" the voice starts at 500, and clips of 430, 540 and
// 2063 ms end at 930, 1470 and 3533. The chime for "7" starts at that same 3533, which shows the
// tickets are queued with no pause between them.
TEST_F(AudioAnnouncer, SpeaksTheChimeTheNumberAndReadyClipByClipBeforeTheNextTicket) {
  announcer->announce("15");
  announcer->announce("7");
  // Ten seconds is more than the 6786 ms both tickets take, so the trace is complete when it is
  // read.
  timers->advance(10s);
  EXPECT_EQ(players.trace(), (Lines{
                                 "0 chime stop",
                                 "0 chime play audio/queue_chime.wav",
                                 "500 voice source audio/numbers.mp3",
                                 "500 voice volume 1.0",
                                 "500 voice seek 5330",
                                 "500 voice resume",
                                 "930 voice pause",
                                 "930 voice seek 1820",
                                 "930 voice resume",
                                 "1470 voice pause",
                                 "1470 voice seek 27437",
                                 "1470 voice resume",
                                 "3533 voice pause",
                                 "3533 chime stop",
                                 "3533 chime play audio/queue_chime.wav",
                                 "4033 voice source audio/numbers.mp3",
                                 "4033 voice volume 1.0",
                                 "4033 voice seek 3000",
                                 "4033 voice resume",
                                 "4723 voice pause",
                                 "4723 voice seek 27437",
                                 "4723 voice resume",
                                 "6786 voice pause",
                             }));
}

TEST_F(AudioAnnouncer, TicketsThatAreNoPositiveNumberAreSkippedAndBlanksAroundOneAreDropped) {
  for (const char* ticket : {"", "0", "-3", "T-12"}) {
    SCOPED_TRACE(ticket);
    // A skipped ticket gets a future that is ready at once, so a caller waiting on it is not held
    // up.
    auto skipped = announcer->announce(ticket);
    EXPECT_TRUE(skipped.isReady());
    // The message quotes the ticket, so the four cases are counted apart and one log line is
    // expected for each.
    EXPECT_EQ(
        log.count(core::LogLevel::info, kAudioLog,
                  std::string("talon \"") + ticket + "\" o'qilmaydi — e'lon o'tkazib yuborildi"),
        1U);
  }
  EXPECT_TRUE(players.trace().empty());

  announcer->announce(" 42 ");
  timers->advance(10s);
  // The skipped tickets needed no time and the clock has not moved, so speech starts at 0. The
  // number 42 is put together from the clips "40" and "2".
  int64_t at = 0;
  EXPECT_EQ(players.trace(), spoken(at, {"40", "2", "ready"}));
}

TEST_F(AudioAnnouncer, SilencingCutsBothPlayersDropsTheQueueAndNeverTouchesALaterAnnouncement) {
  announcer->announce("1");
  announcer->announce("2");
  announcer->announce("3");
  timers->advance(1000ms);  // within the first ticket's "ready"
  // Drops the calls recorded so far but leaves the clock at 1000, so the next trace starts with
  // the stop itself.
  players.clear();

  announcer->stop();
  EXPECT_EQ(players.trace(), (Lines{"1000 voice stop", "1000 chime stop"}));

  // The next one starts at once; the silenced clip's wait ends in its
  // "ready" and must not pause it.
  announcer->announce("4");
  timers->advance(10s);
  // Stopping takes no time, so ticket 4 starts at the same 1000 ms. Comparing the whole trace also
  // shows that tickets 2 and 3 were dropped, since neither appears in it.
  int64_t at = 1000;
  EXPECT_EQ(players.trace(),
            joined({{"1000 voice stop", "1000 chime stop"}, spoken(at, {"4", "ready"})}));
}

TEST_F(AudioAnnouncer, APlayerErrorCostsOnlyItsStepOrItsAnnouncement) {
  // From here on these two calls throw, and the recorder notes them as "threw" in place of their
  // usual line.
  players.failOn("chime", "play");
  players.failOn("voice", "seek");
  announcer->announce("5");
  announcer->announce("6");
  timers->advance(10s);
  // A refused chime is not waited for; a refused seek ends that announcement only.
  EXPECT_EQ(players.calls(),
            (Lines{"chime stop", "chime play threw", "voice source audio/numbers.mp3",
                   "voice volume 1.0", "voice seek threw", "chime stop", "chime play threw",
                   "voice source audio/numbers.mp3", "voice volume 1.0", "voice seek threw"}));
  EXPECT_EQ(log.count(core::LogLevel::info, kAudioLog, "signal chalinmadi: chime play refused"),
            2U);
  // This has to be an assert: with no such record the loop below would check nothing and still
  // pass.
  ASSERT_EQ(log.count(core::LogLevel::warning, kAudioLog, "navbat e'loni uzildi"), 2U);
  for (const auto& record : log.records()) {
    if (record.message != "navbat e'loni uzildi") continue;
    EXPECT_EQ(record.error, "voice seek refused");
    EXPECT_FALSE(record.stackTrace.empty());
  }

  // The voice is stopped first. Its error has to be caught before the chime's turn, or the chime
  // would be left playing.
  players.failOn("voice", "stop");
  announcer->stop();
  EXPECT_EQ(players.calls().back(), "chime stop");
  EXPECT_EQ(
      log.count(core::LogLevel::info, kAudioLog, "ovozni to'xtatib bo'lmadi: voice stop refused"),
      1U);
}

TEST_F(AudioAnnouncer, DisposingReleasesVoiceThenChimeAndEndsEveryAnnouncement) {
  announcer->announce("9");
  // At 600 ms the chime's 500 ms are over and the voice has begun, so the dispose falls inside an
  // announcement.
  timers->advance(600ms);
  announcer->dispose();
  auto after = announcer->announce("10");
  EXPECT_TRUE(after.isReady());
  // Runs out the waits that were pending at the dispose. The release calls must still be the last
  // two afterwards, so neither an old wait nor ticket 10 may touch a player.
  timers->advance(10s);
  const auto calls = players.calls();
  // Guards the end() - 2 below, which would be out of range on a shorter list.
  ASSERT_GE(calls.size(), 2U);
  EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"voice release", "chime release"}));
}

// The till's one announcer, on the players the container makes, goes with
// the container.
TEST_F(AudioAnnouncer, TheProviderGivesOneAnnouncerWhosePlayersGoWithTheContainer) {
  // A recorder of its own, so its calls come from the container's announcer and not from the one
  // the fixture holds.
  test_support::RecordingAudioPlayers own{clock, {"voice", "chime"}};
  auto container = std::make_unique<ProviderContainer>(std::vector<Override>{
      audioPlayerFactoryProvider.overrideWithValue(own.factory()),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers))});
  const std::shared_ptr<QueueAnnouncer> made = container->read(queueAnnouncerProvider);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(container->read(queueAnnouncerProvider), made);
  auto spoken = made->announce("1");
  timers->advance(10s);
  EXPECT_TRUE(spoken.isReady());
  // `made` still shares ownership of the announcer here. The releases must therefore come from the
  // container disposing it, not from the last reference going away.
  container.reset();
  const auto calls = own.calls();
  ASSERT_GE(calls.size(), 2U);
  EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"voice release", "chime release"}));
}

// The controller over a recording announcer.
class ReadyTickets : public ::testing::Test {
 protected:
  // `minute` sets both the age and the number: 10 gives an order created at 12:10 with number
  // "A-10", which is announced as "10". Expected lines can so be read off the minutes.
  static core::Order order(std::string id, int minute, core::OrderStatus status) {
    core::Order o;
    o.id = id;
    o.orderNumber = "A-" + std::to_string(minute);
    o.createdAt = core::DateTime::local(2025, 3, 5, 12, 0, 0).add(std::chrono::minutes(minute));
    o.status = status;
    return o;
  }
  static core::Order ready(std::string id, int minute) {
    return order(std::move(id), minute, core::OrderStatus::ready);
  }
  static core::Order preparing(std::string id, int minute) {
    return order(std::move(id), minute, core::OrderStatus::preparing);
  }

  std::shared_ptr<test_support::RecordingQueueAnnouncer> recorder =
      std::make_shared<test_support::RecordingQueueAnnouncer>();
  // Counts how often the controller asks for its announcer, to show that it is fetched on first
  // need and then kept.
  int resolved = 0;
  // Declared after the recorder and the counter, so it is destroyed before the members its
  // callback uses.
  QueueAudioController controller{[this] {
                                    ++resolved;
                                    return std::shared_ptr<QueueAnnouncer>(recorder);
                                  },
                                  ReadyTransitionTracker(OrderSetTracker([](const core::Order& o) {
                                    return o.status == core::OrderStatus::ready;
                                  }))};
};

TEST_F(ReadyTickets, SpeaksOnlyOrdersThatBecomeReadyAfterTheFirstListOldestFirst) {
  // "old" is ready in the first list, so it counts as known and is not spoken. With nothing to
  // say, the announcer is not even asked for.
  EXPECT_EQ(controller.onOrders(core::List<core::Order>({ready("old", 1)}), true, true), Lines{});
  EXPECT_EQ(resolved, 0);
  // The list is out of order on purpose: c, a and b come back as 10, 20, 30 by creation time. "p"
  // is older than these but is still preparing.
  const auto three = core::List<core::Order>(
      {ready("old", 1), ready("c", 30), ready("a", 10), ready("b", 20), preparing("p", 5)});
  EXPECT_EQ(controller.onOrders(three, true, true), (Lines{"10", "20", "30"}));
  EXPECT_EQ(recorder->announced, (Lines{"10", "20", "30"}));

  // Back from ready and ready again: said once.
  controller.onOrders(core::List<core::Order>({preparing("a", 10)}), true, true);
  // The list in between had "a" as preparing and lacked "b" and "c" altogether. None is repeated,
  // so leaving the list does not make the tracker forget an order.
  EXPECT_EQ(controller.onOrders(three, true, true), Lines{});
  EXPECT_EQ(resolved, 1);
}

TEST_F(ReadyTickets, OffOrOutsideFastfoodNothingIsSaidThenOrLater) {
  // The flags are audio on, then fastfood. This empty list is the baseline; without it the first
  // case's order would be passed over for being in the first list, whatever its flags.
  controller.onOrders(core::List<core::Order>{}, true, true);
  struct Case {
    const char* name;
    bool audioOn;
    bool fastfood;
  };
  const Case cases[] = {{"audio off", false, true}, {"restaurant or bistro", true, false}};
  int minute = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = core::List<core::Order>({ready(c.name, ++minute)});
    EXPECT_EQ(controller.onOrders(list, c.audioOn, c.fastfood), Lines{});
    // The same order with both flags on stays silent, because the muted call before it already
    // counted it as seen.
    EXPECT_EQ(controller.onOrders(list, true, true), Lines{});
  }
  EXPECT_TRUE(recorder->announced.empty());
  // Nothing resolved yet, so nothing to silence.
  EXPECT_EQ(recorder->stops, 0);

  // First ticket that is really spoken, so from here the controller holds an announcer it can
  // stop.
  EXPECT_EQ(controller.onOrders(core::List<core::Order>({ready("n", 50)}), true, true),
            Lines{"50"});
  // Between them this call and the next silence the announcer once. Turning audio off afterwards
  // adds the second stop.
  controller.onOrders(core::List<core::Order>{}, true, false);
  controller.onAudioEnabledChanged(true);
  EXPECT_EQ(recorder->stops, 1);
  controller.onAudioEnabledChanged(false);
  EXPECT_EQ(recorder->stops, 2);
}

// The controller over the real announcer: audio off in the middle of a ticket
// stops both players at once and drops the queue; the next ticket after audio
// returns is spoken at once.
TEST_F(AudioAnnouncer, AudioOffDuringAnAnnouncementAndBackOn) {
  QueueAudioController controller([this] { return std::shared_ptr<QueueAnnouncer>(announcer); },
                                  ReadyTransitionTracker(OrderSetTracker([](const core::Order& o) {
                                    return o.status == core::OrderStatus::ready;
                                  })));
  const auto readyOrder = [](std::string id, std::string number, int minute) {
    core::Order o;
    o.id = std::move(id);
    o.orderNumber = std::move(number);
    o.createdAt = core::DateTime::local(2025, 3, 5, 12, 0, 0).add(std::chrono::minutes(minute));
    o.status = core::OrderStatus::ready;
    return o;
  };
  // Baseline list, so that "a" and "b" count as newly ready in the next one.
  controller.onOrders(core::List<core::Order>{}, true, true);
  const auto first = core::List<core::Order>({readyOrder("a", "1", 1), readyOrder("b", "2", 2)});
  EXPECT_EQ(controller.onOrders(first, true, true), (Lines{"1", "2"}));
  timers->advance(700ms);
  controller.onAudioEnabledChanged(false);
  const auto cut = players.trace();
  EXPECT_EQ(Lines(cut.end() - 2, cut.end()), (Lines{"700 voice stop", "700 chime stop"}));
  timers->advance(10s);
  // Ten more seconds add no call: ticket 2 is gone from the queue, and the wait left over from
  // ticket 1 does nothing.
  EXPECT_EQ(players.trace(), cut);

  controller.onAudioEnabledChanged(true);
  players.clear();
  // Holds "a" and "b" as well, yet just "c" is announced, so the tickets cut off by the mute are
  // not said again.
  const auto later = first.added(readyOrder("c", "3", 3));
  EXPECT_EQ(controller.onOrders(later, true, true), Lines{"3"});
  timers->advance(10s);
  // 700 ms up to the mute plus the 10 s that followed it.
  int64_t at = 10700;
  EXPECT_EQ(players.trace(), spoken(at, {"3", "ready"}));
}

}  // namespace
}  // namespace cashier
