#pragma once

// The print providers over a container with preferences in a fresh folder,
// virtual time and a WebSocket client the test may set; the results of each
// stream as "jobId status" texts. Its bodies are in the .cpp, so that the
// wiring tests compile neither the preference store nor the overrides.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/print/providers/print_providers.h"
#include "printing/dispatch/print_dispatcher.h"
#include "test_support/fake_clock.h"
#include "test_support/temp_dir.h"

namespace cashier {

class FakeTimerFactory;
class Preferences;
class WsClient;

namespace print_test {

printing::PrintJob jobOf(std::string id, std::optional<std::string> target = std::nullopt);

printing::PrinterConfig noopPrinter(std::string id);

// "jobId status" of each map.
struct Seen {
  std::vector<std::string> maps;
  void add(const core::SharedJsonObject& m);
};

class PrintWiringTest : public ::testing::Test {
 protected:
  PrintWiringTest();
  ~PrintWiringTest() override;

  void savePrinter(std::optional<printing::PrinterConfig> printer);
  void listenAll();
  bool waitForMerged(std::size_t count);

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<WsClient> ws;
  ProviderContainer container;
  Seen results, merged, problems;
  StreamSubscription resultsSub, mergedSub;
  ProviderSubscription problemsSub;
};

}  // namespace print_test
}  // namespace cashier
