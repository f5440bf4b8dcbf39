// Answers a hostile or broken server gives, through the one client and the
// one transport every repository reads the server with.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/network/tests/api_client_test_parts.h"
#include "test_support/json_instances.h"
#include "test_support/task_result.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using Fault = PosAnswer::Fault;

namespace cashier {
namespace {

// Builds well-formed JSON nested exactly `levels` deep, so that depth is the only ground for a
// refusal: nested(2) is "[[]]".
QByteArray nested(int levels) {
  return QByteArray(levels, '[') + QByteArray(levels, ']');
}

// Each is refused with a failure that says why, logged at most once, with
// no virtual time gone by: none waits for a limit.
TEST_F(ApiClientTest, EveryBadAnswerIsAClearFailure) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string failure;
  };
  // 65 levels is the first depth past the limit of 64. The last body is 50 << 20 = 52428800 spaces
  // and "{}", which is valid JSON, so it is refused for its size alone, being above 33554432
  // bytes.
  const std::vector<Case> cases = {
      {"nested a hundred thousand levels deep", PosAnswer::bytes(200, nested(100'000)),
       "NetworkFailure(the answer is nested deeper than 64 levels)"},
      {"nested one level too deep", PosAnswer::bytes(200, nested(65)),
       "NetworkFailure(the answer is nested deeper than 64 levels)"},
      {"cut short", PosAnswer::bytes(200, QByteArray(4000, 'x')).withFault(Fault::closeMidBody),
       "NetworkFailure("},
      {"a list where an object belongs", PosAnswer::jsonText(200, "[1,2]"),
       "UnknownFailure(expected an object)"},
      {"not UTF-8", PosAnswer::bytes(200, "{\"id\":\"\xff\xfe\"}", "application/json"),
       "UnknownFailure(expected an object)"},
      {"50 MB", PosAnswer::bytes(200, QByteArray(50 << 20, ' ') + "{}", "application/json"),
       "NetworkFailure(the answer is larger than 33554432 bytes)"},
  };
  const core::DateTime begun = clock.now();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, so the route of the case before has to go first.
    server.clearRoutes();
    server.route("GET", api("/bad")).answer(c.answer);
    // A capture of its own for each case keeps the warnings of earlier cases out of the count.
    core::ScopedLogCapture caseLogs;
    const auto result = fetch("/bad");
    ASSERT_FALSE(result);
    // Only the beginning is compared: for the body cut short, "NetworkFailure(" leaves the rest of
    // the text open.
    EXPECT_EQ(result.failure().toString().substr(0, c.failure.size()), c.failure);
    EXPECT_LE(caseLogs.count(core::LogLevel::warning, kApi), 1U);
  }
  EXPECT_EQ(clock.now(), begun);
}

// One body sent byte by byte: `every` is the pause between bytes and `bytes` the whole length,
// quotes included.
struct DripCase {
  const char* name;
  ApiTimeouts limits;
  std::chrono::milliseconds every;
  int bytes;
  // None when the body arrives whole.
  std::optional<std::string> failure;
  // Virtual time, counted from the start, by which the exchange must be over, be it complete or
  // timed out.
  std::chrono::seconds endsBy;
};

// A body that comes a byte at a time keeps the exchange busy; each limit
// still bounds it from the start of its phase.
class DripTest : public ApiClientTest, public ::testing::WithParamInterface<DripCase> {};

TEST_P(DripTest, EndsWithinItsLimit) {
  const DripCase& c = GetParam();
  // The quotes take two of the bytes, so the length comes out at exactly c.bytes, which must be at
  // least 2.
  const QByteArray body = "\"" + QByteArray(c.bytes - 2, 'x') + "\"";
  server.route("GET", "/drip").answer(PosAnswer::bytes(200, body).dripped(c.every));
  // The transport is used directly, so that each case can set limits of its own on the request.
  NetworkTransport transport(timers);
  int64_t received = 0;
  TransportRequest request{
      "GET", server.baseUrl().toString().toStdString() + "/drip", {}, std::nullopt, c.limits};
  // The running total is how the loops below learn that a byte has really arrived.
  request.onDownloadProgress = [&received](int64_t bytes, int64_t) { received = bytes; };
  const core::DateTime start = clock.now();
  auto reply = test_support::startTask(transport.send(std::move(request)));
  // The head comes with the first byte.
  ASSERT_TRUE(test_support::waitUntil([&] { return received >= 1 || reply->done; }));
  // Each round moves the clock by one pause and then waits for the real socket to catch up, so
  // virtual time does not run ahead of the bytes. The bound of 10 s past endsBy makes an exchange
  // that never ends fail at the check below instead of looping on.
  while (!reply->done && clock.now().difference(start) < c.endsBy + 10s) {
    const int64_t before = received;
    timers->advance(c.every);
    ASSERT_TRUE(test_support::waitUntil([&] { return reply->done || received > before; }));
  }
  ASSERT_TRUE(reply->done);
  EXPECT_LE(clock.now().difference(start), c.endsBy);
  if (!c.failure) {
    ASSERT_TRUE(reply->value) << describeError(reply->error);
    EXPECT_EQ(QByteArray::fromStdString(reply->value->body), body);
    return;
  }
  ASSERT_NE(reply->error, nullptr);
  try {
    std::rethrow_exception(reply->error);
  } catch (const TransportError& e) {
    // The limit on the whole answer and the one on a pause share this kind; only the text tells
    // them apart.
    EXPECT_EQ(e.kind(), TransportError::Kind::receiveTimeout);
    EXPECT_EQ(e.what(), *c.failure);
  }
}

// The first body would need 99 pauses of 1.5 s, 148.5 s in all, so the 30 s receive limit ends it.
// The second takes 39 pauses, 58.5 s, which is longer than its idle limit of 30 s, but no single
// pause is. In the third, the first pause of 31 s already exceeds that idle limit, long before the
// 30 minutes are up.
INSTANTIATE_TEST_SUITE_P(
    Limits, DripTest,
    ::testing::Values(DripCase{"aByteEveryOneAndAHalfSecondsStopsAtTheReceiveLimit", ApiTimeouts{},
                               1500ms, 100, "time-out while receiving the answer (30000 ms)", 30s},
                      DripCase{"aSteadyDownloadGoesOnPastItsPauseLimit",
                               ApiTimeouts{.receive = 30min, .idle = 30s}, 1500ms, 40, std::nullopt,
                               60s},
                      DripCase{"aDownloadThatPausesLongerStops",
                               ApiTimeouts{.receive = 30min, .idle = 30s}, 31s, 4,
                               "time-out while receiving the answer (no bytes for 30000 ms)", 31s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cashier
