/*
 * Checks the requests the client sends, as the server double records them: the headers and which
 * of them win, idempotency keys, query parameters and paths. Each test runs its calls to the end
 * and then reads the recorded requests. The last one looks at the process's own sockets instead,
 * through /proc, and so depends on Linux.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>
#include <QDir>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/tests/api_client_test_parts.h"
#include "cashier/core/network/tests/api_json.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"
#include "test_support/uuid_text.h"

using test_support::PosAnswer;
using test_support::PosRequest;

namespace cashier {
namespace {

TEST_F(ApiClientTest, SendsTheHeadersOfEveryRequestWithTheirPrecedence) {
  server.routeWhen([](const PosRequest&) { return true; }).answer(PosAnswer::jsonText(200, "{}"));
  struct Case {
    const char* name;
    std::function<QCoro::Task<ApiResponse>()> send;
    // A header without a value here must be absent from the request; headers that are not listed
    // are not checked.
    std::vector<std::pair<const char*, std::optional<std::string>>> expected;
  };
  const std::vector<Case> cases = {
      {"get without an employee",
       [&] { return client->get("/settings"); },
       {{"X-App-Type", "CASHIER"},
        {"X-App-Version", "1.103.13"},
        {"X-Device-Id", "till-1"},
        {"X-Branch-Id", "b-1"},
        {"X-Employee-Id", std::nullopt},
        {"Idempotency-Key", std::nullopt},
        {"If-Match", std::nullopt}}},
      {"get with an employee",
       [&] {
         // The employee is taken away again before the task is awaited, so "emp-5" in the request
         // shows that the header is fixed when get() is called.
         client->setEmployeeId("emp-5");
         auto sent = client->get("/settings");
         client->setEmployeeId(std::nullopt);
         return sent;
       },
       {{"X-Employee-Id", "emp-5"}}},
      {"mutate with a key and a version",
       [&] {
         return client->mutate("PATCH", "/orders/o1/items", jsonOf(R"({"items":[]})"),
                               {.idempotencyKey = "key-1", .ifMatchVersion = 7});
       },
       {{"Idempotency-Key", "key-1"},
        {"If-Match", "7"},
        {"X-Employee-Id", std::nullopt},
        {"Content-Type", "application/json"}}},
      {"extra headers replace If-Match but not the client's own",
       [&] {
         // The lower-case "if-match" has to replace the version's header whatever the case of the
         // name, so 9 wins over 7. The device id and app type given here must lose to the client's
         // own, while the unknown X-Trace passes through.
         return client->mutate("POST", "/orders", RequestBody::jsonText(R"({"a":1})"),
                               {.ifMatchVersion = 7,
                                .extraHeaders = {{"if-match", "9"},
                                                 {"X-Device-Id", "someone-else"},
                                                 {"X-App-Type", "WAITER"},
                                                 {"X-Trace", "t1"}}});
       },
       {{"If-Match", "9"},
        {"X-Device-Id", "till-1"},
        {"X-App-Type", "CASHIER"},
        {"X-Trace", "t1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the requests of earlier cases would break the count of one and front() would
    // be the wrong request.
    server.clearRequests();
    EXPECT_TRUE(finish(apiCall(c.send())));
    ASSERT_EQ(server.requests().size(), 1U);
    const auto& seen = server.requests().front();
    for (const auto& [name, value] : c.expected) {
      SCOPED_TRACE(name);
      if (value) {
        EXPECT_EQ(seen.header(name).toStdString(), *value);
      } else {
        EXPECT_FALSE(seen.hasHeader(name));
      }
    }
  }
  // The list was cleared for each case, so this is the request of the last one; a case added after
  // it would change what is checked here.
  const auto& last = server.requests().front();
  EXPECT_EQ(last.body.toStdString(), R"({"a":1})");
  EXPECT_EQ(last.path, api("/orders"));
  EXPECT_EQ(server.unmatchedCount(), 0U);
}

TEST_F(ApiClientTest, GivesEveryMutationWithoutAKeyAFreshUuid) {
  server.routePrefix("POST", api("/")).answer(PosAnswer::jsonText(201, "null"));
  std::set<std::string> keys;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(finish(
        apiCall(client->mutate("POST", "/payments", jsonOf(R"({"n":)" + std::to_string(i) + "}")),
                Accepts::okOrCreated)));
  }
  for (const auto& r : server.requests()) {
    const auto key = r.header("Idempotency-Key").toStdString();
    EXPECT_TRUE(test_support::isUuidV4(key)) << key;
    keys.insert(key);
  }
  // The set drops duplicates, so three entries for three requests mean that no key was used twice.
  EXPECT_EQ(keys.size(), 3U);
  EXPECT_EQ(server.requests().front().json(), jsonOf(R"({"n":0})"));
}

TEST_F(ApiClientTest, EncodesQueryParametersAndJoinsThePathToTheBase) {
  server.route("GET", api("/customers")).answer(PosAnswer::jsonText(200, R"({"ok":true})"));
  // The value holds a space, "&" and "=": sent unencoded, the "&" would end q at "a b" and start a
  // parameter c.
  EXPECT_TRUE(finish(apiCall<nlohmann::json>(
      client->get("/customers", {{"q", "a b&c=d"}, {"date", "2025-03-05"}}), bodyOf)));
  ASSERT_EQ(server.requests().size(), 1U);
  EXPECT_EQ(server.requests()[0].queryValue(u"q").toStdString(), "a b&c=d");
  EXPECT_EQ(server.requests()[0].queryValue(u"date").toStdString(), "2025-03-05");
}

// Whether each socket of this process whose peer is `port` on loopback sends
// without waiting; none when there is no such socket.
std::vector<bool> lowDelayOfConnectionsTo(quint16 port) {
  std::vector<bool> found;
  // The entries are named after the descriptor numbers. QDir::System is needed because the links
  // of sockets do not lead to regular files and would be left out.
  const auto fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
  for (const QString& name : fds) {
    const int fd = name.toInt();
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // This fails for descriptors that are not connected sockets, such as files, pipes and
    // listeners, and they are skipped.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    // The port arrives in network byte order. The server's end of a connection, if this process
    // holds it too, has the client's port as its peer and so does not match.
    if (peer.sin_family != AF_INET || ntohs(peer.sin_port) != port) continue;
    int on = 0;
    // getpeername has written the address size into `length`, so it must be set again for the
    // option.
    length = sizeof on;
    ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length);
    found.push_back(on != 0);
  }
  return found;
}

// Qt sends a head and a body of more than some 16 KB in two writes, and
// without the low-delay option the second waits for the server's delayed
// acknowledgement: 40 ms and more on every such exchange.
TEST_F(ApiClientTest, TheConnectionsToTheServerSendWithoutWaitingForAnAcknowledgement) {
  server.routePrefix("PATCH", api("/")).answer(PosAnswer::jsonText(200, "{}"));
  // 64 KB is well above the size at which head and body go out in separate writes.
  const std::string big = R"({"note":")" + std::string(64 * 1024, 'x') + R"("})";
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(finish(apiCall(client->mutate("PATCH", "/orders/o1/items", jsonOf(big)))));
  }
  const std::vector<bool> connections = lowDelayOfConnectionsTo(server.baseUrl().port());
  // With no connection found, the loop below would check nothing and the test would pass.
  ASSERT_FALSE(connections.empty());
  for (const bool lowDelay : connections) EXPECT_TRUE(lowDelay);
}

}  // namespace
}  // namespace cashier
