/*
 * Runs four device flags against a scripted till server and checks when they change, when they
 * hold their value and how often they ask. The flags are read through providers in the till's
 * container, and each one's notifier can refresh it from /config. Merely reading the force close
 * and pre-receipt flags already starts a request, so tests with a server account for those first.
 * The pin mode is also kept in preferences, which lets it outlive a restart.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFuture>
#include <chrono>
#include <string>

#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"
#include "server_till.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::waitUntil;

namespace cashier {
namespace {

struct Flags {
  bool tableShowElapsed;
  bool forceCloseOrders;
  bool preReceiptEnabled;
  bool onlyPin;
  bool operator==(const Flags&) const = default;
};

// The braces fill Flags by position, so the reads must follow the order of its fields. With a
// server present the call has a side effect: first use makes two of the providers ask.
Flags flagsOf(ProviderContainer& c) {
  return {c.read(tableShowElapsedProvider), c.read(forceCloseOrdersProvider),
          c.read(preReceiptEnabledProvider), c.read(onlyPinModeProvider)};
}

// Each refresh is waited for before the next starts, so on return all four have finished.
void refreshAll(ProviderContainer& c) {
  QCoro::waitFor(c.read(tableShowElapsedProvider.notifier()).refresh());
  QCoro::waitFor(c.read(forceCloseOrdersProvider.notifier()).refresh());
  QCoro::waitFor(c.read(preReceiptEnabledProvider.notifier()).refresh());
  QCoro::waitFor(c.read(onlyPinModeProvider.notifier()).refresh());
}

// Only pre-receipts start switched on. An answer therefore has to say false for that flag, or true
// for another, to show a change.
const Flags kInitial{false, false, true, false};

TEST(DeviceFlags, WithoutAServerTheyKeepTheirInitialValues) {
  ServerTill till(ServerTill::Link::none);
  EXPECT_EQ(flagsOf(*till.container), kInitial);
  refreshAll(*till.container);
  ServerTill::settle();
  EXPECT_EQ(flagsOf(*till.container), kInitial);
  EXPECT_TRUE(till.server.requests().empty());
}

TEST(DeviceFlags, OnlyAKnownAnswerMovesAFlag) {
  ServerTill till;
  till.route("/config").answer(PosAnswer::jsonText(404, R"({"detail":"none"})"));
  (void)flagsOf(*till.container);
  // The first-use requests must be in before the loop swaps routes; otherwise a late one could
  // receive a case's answer and disturb its result.
  ASSERT_TRUE(till.server.waitForRequests(2)) << "force close and pre-receipts at first use";
  struct Case {
    const char* name;
    PosAnswer answer;
    bool quiet;  // nothing is logged above FINE
  };
  // Several bodies carry forceCloseOrders true, which would move the flag if the status or the
  // broken transfer were ignored. The quiet column separates answers to be passed over silently
  // from real failures, whose logging is left unchecked.
  const Case cases[] = {
      {"a text for a flag",
       PosAnswer::jsonText(200, R"({"forceCloseOrders":"true","preReceiptEnabled":0})"), true},
      {"404", PosAnswer::jsonText(404, R"({"forceCloseOrders":true})"), true},
      {"not JSON", PosAnswer::bytes(200, "forceCloseOrders=true", "text/plain"), true},
      {"no keys", PosAnswer::jsonText(200, "{}"), true},
      {"500", PosAnswer::jsonText(500, R"({"forceCloseOrders":true})"), false},
      {"a cut answer",
       PosAnswer::jsonText(200, R"({"forceCloseOrders":true})")
           .withFault(PosAnswer::Fault::closeMidBody),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    till.server.clearRoutes();
    till.route("/config").answer(c.answer);
    // Created inside the loop, so a case is judged only by the records of its own refresh.
    core::ScopedLogCapture logs;
    refreshAll(*till.container);
    EXPECT_EQ(flagsOf(*till.container), kInitial);
    if (c.quiet) {
      for (const auto& record : logs.records()) {
        EXPECT_LE(record.level, core::LogLevel::fine)
            << record.loggerName << ": " << record.message;
      }
    }
  }

  till.server.clearRoutes();
  till.route("/config").answer(PosAnswer::jsonText(
      200, R"({"tableShowElapsed":true,"forceCloseOrders":true,"preReceiptEnabled":false})"));
  // A good answer after all the bad ones shows that the flags can still move. The body has no
  // onlyPin, so that flag stays false.
  refreshAll(*till.container);
  EXPECT_EQ(flagsOf(*till.container), (Flags{true, true, false, false}));
}

TEST(DeviceFlags, TheLastKnownPinModeShowsBeforeTheServerAnswersAndIsStored) {
  ServerTill till;
  (void)till.preferences->setBool(std::string(kOnlyPinCacheKey), true);
  till.startProcess();
  EXPECT_FALSE(till.container->read(onlyPinModeProvider)) << "seeded on a later turn";
  ASSERT_TRUE(waitUntil([&] { return till.container->read(onlyPinModeProvider); }));
  // The stored true became visible without a single request, which is what lets it show before any
  // answer.
  EXPECT_EQ(till.requestsTo("/config"), 0u);

  till.route("/config").answer(PosAnswer::jsonText(200, R"({"onlyPin":false})"));
  QCoro::waitFor(till.container->read(onlyPinModeProvider.notifier()).refresh());
  EXPECT_FALSE(till.container->read(onlyPinModeProvider));
  // The server's false must replace the stored true; the restart below would otherwise bring the
  // old value back.
  EXPECT_EQ(till.preferences->getBool(kOnlyPinCacheKey), false);
  till.startProcess();
  (void)till.container->read(onlyPinModeProvider);
  // Seeding happens on a later turn, so an immediate check would pass even with a stale true in
  // the store.
  ServerTill::settle();
  EXPECT_FALSE(till.container->read(onlyPinModeProvider));
}

TEST(DeviceFlags, ThePeriodicSyncsAskThreeTimesAMinute) {
  ServerTill till;
  till.route("/config").answer(PosAnswer::jsonText(200, R"({"tableShowElapsed":true})"));
  auto& c = *till.container;
  (void)flagsOf(c);
  auto elapsedSync = c.listen(tableShowElapsedPeriodicSyncProvider, [](std::monostate) {});
  auto forceCloseSync = c.listen(forceCloseOrdersPeriodicSyncProvider, [](std::monostate) {});
  auto preReceiptSync = c.listen(preReceiptEnabledPeriodicSyncProvider, [](std::monostate) {});
  // Force close and pre-receipts at first use, the elapsed time when its sync starts.
  ASSERT_TRUE(till.server.waitForRequests(3));
  EXPECT_TRUE(waitUntil([&] { return c.read(tableShowElapsedProvider); }));
  // waitForRequests(3) is met by three or more, so the pause gives a surplus request time to
  // arrive before the exact count.
  ServerTill::settle();
  ASSERT_EQ(till.requestsTo("/config"), 3u);

  for (int minute = 1; minute <= 3; ++minute) {
    SCOPED_TRACE(minute);
    // Clearing first makes every minute count from zero: three requests for the three syncs
    // together, not a growing total.
    till.server.clearRequests();
    till.timers->advance(60s);
    ASSERT_TRUE(till.server.waitForRequests(3));
    ServerTill::settle();
    EXPECT_EQ(till.requestsTo("/config"), 3u);
  }
}

}  // namespace
}  // namespace cashier
