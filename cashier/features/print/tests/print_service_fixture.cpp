/*
 * Runs a TillPrintService against a server double and a dispatcher, on timers that the test moves
 * by hand. start() comes first: it builds the chosen parts and begins recording printed jobs and
 * local failures. connect() and dropLink() then need a start with a server. The waitFor helpers
 * compare with totals since the start of the test, not since the last call.
 */
#include "cashier/features/print/tests/print_service_fixture.h"

#include <chrono>

#include "cashier/core/ws/ws_client.h"
#include "printing/dispatch/print_dispatcher.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier::print_test {
namespace {

constexpr const char* kDeviceId = "0b7c2f5e-8d3a-4c1e-9f60-2a4b6c8d0e1f";

}  // namespace

std::optional<std::string> answerOf(QCoro::Task<std::optional<std::string>> request) {
  const auto result = test_support::startTask(std::move(request));
  EXPECT_TRUE(result->done);
  // A task that ended without a value reads the same as a request answered with none.
  return result->done && result->value ? *result->value : std::nullopt;
}

PrintServiceTest::~PrintServiceTest() = default;

void PrintServiceTest::SetUp() {
  ASSERT_TRUE(server.start());
}

void PrintServiceTest::TearDown() {
  if (service) service->dispose();
  if (ws) ws->dispose();
}

// The lambdas read the fixture's members at each call, so a test can change the identity, a logo
// or the version between two jobs without a new start().
PrintServiceSources PrintServiceTest::sources() {
  return {
      .fastFood = [] { return false; },
      .branchChargesDelivery = [] { return false; },
      .shopIdentity = [this] { return identity; },
      .receiptLogo = [this] { return logo; },
      .footerLogo = [this] { return footerLogo; },
      .appVersion = [this] { return version; },
      .preReceiptsEnabled = [this] { return preReceipts; },
  };
}

void PrintServiceTest::start(bool withServer, bool withPrinter) {
  if (withServer) {
    ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), kDeviceId, timers);
  }
  if (withPrinter) {
    printing::PrinterConfig printer;
    printer.id = "till";
    printer.name = "Till";
    dispatcher = std::make_shared<printing::PrintDispatcher>(
        [this](const printing::PrintJobResult& r) { printed.push_back(r); },
        std::vector<printing::PrinterConfig>{printer}, timers);
  }
  service = std::make_unique<TillPrintService>(ws, dispatcher, sources(), timers);
  failureSubscription = service->localResults().listen([this](const core::SharedJsonObject& r) {
    failures.push_back(failureText(*r));
    results.push_back(r);
    // Runs after both lists are filled, so the hook already finds this failure in them.
    if (onFailure) onFailure();
  });
}

void PrintServiceTest::connect() {
  // Frames of earlier connections stay in the list, so a reconnect has to wait for one more than
  // there were. The pong is sent only after that frame has arrived.
  const std::size_t frames = server.wsFrames().size();
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  server.pushType("pong");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return ws->state().status == WsConnectionStatus::connected; }));
}

void PrintServiceTest::dropLink() {
  server.abortWs();
  ASSERT_TRUE(
      test_support::waitUntil([&] { return ws->state().status != WsConnectionStatus::connected; }));
}

bool PrintServiceTest::waitForRequested(std::size_t count) {
  return test_support::waitUntil([&] { return requested().size() >= count; });
}

bool PrintServiceTest::waitForPrinted(std::size_t count) {
  return test_support::waitUntil([&] {
    // The dispatcher was given the fake timers, which move only when advanced, so each poll pushes
    // them on by 10 ms.
    timers->advance(10ms);
    return printed.size() >= count;
  });
}

}  // namespace cashier::print_test
