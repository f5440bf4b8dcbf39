#include "cashier/core/network/network_transport.h"

#include <atomic>
#include <coroutine>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "cashier/core/network/low_delay_sockets.h"

namespace cashier {
namespace {

using Kind = TransportError::Kind;

// Errors that Qt derives from an answered status: the answer still stands.
bool isStatusError(QNetworkReply::NetworkError error) {
  using E = QNetworkReply;
  return error == E::NoError ||
         (error >= E::ContentAccessDenied && error <= E::UnknownContentError) ||
         error == E::ProtocolInvalidOperationError ||
         (error >= E::InternalServerError && error <= E::UnknownServerError) ||
         error == E::ProxyAuthenticationRequiredError;
}

std::string timeoutMessage(Kind kind, std::chrono::milliseconds limit, bool idle) {
  if (idle) {
    return "time-out while receiving the answer (no bytes for " + std::to_string(limit.count()) +
           " ms)";
  }
  const char* phase = kind == Kind::connectTimeout ? "connecting"
                      : kind == Kind::sendTimeout  ? "sending the request"
                                                   : "receiving the answer";
  return std::string("time-out while ") + phase + " (" + std::to_string(limit.count()) + " ms)";
}

std::atomic<int> openExchanges{0};
std::atomic<int> awaitingAnswer{0};
std::atomic<int> connecting{0};

// Counts a request from its start until its answer is handed back.
struct OpenExchange {
  OpenExchange() { ++openExchanges; }
  ~OpenExchange() { --openExchanges; }
  OpenExchange(const OpenExchange&) = delete;
  OpenExchange& operator=(const OpenExchange&) = delete;
};

}  // namespace

void NetworkTransport::LaterDelete::operator()(QNetworkAccessManager* manager) const {
  // The last request may end inside one of the manager's own signals.
  manager->deleteLater();
}

// One request in flight: follows the reply's phases with the time-outs and
// resumes the waiting coroutine once the reply finished (after the signal,
// not inside it). Each phase's limit runs from the phase's start: bytes that
// arrive do not extend it.
class NetworkTransport::Exchange {
 public:
  Exchange(QNetworkReply* reply, TimerFactory& timers, const TransportRequest& request)
      : m_reply(reply),
        m_timers(timers),
        m_limits(request.timeouts),
        m_maxBodyBytes(request.maxBodyBytes) {
    enter(Kind::connectTimeout);
    const bool hasBody = request.body && !request.body->empty();
    // The limit counts from the start of the TCP connect; a request that
    // reuses an open connection skips it, and a wait for a free connection
    // before it is bounded by the same limit.
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, [this] {
      if (m_phase != Kind::connectTimeout) return;
      restart(Kind::connectTimeout);
      if (!std::exchange(m_connecting, true)) ++connecting;
    });
    // Qt reports the request sent once its head is out; a body is out when
    // the upload progress reaches its total.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [this, hasBody] {
      if (!hasBody) {
        enter(Kind::receiveTimeout);
      } else if (m_phase == Kind::connectTimeout) {
        enter(Kind::sendTimeout);
      }
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [this](qint64 sent, qint64 total) {
                       if (m_phase == Kind::receiveTimeout || total <= 0) return;
                       enter(sent < total ? Kind::sendTimeout : Kind::receiveTimeout);
                     });
    // Told of every piece as it comes: Qt's own progress signal is held back
    // to one in 100 ms, in which a fast link brings megabytes.
    const auto receiving = [this, onProgress = request.onDownloadProgress] {
      if (m_done || m_tooLarge) return;
      enter(Kind::receiveTimeout);
      if (m_limits.idle.count() > 0) {
        m_idleTimer =
            m_timers.singleShot(m_limits.idle, [this] { giveUp(Kind::receiveTimeout, true); });
      }
      const qint64 received = m_reply->bytesAvailable();
      const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
      const qint64 total = length.isValid() ? length.toLongLong() : -1;
      if (received > m_maxBodyBytes || total > m_maxBodyBytes) {
        m_tooLarge = true;
        m_reply->abort();
        return;
      }
      if (onProgress) onProgress(received, total);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, receiving);
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [this] {
          m_timer.reset();
          m_idleTimer.reset();
          m_done = true;
          if (auto waiter = std::exchange(m_waiter, nullptr)) waiter.resume();
        },
        Qt::QueuedConnection);
  }

  ~Exchange() {
    if (m_awaiting) --awaitingAnswer;
    if (m_connecting) --connecting;
    m_timer.reset();
    m_idleTimer.reset();
    QObject::disconnect(m_reply, nullptr, m_reply, nullptr);
    if (!m_done) m_reply->abort();
    m_reply->deleteLater();
  }

  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  struct Finished {
    Exchange* exchange;
    bool await_ready() const noexcept { return exchange->m_done; }
    void await_suspend(std::coroutine_handle<> handle) { exchange->m_waiter = handle; }
    void await_resume() const noexcept {}
  };
  Finished finished() { return Finished{this}; }

  TransportReply result() const {
    if (m_timedOut) {
      const auto limit = m_idleTimedOut ? m_limits.idle : this->limit(*m_timedOut);
      throw TransportError(*m_timedOut, timeoutMessage(*m_timedOut, limit, m_idleTimedOut));
    }
    if (m_tooLarge) {
      throw TransportError(Kind::badResponse, "the answer is larger than " +
                                                  std::to_string(m_maxBodyBytes) + " bytes");
    }
    const auto error = m_reply->error();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!isStatusError(error)) {
      throw TransportError(Kind::connection, m_reply->errorString().toStdString());
    }
    TransportReply reply;
    if (status.isValid()) reply.statusCode = status.toInt();
    for (const auto& [name, value] : m_reply->rawHeaderPairs()) {
      reply.headers.append(name.toStdString(), value.toStdString());
    }
    reply.body = m_reply->readAll().toStdString();
    return reply;
  }

 private:
  // Moves to a phase, which starts its time-out; staying in it changes nothing.
  void enter(Kind phase) {
    if (m_timer && m_phase == phase) return;
    restart(phase);
  }

  void restart(Kind phase) {
    if (m_done) return;
    if (phase == Kind::receiveTimeout && !std::exchange(m_awaiting, true)) ++awaitingAnswer;
    if (phase != Kind::connectTimeout && std::exchange(m_connecting, false)) --connecting;
    m_phase = phase;
    m_timer = m_timers.singleShot(limit(phase), [this, phase] { giveUp(phase, false); });
  }

  void giveUp(Kind phase, bool idle) {
    if (m_done || m_timedOut) return;
    m_timedOut = phase;
    m_idleTimedOut = idle;
    m_reply->abort();
  }

  [[nodiscard]] std::chrono::milliseconds limit(Kind phase) const {
    return phase == Kind::connectTimeout ? m_limits.connect
           : phase == Kind::sendTimeout  ? m_limits.send
                                         : m_limits.receive;
  }

  QNetworkReply* m_reply;
  TimerFactory& m_timers;
  ApiTimeouts m_limits;
  int64_t m_maxBodyBytes;
  Kind m_phase = Kind::connectTimeout;
  std::unique_ptr<Timer> m_timer;
  std::unique_ptr<Timer> m_idleTimer;
  std::optional<Kind> m_timedOut;
  bool m_idleTimedOut = false;
  bool m_tooLarge = false;
  bool m_done = false;
  bool m_awaiting = false;    // the request is out; only the answer is to come
  bool m_connecting = false;  // the socket's connect has begun; nothing is sent
  std::coroutine_handle<> m_waiter;
};

NetworkTransport::NetworkTransport(std::shared_ptr<TimerFactory> timers)
    : m_timers(std::move(timers)), m_manager(new QNetworkAccessManager()) {
  m_manager->setTransferTimeout(0);  // ours run on the injected timers
}

NetworkTransport::~NetworkTransport() = default;

QCoro::Task<TransportReply> NetworkTransport::send(TransportRequest request) {
  const OpenExchange counted;
  QNetworkRequest req(QUrl(QString::fromStdString(request.url)));
  for (const auto& [name, value] : request.headers.entries()) {
    req.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  }
  // The server speaks no cookies; the till keeps none between requests.
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  const QByteArray verb = QByteArray::fromStdString(request.method);
  QNetworkReply* reply = request.body ? m_manager->sendCustomRequest(
                                            req, verb, QByteArray::fromStdString(*request.body))
                                      : m_manager->sendCustomRequest(req, verb);
  // Qt gives its sockets no low delay; the exchange that opened one has the
  // option set once it ended (see low_delay_sockets.h).
  bool opened = false;
  QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                   [&opened] { opened = true; });
  // The manager stays while a request runs: the client holding this
  // transport lives until its last request ended.
  Exchange exchange(reply, *m_timers, request);
  co_await exchange.finished();
  if (opened) setLowDelayOnConnectionsTo(req.url());
  co_return exchange.result();
}

int NetworkTransport::_openExchanges() {
  return openExchanges.load();
}

int NetworkTransport::_exchangesAwaitingAnswer() {
  return awaitingAnswer.load();
}

int NetworkTransport::_exchangesConnecting() {
  return connecting.load();
}

}  // namespace cashier
