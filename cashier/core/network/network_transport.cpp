#include "cashier/core/network/network_transport.h"

#include <coroutine>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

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

std::string timeoutMessage(Kind kind, std::chrono::milliseconds limit) {
  const char* phase = kind == Kind::connectTimeout ? "connecting"
                      : kind == Kind::sendTimeout  ? "sending the request"
                                                   : "receiving the answer";
  return std::string("time-out while ") + phase + " (" + std::to_string(limit.count()) + " ms)";
}

}  // namespace

void NetworkTransport::LaterDelete::operator()(QNetworkAccessManager* manager) const {
  // The last request may end inside one of the manager's own signals.
  manager->deleteLater();
}

// One request in flight: follows the reply's phases with the time-outs and
// resumes the waiting coroutine once the reply finished (after the signal,
// not inside it).
class NetworkTransport::Exchange {
 public:
  Exchange(QNetworkReply* reply, TimerFactory& timers, const ApiTimeouts& limits, bool hasBody,
           const std::function<void(int64_t, int64_t)>& onProgress)
      : m_reply(reply), m_timers(timers), m_limits(limits) {
    arm(Kind::connectTimeout);
    // The limit counts from the start of the TCP connect; a request that
    // reuses an open connection skips it, and a wait for a free connection
    // before it is bounded by the same limit.
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, [this] {
      if (m_phase == Kind::connectTimeout) arm(Kind::connectTimeout);
    });
    // Qt reports the request sent once its head is out; a body is out when
    // the upload progress reaches its total.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [this, hasBody] {
      if (!hasBody) {
        arm(Kind::receiveTimeout);
      } else if (m_phase == Kind::connectTimeout) {
        arm(Kind::sendTimeout);
      }
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [this](qint64 sent, qint64 total) {
                       if (m_phase == Kind::receiveTimeout || total <= 0) return;
                       arm(sent < total ? Kind::sendTimeout : Kind::receiveTimeout);
                     });
    const auto receiving = [this] { arm(Kind::receiveTimeout); };
    if (onProgress) {
      QObject::connect(
          reply, &QNetworkReply::downloadProgress, reply,
          [onProgress](qint64 received, qint64 total) { onProgress(received, total); });
    }
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, receiving);
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [this] {
          m_timer.reset();
          m_done = true;
          if (auto waiter = std::exchange(m_waiter, nullptr)) waiter.resume();
        },
        Qt::QueuedConnection);
  }

  ~Exchange() {
    m_timer.reset();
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
    if (m_timedOut)
      throw TransportError(*m_timedOut, timeoutMessage(*m_timedOut, limit(*m_timedOut)));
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
  // Moves to a phase; every sign of progress restarts its time-out.
  void arm(Kind phase) {
    if (m_done) return;
    m_phase = phase;
    m_timer = m_timers.singleShot(limit(phase), [this, phase] {
      m_timedOut = phase;
      m_reply->abort();
    });
  }

  [[nodiscard]] std::chrono::milliseconds limit(Kind phase) const {
    return phase == Kind::connectTimeout ? m_limits.connect
           : phase == Kind::sendTimeout  ? m_limits.send
                                         : m_limits.receive;
  }

  QNetworkReply* m_reply;
  TimerFactory& m_timers;
  ApiTimeouts m_limits;
  Kind m_phase = Kind::connectTimeout;
  std::unique_ptr<Timer> m_timer;
  std::optional<Kind> m_timedOut;
  bool m_done = false;
  std::coroutine_handle<> m_waiter;
};

NetworkTransport::NetworkTransport(std::shared_ptr<TimerFactory> timers)
    : m_timers(std::move(timers)), m_manager(new QNetworkAccessManager()) {
  m_manager->setTransferTimeout(0);  // ours run on the injected timers
}

NetworkTransport::~NetworkTransport() = default;

QCoro::Task<TransportReply> NetworkTransport::send(TransportRequest request) {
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
  // The manager stays while a request runs: the client holding this
  // transport lives until its last request ended.
  Exchange exchange(reply, *m_timers, request.timeouts, request.body && !request.body->empty(),
                    request.onDownloadProgress);
  co_await exchange.finished();
  co_return exchange.result();
}

}  // namespace cashier
