#include "printing/transports/tcp_print_transport.h"

#include <coroutine>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTcpSocket>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include "cashier/core/time/timer_factory.h"

namespace printing {
namespace {

enum class StepEnd { done, failed, timedOut };

// The socket of one send and the step that the send waits on: done when the
// step's condition holds, failed when the socket fails (or drops the
// connection first), timed out when the step's time-out passes. The socket's
// signals are followed once for the whole send.
class Exchange {
 public:
  explicit Exchange(cashier::TimerFactory& timers) : m_timers(timers) {
    const auto check = [this] { checkStep(); };
    QObject::connect(&socket, &QAbstractSocket::connected, m_context, check);
    QObject::connect(&socket, &QIODevice::bytesWritten, m_context, check);
    QObject::connect(&socket, &QAbstractSocket::disconnected, m_context, check);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, m_context,
                     [this](QAbstractSocket::SocketError) { finish(StepEnd::failed, true); });
  }
  // The send may end inside the resumption delivered to the context, so the
  // context goes on a later turn.
  ~Exchange() {
    QObject::disconnect(&socket, nullptr, m_context, nullptr);
    m_context->deleteLater();
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  class Step {
   public:
    Step(Exchange& exchange, std::chrono::milliseconds timeout, std::function<void()> start,
         std::function<bool()> isDone)
        : m_exchange(exchange),
          m_timeout(timeout),
          m_start(std::move(start)),
          m_isDone(std::move(isDone)) {}
    bool await_ready() const noexcept { return false; }
    // A step that ends within its own start (a write the system took whole,
    // a close with nothing left to send) goes on without a turn of the loop.
    bool await_suspend(std::coroutine_handle<> handle) {
      m_exchange.begin(handle, m_timeout, m_isDone);
      m_exchange.m_starting = true;
      m_start();
      m_exchange.checkStep();
      m_exchange.m_starting = false;
      return !m_exchange.m_end;
    }
    StepEnd await_resume() const noexcept { return *m_exchange.m_end; }

   private:
    Exchange& m_exchange;
    std::chrono::milliseconds m_timeout;
    std::function<void()> m_start;
    std::function<bool()> m_isDone;
  };

  /// Starts a step with `start` and waits for its end.
  Step step(std::chrono::milliseconds timeout, std::function<void()> start,
            std::function<bool()> isDone) {
    return Step(*this, timeout, std::move(start), std::move(isDone));
  }

  QTcpSocket socket;

 private:
  void begin(std::coroutine_handle<> handle, std::chrono::milliseconds timeout,
             std::function<bool()> isDone) {
    m_handle = handle;
    m_end.reset();
    m_isDone = std::move(isDone);
    m_timer = m_timers.singleShot(timeout, [this] { finish(StepEnd::timedOut, false); });
  }

  void checkStep() {
    if (!m_handle) return;
    if (m_isDone()) {
      finish(StepEnd::done, true);
    } else if (socket.state() == QAbstractSocket::UnconnectedState) {
      finish(StepEnd::failed, true);
    }
  }

  // A socket's own signal never resumes the send directly: the send may
  // destroy the socket at once.
  void finish(StepEnd how, bool fromSocket) {
    if (!m_handle) return;
    m_end = how;
    m_timer->cancel();
    const std::coroutine_handle<> handle = std::exchange(m_handle, nullptr);
    if (m_starting) return;
    if (fromSocket) {
      QMetaObject::invokeMethod(
          m_context, [handle] { handle.resume(); }, Qt::QueuedConnection);
    } else {
      handle.resume();
    }
  }

  cashier::TimerFactory& m_timers;
  QObject* m_context = new QObject;
  std::coroutine_handle<> m_handle;
  std::optional<StepEnd> m_end;
  bool m_starting = false;
  std::function<bool()> m_isDone;
  std::unique_ptr<cashier::Timer> m_timer;
};

// Closes at once in both directions: the printer sees a reset and drops
// whatever it has not read yet, instead of printing the rest of a job that
// will be sent again.
void destroySocket(QTcpSocket& socket) {
  const qintptr descriptor = socket.socketDescriptor();
  if (descriptor != -1) {
    linger reset{};
    reset.l_onoff = 1;
    reset.l_linger = 0;
#ifdef _WIN32
    ::setsockopt(static_cast<SOCKET>(descriptor), SOL_SOCKET, SO_LINGER,
                 reinterpret_cast<const char*>(&reset), sizeof(reset));
#else
    ::setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
#endif
  }
  socket.abort();
}

}  // namespace

TcpPrintTransport::TcpPrintTransport(const TcpPrinterTransport& config,
                                     std::shared_ptr<cashier::TimerFactory> timers)
    : m_host(config.host),
      m_port(config.port),
      m_connectTimeout(config.connectTimeout),
      m_timers(std::move(timers)) {}

QCoro::Task<> TcpPrintTransport::send(Bytes bytes) {
  // The transport may be disposed while a send waits: the send keeps its own.
  const std::string host = m_host;
  const int64_t port = m_port;
  const std::chrono::milliseconds connectTimeout = m_connectTimeout;
  const std::shared_ptr<cashier::TimerFactory> timers = m_timers;
  if (port < 0 || port > 65535) throw std::invalid_argument("Invalid port " + std::to_string(port));
  const std::string endpoint = host + ":" + std::to_string(port);

  Exchange exchange(*timers);
  QTcpSocket& socket = exchange.socket;
  const auto socketError = [&] {
    const std::string description = socket.errorString().toStdString();
    destroySocket(socket);
    return PrintTransportException("TCP send to " + endpoint + " failed: " + description, true);
  };

  const StepEnd connected = co_await exchange.step(
      connectTimeout,
      [&] {
        socket.connectToHost(QString::fromStdString(host), static_cast<quint16>(port),
                             QIODevice::ReadWrite | QIODevice::Unbuffered);
      },
      [&] { return socket.state() == QAbstractSocket::ConnectedState; });
  if (connected == StepEnd::timedOut) {
    destroySocket(socket);
    throw PrintTransportException("TCP send to " + endpoint + " failed: Connection timed out",
                                  true);
  }
  if (connected == StepEnd::failed) throw socketError();

  const auto size = static_cast<qint64>(bytes.size());
  const StepEnd flushed = co_await exchange.step(
      kIoTimeout,
      [&] {
        if (socket.write(bytes.data(), size) != size) socket.abort();
      },
      [&] { return socket.bytesToWrite() == 0; });
  const auto timedOut = [&] {
    destroySocket(socket);
    return PrintTransportException(
        "Printer " + endpoint + " javob bermadi (band yoki osilib qolgan)", true);
  };
  if (flushed == StepEnd::timedOut) throw timedOut();
  if (flushed == StepEnd::failed) throw socketError();

  const StepEnd closed = co_await exchange.step(
      kIoTimeout, [&] { socket.disconnectFromHost(); },
      [&] { return socket.state() == QAbstractSocket::UnconnectedState; });
  if (closed == StepEnd::timedOut) throw timedOut();
  if (closed == StepEnd::failed) throw socketError();
}

}  // namespace printing
