// The print providers' wiring with a local printer alone: no print path
// without one, and each local result once on every stream that carries it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/features/print/tests/print_wiring_fixture.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using print_test::jobOf;
using print_test::noopPrinter;
using print_test::PrintWiringTest;
using print_test::Seen;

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

}  // namespace
}  // namespace cashier
