#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QAnyStringView>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

#include "core/utils/date_time.h"

class QTcpSocket;

namespace cashier {
class TimerFactory;
}

namespace test_support {

using PosHeaders = QList<std::pair<QByteArray, QByteArray>>;

/// The head of a request as it arrived: request line, query and headers in
/// arrival order and spelling.
struct PosRequestHead {
  quint64 connectionId = 0;
  QByteArray method;
  QByteArray target;  // the raw request target
  QString path;       // the target's path, percent-decoded
  QList<std::pair<QString, QString>> query;
  PosHeaders headers;
  core::DateTime arrivedAt;  // when the head was complete, on the double's clock

  /// The first header of that name, whatever its case; empty when absent.
  [[nodiscard]] QByteArray header(QByteArrayView name) const;
  [[nodiscard]] bool hasHeader(QByteArrayView name) const;
  /// The first query item of that name; a null string when absent.
  [[nodiscard]] QString queryValue(QAnyStringView name) const;
};

/// One HTTP request of the log.
struct PosRequest : PosRequestHead {
  QByteArray body;
  bool matched = true;  // false: no route took it and it got the 404 of the double

  /// The body read as JSON; throws when it is not JSON.
  [[nodiscard]] nlohmann::ordered_json json() const;
};

/// What the double answers to one request: a status, headers, a body and how
/// it is delivered. Content-Length is added unless the headers set it (or a
/// Transfer-Encoding) themselves, so a test can also send one that lies.
struct PosAnswer {
  enum class Fault {
    none,
    stallAfterHead,      // sends the head (with the body's length), then nothing
    stallBeforeBody,     // leaves the body unread (on a method-and-path route) and never answers
    closeWithoutAnswer,  // reads the request, then closes (Qt's client retries a GET once)
    closeMidBody,        // sends the head and half the body, then closes
    reset,               // drops the connection with a TCP reset
    drip,                // sends the head, then the body a byte every `dripEvery`
  };

  int status = 200;
  PosHeaders headers;
  QByteArray body;
  std::chrono::milliseconds delay{0};  // before the head, on the double's timers
  Fault fault = Fault::none;
  std::chrono::milliseconds dripEvery{0};  // between the bytes of a dripped body

  /// `body` as compact JSON text with the type "application/json".
  [[nodiscard]] static PosAnswer json(int status, const nlohmann::ordered_json& body);
  /// The same answer from JSON text, for a file that builds no document of its own.
  [[nodiscard]] static PosAnswer jsonText(int status, std::string_view body);
  /// Raw bytes; a content type is sent only when given.
  [[nodiscard]] static PosAnswer bytes(int status, QByteArray body, QByteArray contentType = {});
  /// No answer at all, or a broken one.
  [[nodiscard]] static PosAnswer failing(Fault fault);

  [[nodiscard]] PosAnswer withHeader(QByteArray name, QByteArray value) const;
  [[nodiscard]] PosAnswer after(std::chrono::milliseconds wait) const;
  [[nodiscard]] PosAnswer withFault(Fault how) const;
  /// The body one byte every `every`, on the double's timers (Fault::drip).
  [[nodiscard]] PosAnswer dripped(std::chrono::milliseconds every) const;
};

/// A scripted route: either a queue of answers given in turn, the last one
/// repeating, or a handler that builds each answer from the request. Until
/// either is given it answers 200 without a body.
class PosRoute {
 public:
  using Handler = std::function<PosAnswer(const PosRequest&)>;

  /// Appends an answer to the queue (and drops a handler).
  PosRoute& answer(PosAnswer answer);
  /// Answers every request through `handler` (and drops the queue).
  PosRoute& handle(Handler handler);
  /// Requests this route has taken.
  [[nodiscard]] int hits() const { return m_hits; }

 private:
  friend class PosServerDouble;
  std::function<bool(const PosRequestHead&)> m_matchHead;
  std::function<bool(const PosRequest&)> m_matchRequest;
  std::vector<PosAnswer> m_answers;
  std::size_t m_next = 0;
  Handler m_handler;
  int m_hits = 0;
};

/// One WebSocket handshake the double saw, accepted or refused.
struct PosWsConnection : PosRequestHead {
  int refusedWith = 0;  // the HTTP status of a refused upgrade; 0 when accepted
  bool open = false;
  /// The code and reason of the close frame that ended the connection, sent
  /// by either side; Qt gives 1000 when it ended without one.
  int closeCode = 0;
  QString closeReason;
};

/// One frame a client sent, in arrival order.
struct PosWsFrame {
  quint64 connectionId = 0;
  bool binary = false;
  QByteArray data;
};

/// A request or frame the double could not take, with why.
struct PosMalformed {
  quint64 connectionId = 0;
  QByteArray reason;
};

/// The branch server as the till's tests meet it: HTTP/1.1 and WebSocket on
/// one loopback port, scripted by route, with logs of what clients sent.
///
///     PosServerDouble server;
///     ASSERT_TRUE(server.start());
///     server.route("GET", "/health").answer(PosAnswer::json(200, {{"deviceId", "srv"}}));
///     ... point the client at server.baseUrl() ...
///     ASSERT_TRUE(server.waitForRequests(1));
///
/// It runs on the test's event loop (no thread of its own). Delays run on the
/// given timers, which must outlive the double, or on Qt timers without them.
/// The double listens on 127.0.0.1 (and [::1] when asked), never elsewhere.
/// A GET of "/ws" that asks for a WebSocket upgrade becomes a WebSocket;
/// everything else is HTTP, and a request no route takes gets 404
/// {"detail":"no route"}.
class PosServerDouble : public QObject {
  Q_OBJECT

 public:
  /// Addresses every connection in `push…`, `closeWs` and `abortWs`.
  static constexpr quint64 kAllConnections = 0;

  explicit PosServerDouble(cashier::TimerFactory* timers = nullptr, QObject* parent = nullptr);
  ~PosServerDouble() override;

  // --- Listening ---

  /// Listens on 127.0.0.1 (and [::1] with `alsoIpv6`) at `port`; port 0 takes
  /// a free one at the first start and the same one at every later start.
  bool start(quint16 port = 0, bool alsoIpv6 = false);
  /// Closes the port and drops every connection; connects are refused.
  void stop();
  [[nodiscard]] bool isListening() const;
  [[nodiscard]] quint16 port() const { return m_port; }
  [[nodiscard]] QList<QHostAddress> listeningAddresses() const;
  /// "http://127.0.0.1:<port>" and "ws://127.0.0.1:<port>/ws".
  [[nodiscard]] QUrl baseUrl() const;
  [[nodiscard]] QUrl wsUrl() const;
  /// Stops accepting with a backlog so small that further connects stay
  /// unanswered (no SYN-ACK) until `resumeAccepting`.
  void pauseAccepting();
  void resumeAccepting();

  // --- HTTP scripting; the route added last wins when several match ---

  /// Requests of `method` (any when empty) for exactly `path` (decoded, without the query).
  PosRoute& route(QByteArray method, QAnyStringView path);
  /// Requests of `method` (any when empty) whose path starts with `pathPrefix`.
  PosRoute& routePrefix(QByteArray method, QAnyStringView pathPrefix);
  /// Requests for which `predicate` holds; it sees the whole request, body included.
  PosRoute& routeWhen(std::function<bool(const PosRequest&)> predicate);
  void clearRoutes();

  // --- Logs ---

  [[nodiscard]] const std::vector<PosRequest>& requests() const { return m_requests; }
  /// The requests of that method (any when empty) and path.
  [[nodiscard]] std::vector<PosRequest> requests(QByteArrayView method, QAnyStringView path) const;
  [[nodiscard]] std::size_t unmatchedCount() const;
  /// Runs the event loop until the log holds `count` requests.
  bool waitForRequests(std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Empties the request log and the malformed log.
  void clearRequests();
  /// Requests that the doubles alive hold on purpose, of every double: those
  /// stalled by a fault, and those whose answer waits for a delay on the
  /// double's timers. The loop is quiet once nothing else is in flight.
  [[nodiscard]] static std::size_t heldRequests();
  [[nodiscard]] const std::vector<PosMalformed>& malformed() const { return m_malformed; }

  [[nodiscard]] const std::vector<PosWsConnection>& wsConnections() const {
    return m_wsConnections;
  }
  /// The connection of that id (valid until the log grows); null when unknown.
  [[nodiscard]] const PosWsConnection* wsConnection(quint64 id) const;
  [[nodiscard]] std::size_t openWsCount() const;
  [[nodiscard]] const std::vector<PosWsFrame>& wsFrames() const { return m_wsFrames; }
  [[nodiscard]] std::vector<PosWsFrame> wsFramesFrom(quint64 connectionId) const;
  bool waitForWsConnections(std::size_t count,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool waitForWsFrames(std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Forgets the frames and the connections that have ended.
  void clearWsLog();

  // --- WebSocket behaviour ---

  void pushText(const QString& text, quint64 connectionId = kAllConnections);
  void pushJson(const nlohmann::ordered_json& message, quint64 connectionId = kAllConnections);
  /// `{"type": type}`, for a caller that builds no other JSON.
  void pushType(std::string_view type, quint64 connectionId = kAllConnections);
  void pushBinary(const QByteArray& data, quint64 connectionId = kAllConnections);
  /// One text frame whose head announces `announcedBytes`, followed by up to
  /// `sentBytes` of its body as the connection takes them: a hostile frame
  /// without holding it in memory.
  void pushFrameHead(quint64 announcedBytes, quint64 sentBytes,
                     quint64 connectionId = kAllConnections);
  /// Sends a close frame with `code` and `reason`.
  void closeWs(int code, const QString& reason, quint64 connectionId = kAllConnections);
  /// Drops the TCP connection without a close frame.
  void abortWs(quint64 connectionId = kAllConnections);
  /// Answers further upgrades with `status` (0 accepts them again).
  void refuseUpgrades(int status) { m_refuseUpgradesWith = status; }
  /// Whether {"type":"ping"} gets {"type":"pong"} (on by default). Off, the
  /// double sends nothing after the handshake unless told to.
  void setAnswerPings(bool on) { m_answerPings = on; }

 signals:
  /// A WebSocket handshake was accepted.
  void wsConnected(quint64 connectionId);

 private:
  class HttpConnection;
  class Listener;
  class WsSide;
  friend class HttpConnection;
  friend class WsSide;

  PosRoute& addRoute(PosRoute route);
  PosRoute* routeFor(const PosRequest& request, bool headOnly);
  // Logs the request and gives the answer of its route.
  PosAnswer takeAnswer(const PosRequest& request);
  // The same, for a head whose route stalls before its body; none otherwise.
  std::optional<PosAnswer> answerBeforeBody(const PosRequest& head);
  void adopt(QTcpSocket* socket);
  core::DateTime now() const;
  void logMalformed(quint64 connectionId, QByteArray reason);

  cashier::TimerFactory* m_timers;
  quint16 m_port = 0;
  std::vector<std::unique_ptr<Listener>> m_listeners;
  std::unique_ptr<WsSide> m_ws;
  quint64 m_lastConnectionId = 0;
  std::vector<std::unique_ptr<PosRoute>> m_routes;
  std::vector<PosRequest> m_requests;
  std::vector<PosMalformed> m_malformed;
  std::vector<PosWsConnection> m_wsConnections;
  std::vector<PosWsFrame> m_wsFrames;
  int m_refuseUpgradesWith = 0;
  bool m_answerPings = true;
};

}  // namespace test_support
