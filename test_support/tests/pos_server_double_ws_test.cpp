/*
 * Runs the scripted POS server double against real WebSocket clients and checks both ends: what
 * the client receives and what the server logs. QWebSocket covers normal traffic, while RawClient
 * shows the exact bytes around a handshake or a dropped connection. Client and server share the
 * test's thread, so each step is followed by a wait that runs the event loop until the other side
 * has caught up. The server's logs and settings carry over between the steps of a test, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <QWebSocket>
#include <nlohmann/json.hpp>

#include "test_support/tests/pos_server_double_fixture.h"

using namespace std::chrono_literals;
using test_support::kHandshake;
using test_support::PosAnswer;
using test_support::RawClient;
using test_support::tests::PosServerDoubleTest;
using Json = nlohmann::ordered_json;

namespace {

TEST_F(PosServerDoubleTest, HttpAndWebSocketShareThePort) {
  server.route("GET", "/health").answer(PosAnswer::json(200, {{"deviceId", "srv-1"}}));
  EXPECT_EQ(send("GET", QStringLiteral("/health")).status, 200);
  {
    // An upgrade right behind a request on the same connection reaches the
    // WebSocket side unread.
    RawClient pipelined(server.port());
    ASSERT_TRUE(pipelined.send("GET /health HTTP/1.1\r\nHost: h\r\n\r\n" + kHandshake));
    ASSERT_TRUE(pipelined.waitFor("HTTP/1.1 101 "));
    EXPECT_TRUE(pipelined.received().startsWith("HTTP/1.1 200 OK\r\n"));
    ASSERT_TRUE(server.waitForWsConnections(1));
    // The same connection id in both logs proves that the upgrade took over the TCP connection
    // that had just served /health, not a second one.
    EXPECT_EQ(server.wsConnections().front().connectionId, server.requests().back().connectionId);
  }
  // Leaving the block closed the raw socket, but the server learns of that only through the event
  // loop. Clearing the log afterwards lets the waits and front() below refer to the QWebSocket
  // connection alone.
  ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  server.clearWsLog();

  QWebSocket client;
  QStringList received;
  // Zero means "not closed yet". Close codes on the wire start at 1000, so the wait further down
  // can test for a nonzero value.
  int closeCode = 0;
  QString closeReason;
  QObject::connect(&client, &QWebSocket::textMessageReceived, &client,
                   [&](const QString& text) { received << text; });
  // Binary messages go into the same list as hex text, so one comparison covers both kinds and
  // their order of arrival; the byte 0xff becomes "ff".
  QObject::connect(&client, &QWebSocket::binaryMessageReceived, &client,
                   [&](const QByteArray& data) { received << QString::fromLatin1(data.toHex()); });
  QObject::connect(&client, &QWebSocket::disconnected, &client, [&] {
    closeCode = client.closeCode();
    closeReason = client.closeReason();
  });
  QUrl url = server.wsUrl();
  url.setQuery(QStringLiteral("deviceId=dev-1&role=cashier"));
  client.open(url);
  ASSERT_TRUE(server.waitForWsConnections(1));
  // The server can log the connection before the client has read the 101 answer, so the client's
  // own state needs a second wait.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

  const auto& connection = server.wsConnections().front();
  EXPECT_EQ(connection.path, QStringLiteral("/ws"));
  EXPECT_EQ(connection.queryValue(QStringLiteral("deviceId")), QStringLiteral("dev-1"));
  EXPECT_EQ(connection.queryValue(QStringLiteral("role")), QStringLiteral("cashier"));
  EXPECT_EQ(connection.header("upgrade").toLower(), "websocket");
  EXPECT_TRUE(connection.open);

  client.sendTextMessage(QStringLiteral(R"({"type":"subscribe","payload":{"types":["order.*"]}})"));
  client.sendTextMessage(QStringLiteral(R"({"type":"ping"})"));
  client.sendBinaryMessage("\x01\x02");
  ASSERT_TRUE(server.waitForWsFrames(3));
  // Three frames went out but only the ping is answered. An answer to the subscribe or the binary
  // frame would upset this count or the list compared below.
  ASSERT_TRUE(test_support::waitUntil([&] { return received.size() == 1; }));
  EXPECT_EQ(received.front(), QStringLiteral(R"({"type":"pong"})"));
  const auto frames = server.wsFramesFrom(connection.connectionId);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].data, R"({"type":"subscribe","payload":{"types":["order.*"]}})");
  EXPECT_FALSE(frames[0].binary);
  EXPECT_EQ(frames[2].data, "\x01\x02");
  EXPECT_TRUE(frames[2].binary);

  server.pushText(QStringLiteral("one"));
  // An ordered_json keeps its keys in insertion order, which the exact text comparison below
  // relies on.
  server.pushJson(Json{{"type", "order.created"}, {"payload", {{"id", "o1"}}}});
  server.pushBinary("\xff", connection.connectionId);
  server.pushText(QStringLiteral("three"), connection.connectionId + 1);  // no such connection
  // Four is the pong from before plus "one", the JSON and the binary byte; mid(1) then skips the
  // pong.
  ASSERT_TRUE(test_support::waitUntil([&] { return received.size() == 4; }));
  EXPECT_EQ(received.mid(1),
            (QStringList{QStringLiteral("one"),
                         QStringLiteral(R"({"type":"order.created","payload":{"id":"o1"}})"),
                         QStringLiteral("ff")}));

  server.closeWs(1011, QStringLiteral("heartbeat timeout"));
  // The disconnected handler sets code and reason in one call, so once the code is seen the reason
  // is there too.
  ASSERT_TRUE(test_support::waitUntil([&] { return closeCode != 0; }));
  EXPECT_EQ(closeCode, 1011);
  EXPECT_EQ(closeReason, QStringLiteral("heartbeat timeout"));
  ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  EXPECT_EQ(server.wsConnections().front().closeCode, 1011);
}

TEST_F(PosServerDoubleTest, WebSocketEndsAsScripted) {
  // The client's own close is logged with its code and reason.
  {
    QWebSocket client;
    client.open(server.wsUrl());
    ASSERT_TRUE(
        test_support::waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    client.close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("bye"));
    // The open count is also 0 before the server has seen the client at all, so the log must be
    // non-empty as well.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return server.openWsCount() == 0 && !server.wsConnections().empty(); }));
    EXPECT_EQ(server.wsConnections().back().closeCode, 1001);
    EXPECT_EQ(server.wsConnections().back().closeReason, QStringLiteral("bye"));
  }
  // An abort drops the TCP connection without a close frame.
  {
    RawClient client(server.port());
    ASSERT_TRUE(client.send(kHandshake));
    ASSERT_TRUE(client.waitFor("\r\n\r\n"));
    ASSERT_TRUE(client.received().startsWith("HTTP/1.1 101 "));
    // Wait until the server counts the connection as open, so that abortWs() has something to
    // drop.
    ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 1; }));
    server.abortWs();
    ASSERT_TRUE(client.waitForEnd());
    // The blank line that ends the 101 headers is still the last thing received; a close frame
    // would have added bytes after it.
    EXPECT_TRUE(client.received().endsWith("\r\n\r\n"));
  }
  // Silent after the handshake: a ping gets nothing back.
  {
    server.setAnswerPings(false);
    QWebSocket client;
    QStringList received;
    QObject::connect(&client, &QWebSocket::textMessageReceived, &client,
                     [&](const QString& text) { received << text; });
    client.open(server.wsUrl());
    ASSERT_TRUE(
        test_support::waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    // The frame log covers the whole test, so the wait counts from its present size.
    const std::size_t before = server.wsFrames().size();
    client.sendTextMessage(QStringLiteral(R"({"type":"ping"})"));
    ASSERT_TRUE(server.waitForWsFrames(before + 1));
    // Pushed once the ping was in: a pong would have come before it.
    server.pushText(QStringLiteral("after the ping"));
    ASSERT_TRUE(test_support::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("after the ping")});
  }
  // A refused upgrade gets the chosen status and is logged as refused.
  {
    // This step comes last because the refusal stays in force: the raw handshake below is the
    // second upgrade turned away.
    server.refuseUpgrades(503);
    QWebSocket client;
    client.open(server.wsUrl());
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(server.wsConnections().back().refusedWith, 503);
    // 32 is the length of the expected status line, so headers and body play no part.
    EXPECT_EQ(exchangeRaw(kHandshake).left(32), "HTTP/1.1 503 Service Unavailable");
  }
}

}  // namespace
