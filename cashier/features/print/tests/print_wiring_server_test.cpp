// The print providers' wiring with the server's WebSocket: its results and
// a rebuild's failures reach the merged stream.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/tests/print_wiring_fixture.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using print_test::jobOf;
using print_test::PrintWiringTest;
using print_test::Seen;

// No local printer is saved here, so the server link is the only print path. The first half checks
// results that come from the server, the second a job still waiting when its service is replaced.
TEST_F(PrintWiringTest, TheServersResultsAndARebuildsFailuresReachTheMergedStream) {
  test_support::PosServerDouble server{timers.get()};
  ASSERT_TRUE(server.start());
  // Set before anything reads the providers, since the container's override hands out whatever ws
  // holds when it is built.
  ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  ws->connect();
  timers->advance(0ms);
  // The client speaks first, and it counts as connected only after an answer, so its frame is
  // awaited before the pong is pushed.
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
  // The frame without a payload goes first. Frames keep their order on one connection, so once the
  // result of srv-1 is seen this one has already been handled and left nothing behind.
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
  // Keeps the old client alive while ws is emptied, so it can be disposed of at the end. The
  // provider is then rebuilt with no client.
  const auto old = ws;
  ws = nullptr;
  container.invalidate(wsClientProvider);
  // This read rebuilds the service, which is now null as no path is left. The waiting job is
  // failed during the rebuild, so the next two checks need no wait.
  EXPECT_EQ(container.read(printServiceProvider), nullptr);
  EXPECT_EQ(merged.maps.back(), "waiting failed");
  EXPECT_EQ(failures.maps, std::vector<std::string>{"waiting failed"});
  old->dispose();
}

}  // namespace
}  // namespace cashier
