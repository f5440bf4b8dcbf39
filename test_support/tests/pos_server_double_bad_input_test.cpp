// What a broken or hostile client sends must neither crash the double nor
// grow its buffers; each such input is logged and answered 400 or closed.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "test_support/pos_server_double.h"
#include "test_support/tests/raw_client.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::kHandshake;
using test_support::PosAnswer;
using test_support::PosRequest;
using test_support::PosServerDouble;
using test_support::RawClient;

namespace {

// A client frame: FIN as given, masked with a fixed key, the length in the
// shortest form unless `declared` claims another.
QByteArray clientFrame(int opcode, const QByteArray& payload, bool fin = true,
                       qint64 declared = -1) {
  // `declared` changes only the length in the header; the payload that follows keeps its real
  // size.
  const quint64 length = declared < 0 ? static_cast<quint64>(payload.size()) : declared;
  QByteArray frame;
  // FIN is the top bit and the opcode the low four: a final text frame starts with 0x81.
  frame.append(static_cast<char>((fin ? 0x80 : 0) | (opcode & 0x0f)));
  // The length field has seven bits, of which 126 and 127 announce a longer form. 125 fits
  // directly, 200 becomes 0xFE 0x00 0xC8, and 70000 takes 127 and eight bytes, highest first. The
  // 0x80 in each form marks the frame as masked, as the protocol demands of clients.
  if (length < 126) {
    frame.append(static_cast<char>(0x80 | length));
  } else if (length <= 0xffff) {
    frame.append(static_cast<char>(0x80 | 126));
    frame.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xff));
  } else {
    frame.append(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.append(static_cast<char>(length >> shift));
  }
  const char mask[4] = {0x12, 0x34, 0x56, 0x78};
  frame.append(mask, 4);
  // The key repeats every four bytes, so byte 4 is combined with 0x12 again.
  for (qsizetype i = 0; i < payload.size(); ++i) frame.append(payload[i] ^ mask[i % 4]);
  return frame;
}

// Each test gets a newly started double with an empty log. The echo route gives the cases with a
// body something to reach.
class PosServerDoubleBadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.route("GET", "/health").answer(PosAnswer::bytes(200, "up"));
    server.route("POST", "/echo").handle([](const PosRequest& r) {
      return PosAnswer::bytes(200, r.body);
    });
  }

  // The double still serves a well-formed client.
  void expectServing() {
    // A client of its own means a fresh connection, independent of the one just broken.
    QNetworkAccessManager nam;
    QNetworkReply* reply =
        nam.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/health")))));
    ASSERT_TRUE(test_support::waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->readAll(), "up");
    delete reply;
  }

  PosServerDouble server;
};

TEST_F(PosServerDoubleBadInputTest, EachBadInputIsLoggedAndAnswered400OrClosed) {
  const QByteArray bigHead =
      "GET /health HTTP/1.1\r\nX-Big: " + QByteArray(1024 * 1024, 'a') + "\r\n\r\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    bool answers400;  // otherwise the connection just ends
  };
  // The two overflow cases go past 64 bits: twenty nines exceed 18446744073709551615, and twenty
  // hex digits make 80 bits. A number such as 1e3 must be refused whole, not read as 1. Input that
  // merely stops early gets no 400, since the request never became complete.
  const Case cases[] = {
      {"a garbage request line", "\x01\x02 what\r\n\r\n", true},
      {"a request line without a version", "GET /health\r\n\r\n", true},
      {"a header without a colon", "GET /health HTTP/1.1\r\nHost h\r\n\r\n", true},
      {"a head of 1 MB", bigHead, false},
      {"a Content-Length that is no number", "POST /echo HTTP/1.1\r\nContent-Length: 1e3\r\n\r\n",
       true},
      {"a Content-Length beyond any body",
       "POST /echo HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", true},
      {"a Content-Length that promises more than comes",
       "POST /echo HTTP/1.1\r\nContent-Length: 100\r\n\r\nshort", false},
      {"both Content-Length and chunked",
       "POST /echo HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", true},
      {"a chunk size that overflows",
       "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n", true},
      {"a chunk without its CRLF",
       "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcXY", true},
      {"a close in the middle of a head", "GET /health HTTP/1.1\r\nHo", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one double and its log keeps growing, so each case is measured from the
    // count before it.
    const std::size_t malformedBefore = server.malformed().size();
    RawClient client(server.port());
    client.send(c.bytes);  // may break off when the double closes first
    // Ends the client's side of the stream. Without it the double could go on waiting for the 95
    // bytes missing from the promised 100, or for the rest of the half head.
    client.shutdownWrite();
    ASSERT_TRUE(client.waitForEnd());
    if (c.answers400) {
      EXPECT_TRUE(client.received().startsWith("HTTP/1.1 400 Bad Request\r\n"));
    } else {
      // Whether the double says anything before closing is left open; it just must not report
      // success.
      EXPECT_FALSE(client.received().startsWith("HTTP/1.1 200"));
    }
    ASSERT_TRUE(
        test_support::waitUntil([&] { return server.malformed().size() == malformedBefore + 1; }));
    // `back()` is this case's entry, as the wait above saw exactly one more.
    EXPECT_FALSE(server.malformed().back().reason.isEmpty());
    expectServing();
  }

  // A Content-Length shorter than the body: the rest is read as the next
  // request, which is garbage.
  RawClient shortLength(server.port());
  // The body is taken as "ab" and echoed with 200. What is left, "cdef", then stands where a
  // request line should be and earns the 400 on the same connection.
  shortLength.send("POST /echo HTTP/1.1\r\nContent-Length: 2\r\n\r\nabcdef\r\n\r\n");
  ASSERT_TRUE(shortLength.waitForEnd());
  EXPECT_TRUE(
      shortLength.received().startsWith("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nab"
                                        "HTTP/1.1 400 "));
}

TEST_F(PosServerDoubleBadInputTest, ATextFrameThatIsNotUtf8ClosesTheWebSocket) {
  RawClient client(server.port());
  ASSERT_TRUE(client.send(kHandshake));
  ASSERT_TRUE(client.waitFor("\r\n\r\n"));
  // The socket must be counted as open first, or the later wait for 0 could succeed before
  // anything happened.
  ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 1; }));
  // The bytes 0xff and 0xfe never occur in UTF-8, so the text is invalid from its first byte.
  ASSERT_TRUE(client.send(clientFrame(0x1, "\xff\xfe\xfd")));
  ASSERT_TRUE(client.waitForEnd());
  ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  EXPECT_TRUE(server.wsFrames().empty());
  // 1007 is the WebSocket close code for data that does not fit the message's type.
  EXPECT_EQ(server.wsConnections().back().closeCode, 1007);
  ASSERT_EQ(server.malformed().size(), 1u);
  expectServing();
}

// Random heads and frames, built from the pieces that break parsers: every
// connection ends answered or closed, and the double keeps serving.
TEST_F(PosServerDoubleBadInputTest, FuzzedHeadsAndFramesLeaveTheDoubleRunning) {
  // The seed is fixed so that a failing run can be repeated with the same build. Adding, removing
  // or reordering draws changes all the input after that point.
  std::mt19937 random(20250305);
  // `from` must not be empty, or size() - 1 would wrap around.
  auto pick = [&](const std::vector<QByteArray>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  // May be empty, and may hold any byte, line ends and zeros included.
  auto noise = [&](int maxLength) {
    QByteArray bytes(std::uniform_int_distribution<int>(0, maxLength)(random), '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    return bytes;
  };
  auto number = [&] {
    // The random shift spreads the values over all magnitudes; without it nearly every number
    // would be huge. For example, 2^39 shifted by 30 gives 512.
    return QByteArray::number(std::uniform_int_distribution<qint64>(0, 1LL << 40)(random) >>
                              std::uniform_int_distribution<int>(0, 40)(random));
  };
  // Each piece is mostly well-formed, so that most heads get past the request
  // line and the parser's deeper states are reached too.
  auto either = [&](const QByteArray& usual, const std::vector<QByteArray>& odd) {
    // The odd pieces are built before the choice is made, so a noise() among them uses up random
    // numbers even when the usual piece is taken.
    return chance(95) ? usual : pick(odd);
  };
  const std::vector<QByteArray> methods{"GET", "POST", "PATCH", "DELETE", "HEAD", "OPTIONS"};
  const std::vector<QByteArray> targets{"/health", "/echo", "/ws", "/ws?deviceId=x",
                                        "/echo?a=%C3%A9"};
  // The request line is made of six pieces, each usual 95 times in 100, so about 74 of 100 heads
  // have a wholly usual one.
  auto head = [&] {
    const QByteArray eol = either("\r\n", {"\n", "\r", "", "\r\r\n"});
    QByteArray text =
        either(pick(methods), {"get", "G\x01T", "", noise(6)}) + either(" ", {"\t", "  "}) +
        either(pick(targets),
               {"*", "/%zz%", "http://h/echo?x=1", "relative", "/a b", "", noise(20)}) +
        either(" ", {"\t", ""}) +
        either("HTTP/1.1", {"HTTP/1.0", "HTTP/2", "HTTP/1.1 ", "", noise(8)}) + eol;
    // Headers are drawn independently, so a head can carry two Content-Lengths, or a
    // Content-Length beside chunked.
    const int headers = std::uniform_int_distribution<int>(0, 8)(random);
    for (int i = 0; i < headers; ++i) {
      switch (std::uniform_int_distribution<int>(0, 8)(random)) {
        case 0:
          text += "Host: h";
          break;
        case 1:
          text += "Content-Length: " + (chance(80) ? number() : noise(8));
          break;
        case 2:
          text +=
              "Transfer-Encoding: " + either("chunked", {"gzip, chunked", "gzip", "chunked, gzip"});
          break;
        case 3:
          text += "Connection: " + pick({"close", "keep-alive", "Upgrade"});
          break;
        case 4:
          text += "Upgrade: websocket";
          break;
        case 5:
          // Two header lines in one piece, as an upgrade needs both and separate draws would
          // seldom bring them together.
          text += "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13";
          break;
        case 6:
          // Eight of these make a head of about 32,000 bytes.
          text += either("X-Long: " + QByteArray(4000, 'v'), {" folded", "\x7f: x"});
          break;
        case 7:
          text += "X-Bytes: " + noise(40);
          break;
        default:
          text += noise(12) + ":" + noise(40);
          break;
      }
      text += either("\r\n", {"\n", "\r", ""});
    }
    text += either("\r\n", {"", "\n", noise(4)});
    // What follows the head is drawn without regard to its headers, so the length they announce
    // seldom fits the bytes that come.
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0:
        break;
      case 1:
        text += noise(300);
        break;
      case 2:
        // The chunk size is written in hex and drawn apart from the noise, so it mostly disagrees
        // with the data: 28 would promise 40 bytes where perhaps 12 follow.
        text += QByteArray::number(std::uniform_int_distribution<int>(0, 40)(random), 16) + "\r\n" +
                noise(40) + "\r\n0\r\n\r\n";
        break;
      default:
        // A size too large for 64 bits, a negative one, and a correct body with a chunk extension
        // and a trailer.
        text += pick({"FFFFFFFFFFFFFFFFFFFFFF\r\n", "-1\r\n", "5;x\r\nhello\r\n0\r\nT: t\r\n\r\n"});
        break;
    }
    return text;
  };
  auto frames = [&] {
    QByteArray bytes;
    const int count = std::uniform_int_distribution<int>(1, 5)(random);
    for (int i = 0; i < count; ++i) {
      // Mostly text, binary, close, ping, pong and continuation; now and then a reserved one.
      const int common[] = {0x1, 0x2, 0x8, 0x9, 0xa, 0x0};
      const int opcode = chance(70) ? common[std::uniform_int_distribution<int>(0, 5)(random)]
                                    : std::uniform_int_distribution<int>(0, 15)(random);
      QByteArray payload = chance(30) ? QByteArray(R"({"type":"ping"})") : noise(200);
      // One frame in ten claims a length of up to 2^62, whatever it really carries.
      const qint64 declared =
          chance(10) ? std::uniform_int_distribution<qint64>(0, 1LL << 62)(random) : -1;
      // One in five built frames lacks FIN, which leaves a fragmented message open for the next
      // frame to continue or disturb.
      bytes += chance(5) ? noise(30) : clientFrame(opcode, payload, chance(80), declared);
    }
    return bytes;
  };

  constexpr int kIterations = 10000;
  constexpr int kBatch = 50;
  int answered = 0;
  // 200 rounds of 50 connections; the clients of a round are destroyed before the next, which
  // bounds the number of open sockets.
  for (int done = 0; done < kIterations; done += kBatch) {
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<QByteArray> later;  // frames go after the handshake's answer
    for (int i = 0; i < kBatch; ++i) {
      clients.push_back(std::make_unique<RawClient>(server.port()));
      const bool webSocket = chance(20);
      QByteArray first = webSocket ? kHandshake : head();
      // Two heads in one send, so the second is already waiting when the first has been read.
      if (!webSocket && chance(20)) first += head();  // pipelined
      clients.back()->send(first);
      later.push_back(webSocket ? frames() : QByteArray());
    }
    for (int i = 0; i < kBatch; ++i) {
      if (!later[i].isEmpty()) {
        clients[i]->waitFor("\r\n\r\n");
        // Neither result is checked, because a connection that the double has closed is an allowed
        // outcome here.
        clients[i]->send(later[i]);
      }
      clients[i]->shutdownWrite();
    }
    for (auto& client : clients) {
      ASSERT_TRUE(client->waitForEnd(10s)) << "a connection stayed open";
      // Silence followed by a close is fine for a single connection, so answers are only counted.
      if (!client->received().isEmpty()) ++answered;
    }
  }
  // Guards against a double that passes by closing every connection without a word.
  EXPECT_GT(answered, 0);

  EXPECT_TRUE(server.isListening());
  expectServing();
}

}  // namespace
