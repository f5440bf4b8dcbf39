// The update check of the application, against the release list of the
// POS-server double, on virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/build_info/app_info.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using test_support::PosAnswer;
using updater::UpdatePhase;

namespace cashier {
namespace {

// The route that the release API asks below the server's base address; a test that answers another
// path leaves the check without its list.
constexpr auto kVersionsPath = u"/api/v1/public/updates/cashier/windows/versions";

class UpdaterProvidersTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    // This override replaces the base's SetUp(), so the base is called by hand; the `log` that the
    // first test reads comes from there.
    test_support::FineLogs::SetUp();
    ASSERT_TRUE(server.start());
  }

  // Only the address and the timers are replaced: the scheduler, its check and the state stream
  // are those of the application.
  std::unique_ptr<ProviderContainer> container() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        timerFactoryProvider.overrideWithValue(timers),
        releaseApiProvider.overrideWithValue(std::make_shared<updater::ReleaseApi>(
            server.baseUrl(), std::make_shared<NetworkTransport>(timers))),
    });
  }

  static ordered_json releases(std::initializer_list<const char*> versions) {
    ordered_json list = ordered_json::array();
    // The inner braces make each entry an object: releases({"1.104.0"}) gives [{"version":
    // "1.104.0"}].
    for (const char* v : versions) list.push_back({{"version", v}});
    return list;
  }

  // The state once the running check has ended.
  static updater::UpdaterState settled(ProviderContainer& c) {
    // The provider starts the scheduler when it builds it, so the first check needs no tick from
    // the test.
    const auto scheduler = c.read(updaterSchedulerProvider);
    EXPECT_TRUE(test_support::waitUntil([&] { return !scheduler->isBusy(); }, 10s));
    return scheduler->state();
  }

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  // Declared after `timers`, whose raw pointer it takes, so that it is destroyed before them.
  test_support::PosServerDouble server{timers.get()};
};

TEST_F(UpdaterProvidersTest, ComparesTheNewestReleaseWithTheRunningVersion) {
  // The cases below are written around this version, so they have to move along when it changes.
  ASSERT_EQ(appVersion(), QStringLiteral("1.103.13"));
  struct Case {
    const char* name;
    PosAnswer answer;
    UpdatePhase phase;
    std::optional<QString> version;
  };
  // In the first list the newest release stands in the middle, so taking the first or the last
  // entry would fail. In the second, 1.103.9 sorts after 1.103.13 as text but is older by number,
  // so nothing is offered. An empty list means no update, while an answer without a list is an
  // error.
  const std::vector<Case> cases{
      {"a newer release", PosAnswer::json(200, releases({"1.103.13", "1.104.0", "1.103.14"})),
       UpdatePhase::readyToApply, QStringLiteral("1.104.0")},
      {"the running release", PosAnswer::json(200, releases({"1.103.13", "1.103.9"})),
       UpdatePhase::idle, std::nullopt},
      {"an empty list", PosAnswer::json(200, ordered_json::array()), UpdatePhase::idle,
       std::nullopt},
      {"no content", PosAnswer::bytes(204, {}), UpdatePhase::error, std::nullopt},
      {"a version of 5", PosAnswer::json(200, ordered_json::array({{{"version", 5}}})),
       UpdatePhase::error, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("GET", kVersionsPath).answer(c.answer);
    // A new container for each case brings a new scheduler, so no state carries over from the case
    // before.
    auto app = container();
    const auto state = settled(*app);
    EXPECT_EQ(state.phase, c.phase);
    EXPECT_EQ(state.version, c.version);
  }
  std::vector<std::string> failures;
  for (const auto& record : log.records()) {
    if (record.loggerName == "updater.scheduler") failures.push_back(record.message);
  }
  // Of the five checks only the last two end in the error phase, and each of them logs one
  // failure.
  ASSERT_EQ(failures.size(), 2U);
  EXPECT_EQ(failures[0], "update check failed: versions request failed: 204");
  // rfind() with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(failures[1].rfind("update check failed: ", 0), 0U);
}

TEST_F(UpdaterProvidersTest, TheStateStreamStartsWithTheCurrentStateAndStopsCheckingOnceReady) {
  server.route("GET", kVersionsPath).answer(PosAnswer::json(200, releases({"1.104.0"})));
  auto app = container();
  std::vector<UpdatePhase> phases;
  auto subscription = app->listen(
      updaterStateProvider,
      [&](const AsyncValue<updater::UpdaterState>& next) {
        if (next.hasValue()) phases.push_back(next.value()->phase);
      },
      true);
  ASSERT_TRUE(test_support::waitUntil([&] { return phases.size() >= 2; }, 10s));
  // The first phase is the state the provider hands over on subscribing, the second comes from the
  // scheduler's own stream.
  EXPECT_EQ(phases, (std::vector<UpdatePhase>{UpdatePhase::checking, UpdatePhase::readyToApply}));

  // A further check would find this release, and the version read at the end would then be
  // 1.105.0.
  server.route("GET", kVersionsPath).answer(PosAnswer::json(200, releases({"1.105.0"})));
  timers->advance(360s);
  // Virtual time has passed and a tick is now run by hand, so a check has had two occasions to
  // start.
  QCoro::waitFor(app->read(updaterSchedulerProvider)->tickOnce());
  ASSERT_TRUE(test_support::waitUntilQuiet());
  // The single request is the one the first check made.
  EXPECT_EQ(server.requests().size(), 1U) << "no check after an update is ready";
  EXPECT_EQ(app->read(updaterSchedulerProvider)->state().version, QStringLiteral("1.104.0"));
}

}  // namespace
}  // namespace cashier
