#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "printing/dispatch/print_dispatcher.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using printing::PrintJob;

PrintJob jobOf(std::string id, std::optional<std::string> target = std::nullopt) {
  PrintJob job;
  job.id = std::move(id);
  job.type = printing::PrintJobType::report;
  job.payload = printing::sharePayload({{"title", "T"}, {"lines", {"x"}}});
  job.targetPrinterId = std::move(target);
  job.requestedBy = "settings";
  return job;
}

printing::PrinterConfig noopPrinter(std::string id) {
  printing::PrinterConfig printer;
  printer.id = std::move(id);
  printer.name = "Kassa";
  return printer;
}

// "jobId status" of each map.
struct Seen {
  std::vector<std::string> maps;
  void add(const core::SharedJsonObject& m) {
    maps.push_back((*m)["jobId"].get<std::string>() + " " + (*m)["status"].get<std::string>());
  }
};

class PrintWiringTest : public ::testing::Test {
 protected:
  PrintWiringTest()
      : preferences(std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
            [folder = dir.path()] { return std::filesystem::path(folder); }))),
        container(std::vector<Override>{
            preferencesProvider.overrideWithValue(preferences),
            timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
            apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
            wsClientProvider.overrideWith([this](Ref&) { return ws; }),
        }) {}

  void savePrinter(std::optional<printing::PrinterConfig> printer) {
    const LocalPrinterStore store = container.read(localPrinterStoreProvider);
    auto saving = test_support::startTask(printer ? store.save(*printer) : store.clear());
    ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));
    container.invalidate(localPrinterConfigProvider);
    ASSERT_TRUE(test_support::waitUntil([&] {
      const auto dispatcher = container.read(localPrintDispatcherProvider);
      return printer ? dispatcher && dispatcher->printers().front().id == printer->id
                     : dispatcher == nullptr;
    }));
  }

  void listenAll() {
    resultsSub =
        container.read(localPrintResultsProvider).listen([this](const auto& m) { results.add(m); });
    mergedSub =
        container.read(printResultEventsProvider).listen([this](const auto& m) { merged.add(m); });
    problemsSub = container.listen(localPrintProblemsProvider,
                                   [this](const AsyncValue<core::SharedJsonObject>& v) {
                                     if (v.hasValue() && *v.value()) problems.add(*v.value());
                                   });
  }

  bool waitForMerged(std::size_t count) {
    return test_support::waitUntil([&] {
      timers->advance(10ms);
      return merged.maps.size() >= count;
    });
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<WsClient> ws;
  ProviderContainer container;
  Seen results, merged, problems;
  StreamSubscription resultsSub, mergedSub;
  ProviderSubscription problemsSub;
};

TEST_F(PrintWiringTest, WithoutAPrinterOrAServerThereIsNoPrintPath) {
  EXPECT_EQ(container.read(printServiceProvider), nullptr);
  EXPECT_EQ(container.read(localPrintDispatcherProvider), nullptr);
  listenAll();
  savePrinter(std::nullopt);
  EXPECT_TRUE(merged.maps.empty());
}

TEST_F(PrintWiringTest, EachLocalResultArrivesOnceOnEveryStreamThatCarriesIt) {
  savePrinter(noopPrinter("p1"));
  const auto service = container.read(printServiceProvider);
  ASSERT_NE(service, nullptr) << "a local printer alone is a print path";
  listenAll();
  service->sendDirect(jobOf("ok"));
  service->sendDirect(jobOf("nowhere", "no-such-printer"));
  ASSERT_TRUE(waitForMerged(2));
  timers->advance(1s);
  EXPECT_EQ(results.maps, (std::vector<std::string>{"nowhere failed", "ok completed"}));
  EXPECT_EQ(merged.maps, results.maps);
  EXPECT_EQ(problems.maps, std::vector<std::string>{"nowhere failed"});

  // Through the server path without a client: the service's own failure.
  service->enqueue(jobOf("unsent"));
  EXPECT_EQ(merged.maps.back(), "unsent failed");
  EXPECT_EQ(results.maps.size(), 2U);
}

TEST_F(PrintWiringTest, AJobOfAReplacedPrinterStillReportsOnce) {
  savePrinter(noopPrinter("p1"));
  listenAll();
  container.read(printServiceProvider)->sendDirect(jobOf("old-printer"));
  savePrinter(noopPrinter("p2"));
  // The merged stream was rebuilt with the service: listen to the new one.
  mergedSub =
      container.read(printResultEventsProvider).listen([this](const auto& m) { merged.add(m); });
  ASSERT_TRUE(test_support::waitUntil([&] {
    timers->advance(10ms);
    return !results.maps.empty();
  }));
  timers->advance(1s);
  EXPECT_EQ(results.maps, std::vector<std::string>{"old-printer completed"});
  EXPECT_EQ(merged.maps, std::vector<std::string>{"old-printer completed"});
}

TEST_F(PrintWiringTest, TheServersResultsAndARebuildsFailuresReachTheMergedStream) {
  test_support::PosServerDouble server{timers.get()};
  ASSERT_TRUE(server.start());
  ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));
  server.pushType("pong");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return ws->state().status == WsConnectionStatus::connected; }));
  listenAll();
  Seen failures;
  auto failuresSub = container.listen(localPrintFailuresProvider,
                                      [&](const AsyncValue<core::SharedJsonObject>& v) {
                                        if (v.hasValue() && *v.value()) failures.add(*v.value());
                                      });
  server.pushText(QStringLiteral(R"({"type":"print.status"})"));
  server.pushText(QStringLiteral(
      R"({"type":"print.status","payload":{"jobId":"srv-1","status":"completed"}})"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !merged.maps.empty(); }));
  EXPECT_EQ(merged.maps, std::vector<std::string>{"srv-1 completed"}) << "no payload, no result";

  // A job waits for the link; a new connection replaces the service.
  server.abortWs();
  ASSERT_TRUE(
      test_support::waitUntil([&] { return ws->state().status != WsConnectionStatus::connected; }));
  container.read(printServiceProvider)->sendDirect(jobOf("waiting"));
  const auto old = ws;
  ws = nullptr;
  container.invalidate(wsClientProvider);
  EXPECT_EQ(container.read(printServiceProvider), nullptr);
  EXPECT_EQ(merged.maps.back(), "waiting failed");
  EXPECT_EQ(failures.maps, std::vector<std::string>{"waiting failed"});
  old->dispose();
}

}  // namespace
}  // namespace cashier
