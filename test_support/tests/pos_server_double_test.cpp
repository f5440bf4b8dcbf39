/*
 * Checks the scripted server double from the client's side. Raw sockets are used where exact bytes
 * or the way a connection ends matter, and Qt's network client where an ordinary request will do.
 * A test sets up routes, sends requests, and compares what came back with the script and often
 * with the double's own request log. Tests on the fixture get a freshly started double each; the
 * timer and listening tests build their own, since they need other constructor or start arguments.
 */
#include "test_support/pos_server_double.h"

#include <gtest/gtest.h>

#include <set>

#include <QNetworkReply>
#include <QTcpSocket>
#include <nlohmann/json.hpp>

#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/tests/pos_server_double_fixture.h"
#include "test_support/tests/raw_client.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::PosRequest;
using test_support::PosServerDouble;
using test_support::RawClient;
using test_support::tests::collect;
using test_support::tests::PosServerDoubleTest;
using test_support::tests::Reply;
using Fault = PosAnswer::Fault;

namespace {

TEST_F(PosServerDoubleTest, ScriptedAnswersArriveByteForByte) {
  // 1024 * 1024 gives the 1048576 that the expected Content-Length spells out.
  const QByteArray big(1024 * 1024, 'x');
  server.route("GET", "/json").answer(PosAnswer::json(200, {{"id", "a1"}, {"n", 2}}));
  server.route("DELETE", "/orders/7").answer(PosAnswer::bytes(204, {}));
  server.route("PATCH", "/orders/7")
      .answer(PosAnswer::json(409, {{"code", "order_frozen"}})
                  .withHeader("Retry-After", "30")
                  .withHeader("ETag", "\"v3\""));
  server.route("GET", "/big").answer(PosAnswer::bytes(200, big, "application/octet-stream"));
  server.route("POST", "/echo").handle([](const PosRequest& r) {
    return PosAnswer::json(201, {{"got", r.body.toStdString()}});
  });

  struct Case {
    const char* name;
    QByteArray request;
    QByteArray expected;
  };
  // The expected bytes fix the order of the headers too: Content-Type first, then the added ones
  // as they were added, then Content-Length. The 204 has neither a type nor a length. In the
  // chunked case, 5 and 6 bytes join to the 11 of "hello world", while the chunk extension and the
  // trailer leave no trace in the body.
  const Case cases[] = {
      {"200 with JSON", "GET /json HTTP/1.1\r\nHost: h\r\n\r\n",
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 17\r\n\r\n"
       R"({"id":"a1","n":2})"},
      {"204 without a body", "DELETE /orders/7 HTTP/1.1\r\nHost: h\r\n\r\n",
       "HTTP/1.1 204 No Content\r\n\r\n"},
      {"409 with extra headers",
       "PATCH /orders/7 HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\n{}",
       "HTTP/1.1 409 Conflict\r\nContent-Type: application/json\r\nRetry-After: 30\r\n"
       "ETag: \"v3\"\r\nContent-Length: 23\r\n\r\n"
       R"({"code":"order_frozen"})"},
      {"a 1 MB body", "GET /big HTTP/1.1\r\nHost: h\r\n\r\n",
       "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
       "1048576\r\n\r\n" +
           big},
      {"an answer to a chunked body",
       "POST /echo HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n"
       "5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\nX-Trailer: t\r\n\r\n",
       "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nContent-Length: 21\r\n\r\n"
       R"({"got":"hello world"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // exchangeRaw() reads as far as the Content-Length says and the whole answer is compared, so a
    // wrong length shows up as well.
    EXPECT_EQ(exchangeRaw(c.request), c.expected);
  }

  // The same answers through Qt's own client.
  const Reply conflict = send("PATCH", QStringLiteral("/orders/7"), "{}");
  EXPECT_EQ(conflict.status, 409);
  EXPECT_EQ(conflict.header("Retry-After"), "30");
  EXPECT_EQ(conflict.body, R"({"code":"order_frozen"})");
  EXPECT_EQ(send("GET", QStringLiteral("/big")).body, big);
  // Every request above must have found its route, and none may have been taken for malformed.
  EXPECT_EQ(server.unmatchedCount(), 0u);
  EXPECT_TRUE(server.malformed().empty());
}

TEST_F(PosServerDoubleTest, AnswerQueueRunsInTurnAndRepeatsItsLast) {
  // The first request takes "a", the second "b"; with the queue at its end, the third gets "b"
  // again.
  server.route("GET", "/x").answer(PosAnswer::bytes(500, "a")).answer(PosAnswer::bytes(200, "b"));
  server.routePrefix("GET", QStringLiteral("/api/")).answer(PosAnswer::bytes(200, "prefix"));
  // Added last, so it wins over the prefix route for its own requests.
  server
      .routeWhen([](const PosRequest& r) {
        return r.path.startsWith(QStringLiteral("/api/")) &&
               r.queryValue(QStringLiteral("v")) == QStringLiteral("2");
      })
      .answer(PosAnswer::bytes(200, "predicate"));

  EXPECT_EQ(send("GET", QStringLiteral("/x")).status, 500);
  EXPECT_EQ(send("GET", QStringLiteral("/x")).body, "b");
  EXPECT_EQ(send("GET", QStringLiteral("/x")).body, "b");
  // With v=1 the predicate refuses, and the request falls through to the older prefix route.
  EXPECT_EQ(send("GET", QStringLiteral("/api/menu?v=1")).body, "prefix");
  EXPECT_EQ(send("GET", QStringLiteral("/api/menu?v=2")).body, "predicate");

  // The path has a route, but only for GET. The double answers 404 by itself, and still logs the
  // request, marked as unmatched.
  const Reply unmatched = send("POST", QStringLiteral("/x"));
  EXPECT_EQ(unmatched.status, 404);
  EXPECT_EQ(unmatched.body, R"({"detail":"no route"})");
  EXPECT_EQ(server.unmatchedCount(), 1u);
  EXPECT_FALSE(server.requests().back().matched);
}

TEST_F(PosServerDoubleTest, KeepAliveKeepsOneConnectionAndTheLogKeepsHeaders) {
  server.route("GET", "/ping").handle([](const PosRequest& r) {
    // Echoing the number lets the loop notice an answer that belongs to another request.
    return PosAnswer::bytes(200, r.queryValue(QStringLiteral("n")).toUtf8());
  });
  for (int i = 0; i < 100; ++i) {
    const Reply reply = send("GET", QStringLiteral("/ping?n=%1").arg(i));
    ASSERT_EQ(reply.body, QByteArray::number(i));
  }
  ASSERT_EQ(server.requests().size(), 100u);
  std::set<quint64> ids;
  for (const auto& r : server.requests()) ids.insert(r.connectionId);
  // Each request was sent after the previous answer was complete, so the client could reuse its
  // connection all 100 times.
  EXPECT_EQ(ids.size(), 1u);

  // Several requests at once are served on connections of their own.
  server.route("GET", "/slow").answer(PosAnswer::bytes(200, "s").after(50ms));
  std::vector<QNetworkReply*> inFlight;
  for (int i = 0; i < 6; ++i) inFlight.push_back(nam.get(request(QStringLiteral("/slow"))));
  // Collected only after all six are under way; waiting inside the first loop would send them one
  // by one.
  for (auto* reply : inFlight) EXPECT_EQ(collect(reply).body, "s");
  ids.clear();
  for (const auto& r : server.requests("GET", "/slow")) ids.insert(r.connectionId);
  // How many connections to open is the client's choice, so the test asks for more than one and
  // not for six.
  EXPECT_GT(ids.size(), 1u);

  server.clearRequests();
  // The /ping route is for GET, so this POST is answered 404; only the status line's first 15
  // characters matter, as the log is what is examined next.
  EXPECT_EQ(exchangeRaw("POST /ping?a=%C3%A9&b=x%20y HTTP/1.1\r\nHost: h\r\nx-lower: 1\r\n"
                        "X-App-Type: CASHIER\r\nIdempotency-Key: k-1\r\nContent-Length: 3\r\n\r\n"
                        "abc")
                .left(15),
            "HTTP/1.1 404 No");
  ASSERT_EQ(server.requests().size(), 1u);
  const PosRequest& logged = server.requests().front();
  // The log keeps the headers in the order sent and with their spelling, while the lookup below
  // ignores case.
  const test_support::PosHeaders expected{{"Host", "h"},
                                          {"x-lower", "1"},
                                          {"X-App-Type", "CASHIER"},
                                          {"Idempotency-Key", "k-1"},
                                          {"Content-Length", "3"}};
  EXPECT_EQ(logged.headers, expected);
  EXPECT_EQ(logged.header("x-app-type"), "CASHIER");
  EXPECT_FALSE(logged.hasHeader("If-Match"));
  EXPECT_EQ(logged.method, "POST");
  // The target stays as it was sent, while the path and query values are decoded: %C3%A9 is the
  // two UTF-8 bytes of é, and %20 is a space.
  EXPECT_EQ(logged.target, "/ping?a=%C3%A9&b=x%20y");
  EXPECT_EQ(logged.path, QStringLiteral("/ping"));
  EXPECT_EQ(logged.queryValue(QStringLiteral("a")), QStringLiteral("é"));
  EXPECT_EQ(logged.queryValue(QStringLiteral("b")), QStringLiteral("x y"));
  EXPECT_EQ(logged.body, "abc");
}

TEST_F(PosServerDoubleTest, FaultsReachTheClientAsWhatTheyAre) {
  const QByteArray body = "0123456789";
  struct Case {
    const char* name;
    Fault fault;
    QByteArray received;  // all the client gets
    int endError;         // how the connection ends
  };
  // An endError of 0 is an orderly close and ECONNRESET an abrupt one. In the middle case the head
  // promises 10 bytes and 5 arrive.
  const Case cases[] = {
      {"close without an answer", Fault::closeWithoutAnswer, "", 0},
      {"close in the middle of the body", Fault::closeMidBody,
       "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234", 0},
      {"reset", Fault::reset, "", ECONNRESET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves /f with this case's answer alone.
    server.clearRoutes();
    server.route("GET", "/f").answer(PosAnswer::bytes(200, body).withFault(c.fault));
    RawClient client(server.port());
    ASSERT_TRUE(client.send("GET /f HTTP/1.1\r\nHost: h\r\n\r\n"));
    ASSERT_TRUE(client.waitForEnd());
    EXPECT_EQ(client.received(), c.received);
    EXPECT_EQ(client.endError(), c.endError);

    const Reply reply = send("GET", QStringLiteral("/f"));
    EXPECT_TRUE(reply.finished);
    // Qt's client reports all three faults as the same error, which is why the raw client above
    // has to tell them apart.
    EXPECT_EQ(reply.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_NE(reply.body, body);
  }

  // Stalls: the head alone, or nothing at all while the body stays unread.
  server.clearRoutes();
  server.route("GET", "/head").answer(PosAnswer::bytes(200, body).withFault(Fault::stallAfterHead));
  server.route("POST", "/upload").answer(PosAnswer::failing(Fault::stallBeforeBody));
  RawClient headOnly(server.port());
  ASSERT_TRUE(headOnly.send("GET /head HTTP/1.1\r\nHost: h\r\n\r\n"));
  ASSERT_TRUE(headOnly.waitFor("\r\n\r\n"));
  const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";
  EXPECT_EQ(headOnly.received(), head);
  RawClient uploader(server.port());
  // The head announces ten million bytes, far more than the socket buffers are expected to hold if
  // the double never reads.
  ASSERT_TRUE(
      uploader.send("POST /upload HTTP/1.1\r\nHost: h\r\nContent-Length: 10000000\r\n\r\n"));
  // The body backs up into the client, for no one reads it.
  EXPECT_FALSE(uploader.send(QByteArray(10000000, 'b'), 300ms));
  // A request answered after both: the double has had its turns since.
  EXPECT_TRUE(send("GET", QStringLiteral("/after")).finished);
  headOnly.poll();
  uploader.poll();
  EXPECT_EQ(headOnly.received(), head);
  // The connection must still be open: a stall differs from closeMidBody in that the client is
  // left waiting for the 10 promised bytes.
  EXPECT_FALSE(headOnly.ended());
  EXPECT_TRUE(uploader.received().isEmpty());
  EXPECT_FALSE(uploader.ended());
  // The request is logged although its body was never read, so a test can see that the upload
  // arrived.
  EXPECT_TRUE(server.requests("POST", QStringLiteral("/upload")).back().body.isEmpty());
}

TEST_F(PosServerDoubleTest, StopRefusesConnectsAndStartServesTheSamePortAgain) {
  server.route("GET", "/health").answer(PosAnswer::bytes(200, "up"));
  // Remembered before the stop, for the refused connect and for the comparison after the restart.
  const quint16 port = server.port();
  server.stop();
  EXPECT_FALSE(server.isListening());
  QTcpSocket refused;
  refused.connectToHost(QHostAddress::LocalHost, port);
  // A socket that is unconnected after connectToHost() has finished its attempt; the error then
  // tells why.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return refused.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);

  ASSERT_TRUE(server.start());
  EXPECT_EQ(server.port(), port);
  // The route was added before the stop, so this also shows that routes survive it.
  EXPECT_EQ(send("GET", QStringLiteral("/health")).body, "up");
}

TEST_F(PosServerDoubleTest, PausedAcceptingLeavesConnectsUnansweredUntilResumed) {
  server.route("GET", "/health").answer(PosAnswer::bytes(200, "up"));
  server.pauseAccepting();
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, server.port());
  // Neither accepted nor refused: unlike after stop(), the connect has to hang for the whole 1.5
  // seconds.
  EXPECT_FALSE(test_support::waitUntil(
      [&] { return client.state() != QAbstractSocket::ConnectingState; }, 1500ms));

  server.resumeAccepting();
  // The wait is long because TCP repeats an unanswered connect at growing intervals, so the next
  // try may come seconds after accepting resumes.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return client.state() == QAbstractSocket::ConnectedState; }, 15s));
  client.write("GET /health HTTP/1.1\r\nHost: h\r\n\r\n");
  // The whole answer is 40 bytes: 17 for the status line, 19 for "Content-Length: 2" with its line
  // end, 2 for the blank line and 2 for "up".
  ASSERT_TRUE(test_support::waitUntil([&] { return client.bytesAvailable() >= 40; }));
  EXPECT_TRUE(client.readAll().endsWith("\r\n\r\nup"));
}

TEST(PosServerDoubleTimers, ADelayIsReleasedOnlyWhenTheTestAdvancesTime) {
  // The order of these three matters: the timers use the clock and the double uses the timers, so
  // each is destroyed before what it depends on.
  test_support::FakeClock clock;
  cashier::FakeTimerFactory timers(clock);
  PosServerDouble server(&timers);
  ASSERT_TRUE(server.start());
  server.route("GET", "/slow").answer(PosAnswer::bytes(200, "late").after(5s));
  QNetworkAccessManager nam;
  QNetworkReply* reply =
      nam.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/slow")))));
  // The delay starts when the request arrives, so time may be moved only after that; otherwise the
  // 5 seconds would be counted from a later point.
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.requests().front().arrivedAt, clock.now());

  // 4999 ms leaves exactly one of the 5000, and the step after it releases the answer.
  timers.advance(4999ms);
  EXPECT_TRUE(timers.hasTimerDueIn(1ms)) << "the answer waits for its last millisecond";
  EXPECT_FALSE(reply->isFinished());
  timers.advance(1ms);
  // The fake time only releases the answer; it still has to cross a real socket, which collect()
  // waits for.
  const Reply done = collect(reply);
  EXPECT_EQ(done.status, 200);
  EXPECT_EQ(done.body, "late");
}

TEST(PosServerDoubleListening, ListensOnLoopbackOnly) {
  PosServerDouble v4;
  ASSERT_TRUE(v4.start());
  // By default the double listens on the IPv4 loopback address and nowhere else.
  EXPECT_EQ(v4.listeningAddresses(), QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});

  PosServerDouble both;
  ASSERT_TRUE(both.start(0, true));
  const QList<QHostAddress> expected{QHostAddress(QHostAddress::LocalHost),
                                     QHostAddress(QHostAddress::LocalHostIPv6)};
  EXPECT_EQ(both.listeningAddresses(), expected);
  for (const auto& address : both.listeningAddresses()) EXPECT_TRUE(address.isLoopback());
  QTcpSocket v6;
  // A single port number serves both address families, so the IPv6 client connects to the port()
  // of the pair.
  v6.connectToHost(QHostAddress::LocalHostIPv6, both.port());
  EXPECT_TRUE(
      test_support::waitUntil([&] { return v6.state() == QAbstractSocket::ConnectedState; }));
}

}  // namespace
