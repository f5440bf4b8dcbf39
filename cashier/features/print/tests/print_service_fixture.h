#pragma once

// The print service against the server double's WebSocket and a no-op
// printer, over sources the test sets. Its bodies are in the .cpp, so that
// the service's tests compile neither the client nor the dispatcher.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cashier/features/print/application/till_print_service.h"
#include "core/utils/logger.h"
#include "printing/print_job.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"

namespace printing {
class PrintDispatcher;
}

namespace cashier {

class WsClient;

namespace print_test {

using Json = nlohmann::ordered_json;
using printing::PrintJob;
using printing::PrintJobType;

printing::PrintJob jobOf(std::string id,
                         printing::PrintJobType type = printing::PrintJobType::receipt);
printing::PrintJob jobOf(std::string id, printing::PrintJobType type, Json payload);

/// "jobId: error" of a local result.
std::string failureText(const Json& result);

// A request's answer: the service never waits, so it is there at once.
std::optional<std::string> answerOf(QCoro::Task<std::optional<std::string>> request);

class PrintServiceTest : public ::testing::Test {
 protected:
  PrintServiceTest();
  ~PrintServiceTest() override;
  void SetUp() override;
  void TearDown() override;

  PrintServiceSources sources();

  // A service over a WebSocket client of the double (when `withServer`) and
  // a dispatcher of a no-op printer (when `withPrinter`).
  void start(bool withServer, bool withPrinter);

  // Connects (again) and waits until the client counts the link connected.
  void connect();

  void dropLink();

  // The ids of the "print.requested" frames the double received, in order.
  std::vector<std::string> requested() const;

  bool waitForRequested(std::size_t count);

  bool waitForPrinted(std::size_t count);

  test_support::FakeClock clock{core::DateTime::local(2026, 5, 4, 10, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  core::ScopedLogCapture log;
  std::shared_ptr<WsClient> ws;
  std::shared_ptr<printing::PrintDispatcher> dispatcher;
  std::unique_ptr<TillPrintService> service;
  std::vector<printing::PrintJobResult> printed;
  std::vector<std::string> failures;  // "jobId: error"
  std::vector<core::SharedJsonObject> results;
  std::function<void()> onFailure;
  StreamSubscription failureSubscription;
  bool preReceipts = true;
  core::ShopReceiptIdentity identity{"Choyxona", std::nullopt, std::nullopt};
  core::SharedJsonObject logo;
  core::SharedJsonObject footerLogo;
  std::string version = "1.103.13";
};

}  // namespace print_test
}  // namespace cashier
