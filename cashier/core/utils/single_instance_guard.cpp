/*
 * Makes one process the primary by letting it hold a loopback port, and carries a "show" line to
 * it from later ones. acquireOrSignal() tries to listen: if that works, each connection gets its
 * own _handleConnection(), otherwise _signalExisting() connects as a client. Both ends build on
 * SocketWait, which turns socket signals and a time limit into one co_await that returns or
 * throws. A failure becomes a claim with a reason on the client's side and a log line on the
 * server's.
 */
#include "cashier/core/utils/single_instance_guard.h"

#include <chrono>
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Counts for each SocketWait: signalling makes two of them, so it can take about 4 s.
constexpr auto kLimit = 2s;

const core::Logger& logger() {
  return core::Logger::get("single_instance_guard");
}

// Waits until `ready` holds after a signal of the socket, failing when the
// socket reports an error first, `ready` throws, or the limit passes. The
// waiting coroutine resumes on a later turn of the loop, never inside the
// socket's signal, since it goes on to close the socket.
class SocketWait {
 public:
  using Ready = std::function<bool()>;

  SocketWait(QTcpSocket& socket, TimerFactory& timers, std::string timeoutText, Ready ready)
      : m_socket(&socket), m_ready(std::move(ready)) {
    const auto check = [this] { settleIf(); };
    m_connections = {
        QObject::connect(&socket, &QTcpSocket::connected, &socket, check),
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, check),
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, check),
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, check),
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket,
                         [this](QAbstractSocket::SocketError error) {
                           // A peer that closes is told by `disconnected` next.
                           if (error == QAbstractSocket::RemoteHostClosedError) return;
                           // The condition goes first: bytes that came in before the error may
                           // already satisfy it, and then the error no longer matters.
                           settleIf();
                           if (!m_done && m_socket) fail(m_socket->errorString().toStdString());
                         }),
        QObject::connect(&socket, &QObject::destroyed, &socket,
                         [this] { fail("the connection went away"); }),
    };
    m_deadline = timers.singleShot(kLimit, [this, text = std::move(timeoutText)] { fail(text); });
    // The deadline is set by now, so finishing here also drops it. With no coroutine waiting yet
    // nothing is resumed, and await_ready() lets the later co_await pass straight through.
    settleIf();  // what arrived before the wait began
  }
  ~SocketWait() { stop(); }
  SocketWait(const SocketWait&) = delete;
  SocketWait& operator=(const SocketWait&) = delete;

  // What is awaited only points here: the compiler may copy it.
  struct Done {
    SocketWait* wait;
    bool await_ready() const noexcept { return wait->m_done; }
    // There is room for one waiter; a second co_await before the end would replace its handle.
    void await_suspend(std::coroutine_handle<> handle) { wait->m_waiting = handle; }
    void await_resume() const {
      if (wait->m_error) std::rethrow_exception(wait->m_error);
    }
  };
  Done done() { return Done{this}; }

 private:
  void settleIf() {
    if (m_done) return;
    try {
      if (m_ready()) finish();
    } catch (...) {
      m_error = std::current_exception();
      finish();
    }
  }
  void fail(const std::string& text) {
    if (m_done) return;
    // Copies the text before finish() drops the timer, whose callback may own it.
    m_error = std::make_exception_ptr(std::runtime_error(text));
    finish();
  }
  void finish() {
    m_done = true;
    stop();
    if (auto handle = std::exchange(m_waiting, nullptr)) {
      // The queued call carries a bare handle, so the coroutine's frame must still exist when it
      // runs.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
  }
  // Runs from finish() and again from the destructor; the second time it finds no connections and
  // no timer.
  void stop() {
    for (const auto& c : m_connections) QObject::disconnect(c);
    m_connections.clear();
    m_deadline.reset();
  }

  QPointer<QTcpSocket> m_socket;
  Ready m_ready;
  std::vector<QMetaObject::Connection> m_connections;
  std::unique_ptr<Timer> m_deadline;
  bool m_done = false;
  std::exception_ptr m_error;
  std::coroutine_handle<> m_waiting;
};

// The first line of a control connection, without its end. A line ends at a
// line feed or a carriage return; the bytes after it are never read.
QCoro::Task<QString> readFirstLine(QTcpSocket& socket, TimerFactory& timers) {
  // Qt stops taking bytes from the system once its buffer holds this much,
  // so a peer that never ends its line costs 257 bytes, not all it sends.
  socket.setReadBufferSize(SingleInstanceGuard::kMaxLineBytes + 1);
  // The check below writes to both of these, so they are declared before the wait and outlive it.
  QByteArray buffer;
  qsizetype end = -1;
  SocketWait lineRead(socket, timers, "no line within 2 s", [&] {
    // Asks only for what is left of 257 bytes: with 200 held, at most 57 more.
    buffer += socket.read(SingleInstanceGuard::kMaxLineBytes + 1 - buffer.size());
    for (qsizetype i = 0; i < buffer.size(); ++i) {
      if (buffer[i] == '\n' || buffer[i] == '\r') {
        end = i;
        return true;
      }
    }
    // A line of 256 bytes and its end make 257 and were accepted in the loop; 257 bytes without an
    // end fail here.
    if (buffer.size() > SingleInstanceGuard::kMaxLineBytes) {
      throw std::runtime_error("first line longer than 256 bytes");
    }
    // Comes last, so that a peer which sends its line and closes at once is still heard.
    if (socket.state() != QAbstractSocket::ConnectedState) {
      throw std::runtime_error("connection closed before a line");
    }
    return false;
  });
  co_await lineRead.done();
  // Stateless makes a character cut off at the end an error instead of keeping it for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() does its work when the result is turned into a QString, so hasError() means something
  // only after this line.
  QString line = utf8.decode(QByteArrayView(buffer).first(end));
  if (utf8.hasError()) throw std::runtime_error("the line is not UTF-8");
  co_return line;
}

}  // namespace

quint16 SingleInstanceGuard::controlPort() {
  bool ok = false;
  const int port = qEnvironmentVariableIntValue(kPortVariable, &ok);
  // 0, 70000 or a text that is no number gives kControlPort.
  return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : kControlPort;
}

SingleInstanceGuard::SingleInstanceGuard(quint16 port, std::shared_ptr<TimerFactory> timers)
    : m_port(port), m_timers(std::move(timers)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

quint16 SingleInstanceGuard::listeningPort() const {
  return m_server ? m_server->serverPort() : 0;
}

QCoro::Task<InstanceClaim> SingleInstanceGuard::acquireOrSignal(ShowAction show) {
  auto server = std::make_unique<QTcpServer>();
  // Whatever made listen() fail, the port counts as held by another instance; if none answers
  // there, the claim is couldNotSignal. m_server stays null, so listeningPort() stays 0.
  if (!server->listen(QHostAddress::LocalHost, m_port)) co_return co_await _signalExisting();
  m_server = std::move(server);
  QTcpServer* listening = m_server.get();
  QObject::connect(listening, &QTcpServer::newConnection, listening,
                   [listening, show = std::move(show), timers = m_timers] {
                     // One signal may stand for several connections, so the queue is emptied.
                     while (QTcpSocket* connection = listening->nextPendingConnection()) {
                       spawn(_handleConnection(connection, show, timers));
                     }
                   });
  logger().info("primary instance — listening on control port " +
                std::to_string(listening->serverPort()));
  co_return InstanceClaim{InstanceClaim::Kind::primary, {}};
}

QCoro::Task<InstanceClaim> SingleInstanceGuard::_signalExisting() {
  // A copy in the coroutine's frame: once the first co_await is reached, no member of the guard is
  // read again.
  const auto timers = m_timers;
  QTcpSocket socket;
  try {
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    SocketWait connected(socket, *timers, "no connection within 2 s",
                         [&] { return socket.state() == QAbstractSocket::ConnectedState; });
    co_await connected.done();
    socket.write("show\n");
    socket.flush();
    // The socket may be unconnected as soon as this returns; the first check in the wait's
    // constructor notices that.
    socket.disconnectFromHost();
    // Closing waits until the line is written.
    SocketWait sent(socket, *timers, "the line was not sent within 2 s",
                    [&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    co_await sent.done();
  } catch (...) {
    const std::string reason = describeError(std::current_exception());
    logger().warning("secondary instance — could not signal primary: " + reason);
    co_return InstanceClaim{InstanceClaim::Kind::couldNotSignal, reason};
  }
  // The line was written and the socket closed; the primary sends no answer that would tell more.
  logger().info("secondary instance — signaled primary, exiting");
  co_return InstanceClaim{InstanceClaim::Kind::signalled, {}};
}

QCoro::Task<> SingleInstanceGuard::_handleConnection(QTcpSocket* connection, ShowAction show,
                                                     std::shared_ptr<TimerFactory> timers) {
  // Qt makes the connection a child of the server, which deletes it when it goes. The wait then
  // throws, and this pointer is null by the time of the clean-up below.
  const QPointer<QTcpSocket> socket(connection);
  try {
    const QString line = co_await readFirstLine(*connection, *timers);
    // " show " matches, "SHOW" does not. The connection stays open while the action runs, and what
    // the action throws ends in the same log line.
    if (line.trimmed() == QStringLiteral("show")) co_await show();
  } catch (...) {
    logger().fine("control connection error: " + describeError(std::current_exception()));
  }
  if (socket) {
    socket->close();
    socket->deleteLater();
  }
}

}  // namespace cashier
