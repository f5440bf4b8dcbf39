// The print service's server path: no server fails at once, buffered jobs
// wait for the link in order and expire, a link lost in the flush keeps the
// rest, and a disposed service fails what it held.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "cashier/core/ws/ws_client.h"
#include "cashier/features/print/tests/print_service_fixture.h"
#include "test_support/json_instances.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier::print_test {
namespace {

TEST_F(PrintServiceTest, WithoutAServerEnqueueFailsAtOnce) {
  start(false, true);
  // The id is returned even though the job fails. The failure arrives through localResults and is
  // already recorded when the call returns.
  EXPECT_EQ(service->enqueue(jobOf("e1")), "e1");
  EXPECT_EQ(failures, std::vector<std::string>{"e1: Server ulanmagan — chek jo'natilmadi"});
  ASSERT_EQ(results.size(), 1U);
  EXPECT_EQ(results.front()->dump(),
            R"({"jobId":"e1","status":"failed","error":"Server ulanmagan — chek jo'natilmadi",)"
            R"("attempts":0,"finishedAt":"2026-05-04T10:00:00.000"})");
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.print",
                      "print.requested yetmadi receipt e1: Server ulanmagan"),
            1U);
  EXPECT_TRUE(printed.empty());
}

TEST_F(PrintServiceTest, BufferedJobsWaitForTheLinkInOrderAndExpire) {
  // Without a dispatcher sendDirect takes the server path. There is a client but its link is down,
  // so the jobs are buffered, not refused as they are without a server.
  start(true, false);
  connect();
  dropLink();
  // The 31st job pushes out the 1st.
  for (int i = 1; i <= 31; ++i) service->sendDirect(jobOf("b" + std::to_string(i)));
  // The buffer holds 30 jobs. b1 to b30 fill it, b31 makes the service fail the oldest, and b2 to
  // b31 are left for the flush.
  EXPECT_EQ(failures,
            std::vector<std::string>{"b1: Chop navbati to'lib ketdi — eng eski so'rov tashlandi"});
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.print",
                      "WS uzilgan — print.requested buferga qo'yildi receipt b31 (navbatda 30)"),
            1U);
  connect();
  ASSERT_TRUE(waitForRequested(30));
  std::vector<std::string> expected;
  for (int i = 2; i <= 31; ++i) expected.push_back("b" + std::to_string(i));
  EXPECT_EQ(requested(), expected);

  // 61 s is too old, 60 s still goes.
  failures.clear();
  dropLink();
  // "old" is sent at 0 s and "sixty" at 1 s. The link returns at 61 s, when they are 61 s and 60 s
  // old, so the limit itself is still accepted.
  service->sendDirect(jobOf("old"));
  clock.advance(1s);
  service->sendDirect(jobOf("sixty"));
  clock.advance(60s);
  connect();
  // 30 frames from the first flush and one for "sixty", as requested() counts from the start of
  // the test.
  ASSERT_TRUE(waitForRequested(31));
  EXPECT_EQ(requested().back(), "sixty");
  EXPECT_EQ(failures, std::vector<std::string>{
                          "old: So'rov eskirdi (61s ulanish yo'q edi) — chek chop etilmadi"});
}

TEST_F(PrintServiceTest, ALinkLostDuringTheFlushKeepsTheRestForTheNext) {
  start(true, false);
  connect();
  dropLink();
  // At the flush this job is 61 s old and expires, while "a" and "b" were sent just before and are
  // still good.
  service->sendDirect(jobOf("stale"));
  clock.advance(61s);
  service->sendDirect(jobOf("a"));
  service->sendDirect(jobOf("b"));
  // The expiry of the first makes the client start over before the others go.
  onFailure = [this] {
    onFailure = nullptr;
    ws->connect();
  };
  // The steps of connect() are written out because that helper waits for the connected state,
  // which the hook ends by starting a new connection during the flush.
  const std::size_t frames = server.wsFrames().size();
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  server.pushType("pong");
  ASSERT_TRUE(test_support::waitUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(ws->state().status, WsConnectionStatus::connecting);
  EXPECT_TRUE(requested().empty()) << "a and b waited for the next connection";
  connect();
  ASSERT_TRUE(waitForRequested(2));
  EXPECT_EQ(requested(), (std::vector<std::string>{"a", "b"}));
  // Still the one failure of "stale": it is not reported again, and neither "a" nor "b" was lost.
  EXPECT_EQ(failures.size(), 1U);
}

TEST_F(PrintServiceTest, ADisposedServiceFailsTheJobsItStillHeld) {
  start(true, false);
  connect();
  dropLink();
  service->sendDirect(jobOf("w1"));
  service->sendDirect(jobOf("w2"));
  bool ended = false;
  // The third callback runs when the stream closes. `end` keeps the subscription for the rest of
  // the test.
  auto end = service->localResults().listen({{}, {}, [&] { ended = true; }});
  service->dispose();
  // Both failures must reach the listener, so dispose has to report the held jobs before it closes
  // the stream.
  EXPECT_EQ(failures, (std::vector<std::string>{"w1: Server ulanmagan — chek jo'natilmadi",
                                                "w2: Server ulanmagan — chek jo'natilmadi"}));
  EXPECT_TRUE(ended);
  service->enqueue(jobOf("late"));
  EXPECT_EQ(failures.size(), 2U) << "only logged after the end";
}

}  // namespace
}  // namespace cashier::print_test
