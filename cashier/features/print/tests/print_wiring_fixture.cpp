/*
 * Runs the print providers in a container with virtual time, preferences in a temporary folder, no
 * API client and a WebSocket client that the test chooses. savePrinter changes the stored printer
 * and returns once the dispatcher reflects it. listenAll then collects the results, the merged
 * results and the problems into separate lists, and waitForMerged moves the fake clock until
 * enough have come. Streams are taken from the providers at the time of the call, so a test that
 * causes a rebuild has to listen again.
 */
#include "cashier/features/print/tests/print_wiring_fixture.h"

#include <chrono>
#include <filesystem>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier::print_test {

// The WebSocket override captures this and reads ws when the provider is built, not here. A test
// sets ws before the first read, or invalidates the provider after changing it.
PrintWiringTest::PrintWiringTest()
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      preferences(std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
          [folder = dir.path()] { return std::filesystem::path(folder); }))),
      container(std::vector<Override>{
          preferencesProvider.overrideWithValue(preferences),
          timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
          apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
          wsClientProvider.overrideWith([this](Ref&) { return ws; }),
      }) {}

PrintWiringTest::~PrintWiringTest() = default;

// An empty optional clears the stored printer, and the wait is then for the dispatcher to be gone.
void PrintWiringTest::savePrinter(std::optional<printing::PrinterConfig> printer) {
  const LocalPrinterStore store = container.read(localPrinterStoreProvider);
  auto saving = test_support::startTask(printer ? store.save(*printer) : store.clear());
  ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));
  container.invalidate(localPrinterConfigProvider);
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto dispatcher = container.read(localPrintDispatcherProvider);
    // The id is compared because a non-null dispatcher is not enough: when p1 is replaced by p2,
    // the one for p1 could still satisfy the wait.
    return printer ? dispatcher && dispatcher->printers().front().id == printer->id
                   : dispatcher == nullptr;
  }));
}

void PrintWiringTest::listenAll() {
  resultsSub =
      container.read(localPrintResultsProvider).listen([this](const auto& m) { results.add(m); });
  mergedSub =
      container.read(printResultEventsProvider).listen([this](const auto& m) { merged.add(m); });
  // This is a provider listener, not a stream, so it also sees states without a value or with a
  // null object. Both are skipped because Seen::add dereferences what it gets.
  problemsSub = container.listen(localPrintProblemsProvider,
                                 [this](const AsyncValue<core::SharedJsonObject>& v) {
                                   if (v.hasValue() && *v.value()) problems.add(*v.value());
                                 });
}

// True once at least count results have come. More than count also passes, so callers compare the
// whole list afterwards to catch duplicates.
bool PrintWiringTest::waitForMerged(std::size_t count) {
  return test_support::waitUntil([&] {
    timers->advance(10ms);
    return merged.maps.size() >= count;
  });
}

}  // namespace cashier::print_test
