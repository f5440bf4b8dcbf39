/*
 * Plays a network printer on a loopback socket that is set up by hand and then given to a Qt
 * server, which passes each new connection back as a bare descriptor. In the reading and resetting
 * modes a notifier drives the reads; in the stalled and paced modes a timer visits the open
 * connections instead. Both ways of reading share one loop, which stores the bytes and notes how
 * the connection ended. Everything runs from Qt events, so the owning thread must run an event
 * loop for anything to be accepted or read.
 */
#include "test_support/loopback_printer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {
namespace {

// Small enough that a few kilobytes fill it; the system doubles what it is given.
constexpr int kSmallReceiveBuffer = 4096;
constexpr std::size_t kReadChunk = 64 * 1024;

[[noreturn]] void failed(const char* what) {
  throw std::runtime_error(std::string("loopback printer: ") + what + ": " + std::strerror(errno));
}

// With lingering on and a time of zero, close() drops the connection with a TCP reset instead of
// the usual orderly end.
void resetAndClose(int descriptor) {
  linger reset{};
  reset.l_onoff = 1;
  reset.l_linger = 0;
  ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
  ::close(descriptor);
}

}  // namespace

// Destroying this does not close the descriptor: either finish() or the printer's destructor has
// to do so. The entry stays in the list after its end, so indexes and recorded bytes remain valid.
struct LoopbackPrinter::Connection {
  int descriptor = -1;
  std::string bytes;
  End end = End::open;
  QSocketNotifier* notifier = nullptr;
  double credit = 0;  // bytes a paced printer may read now

  void finish(End how) {
    end = how;
    // The notifier is switched off before its descriptor is closed, since the system may reuse
    // that number. It is deleted later because finish() can run inside the notifier's own signal.
    if (notifier != nullptr) {
      notifier->setEnabled(false);
      notifier->deleteLater();
      notifier = nullptr;
    }
    if (descriptor != -1) {
      if (how == End::reset) {
        resetAndClose(descriptor);
      } else {
        ::close(descriptor);
      }
      descriptor = -1;
    }
  }
};

class LoopbackPrinter::Listener final : public QTcpServer {
 public:
  explicit Listener(LoopbackPrinter& owner) : m_owner(owner) {}

 protected:
  // Overriding this keeps Qt from wrapping the connection in a QTcpSocket, which would read on its
  // own and spoil the stalled and paced modes.
  void incomingConnection(qintptr descriptor) override { m_owner.accept(descriptor); }

 private:
  LoopbackPrinter& m_owner;
};

LoopbackPrinter::LoopbackPrinter() : LoopbackPrinter(Options{}) {}

LoopbackPrinter::LoopbackPrinter(Options options, QObject* parent)
    : QObject(parent), m_options(options) {
  const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor == -1) failed("socket");
  const int on = 1;
  ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  if (options.mode == Mode::stalled || options.mode == Mode::paced) {
    // Set before listening, so that every accepted connection has it from
    // the start and announces a small window.
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &kSmallReceiveBuffer,
                 sizeof(kSmallReceiveBuffer));
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname() below then tells which one it was.
  address.sin_port = 0;
  if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(descriptor);
    failed("bind");
  }
  socklen_t length = sizeof(address);
  ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  if (options.mode == Mode::stopped) {
    // Bound but not listening: a connect is refused, and no one else can
    // take the port meanwhile.
    m_descriptor = descriptor;
    return;
  }
  if (::listen(descriptor, 16) != 0) {
    ::close(descriptor);
    failed("listen");
  }
  // Once the server has taken the descriptor it owns it, so m_descriptor stays -1 in every
  // listening mode and the destructor does not close it twice.
  m_listener = std::make_unique<Listener>(*this);
  if (!m_listener->setSocketDescriptor(descriptor)) {
    ::close(descriptor);
    throw std::runtime_error("loopback printer: the server did not take its socket");
  }
  if (options.mode == Mode::stalled || options.mode == Mode::paced) {
    m_ticker = new QTimer(this);
    m_ticker->setInterval(5);
    connect(m_ticker, &QTimer::timeout, this, [this] { tick(); });
    m_lastTick = std::chrono::steady_clock::now();
    m_ticker->start();
  }
}

LoopbackPrinter::~LoopbackPrinter() {
  for (auto& connection : m_connections) {
    if (connection->descriptor != -1) ::close(connection->descriptor);
  }
  if (m_descriptor != -1) ::close(m_descriptor);
}

std::string LoopbackPrinter::bytesOf(std::size_t index) const {
  return m_connections.at(index)->bytes;
}

std::string LoopbackPrinter::allBytes() const {
  std::string all;
  for (const auto& connection : m_connections) all += connection->bytes;
  return all;
}

LoopbackPrinter::End LoopbackPrinter::endOf(std::size_t index) const {
  return m_connections.at(index)->end;
}

// Asks the system without consuming anything, so a test can see what a stalled printer has left
// waiting. Gives 0 once the connection has ended or if the query fails.
std::size_t LoopbackPrinter::unreadBytes(std::size_t index) const {
  const Connection& connection = *m_connections.at(index);
  if (connection.descriptor == -1) return 0;
  int unread = 0;
  if (::ioctl(connection.descriptor, FIONREAD, &unread) != 0) return 0;
  return static_cast<std::size_t>(unread);
}

// The descriptor is made non-blocking because readFrom() reads until the system reports that
// nothing is left; a blocking one would hang the thread there.
void LoopbackPrinter::accept(qintptr descriptor) {
  auto connection = std::make_unique<Connection>();
  connection->descriptor = static_cast<int>(descriptor);
  ::fcntl(connection->descriptor, F_SETFL, ::fcntl(connection->descriptor, F_GETFL) | O_NONBLOCK);
  // This reference stays good as the vector grows, since only the owning pointers move. The
  // notifier's lambda relies on that.
  Connection& added = *connection;
  m_connections.push_back(std::move(connection));
  if (m_options.mode == Mode::reading || m_options.mode == Mode::resetting) {
    added.notifier = new QSocketNotifier(added.descriptor, QSocketNotifier::Read, this);
    connect(added.notifier, &QSocketNotifier::activated, this,
            [this, &added] { readFrom(added, std::numeric_limits<std::size_t>::max()); });
    // What came with the connection is read at once, a reset after 0 bytes
    // happens at once.
    readFrom(added, std::numeric_limits<std::size_t>::max());
  }
}

// Reads until the budget is spent, nothing more is waiting or the connection ends. An interrupted
// call is simply tried again.
void LoopbackPrinter::readFrom(Connection& connection, std::size_t budget) {
  char buffer[kReadChunk];
  while (connection.end == End::open) {
    std::size_t chunk = std::min(budget, kReadChunk);
    if (m_options.mode == Mode::resetting) {
      // The limit is tested before each read, and the chunk is cut to what remains. With a limit
      // of 10 and 6 bytes held, at most 4 are asked for; the next round then resets, so no byte
      // past the limit is recorded.
      if (connection.bytes.size() >= m_options.resetAfterBytes) {
        connection.finish(End::reset);
        return;
      }
      chunk = std::min(chunk, m_options.resetAfterBytes - connection.bytes.size());
    }
    // A recv() of zero bytes would return 0, which the code below takes for the peer's orderly
    // close.
    if (chunk == 0) return;
    const ssize_t got = ::recv(connection.descriptor, buffer, chunk, 0);
    if (got > 0) {
      connection.bytes.append(buffer, static_cast<std::size_t>(got));
      budget -= static_cast<std::size_t>(got);
      if (m_options.mode == Mode::paced) connection.credit -= static_cast<double>(got);
    } else if (got == 0) {
      connection.finish(End::closed);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return;
    } else if (errno != EINTR) {
      connection.finish(End::reset);
    }
  }
}

// Notices the end of a connection without reading from it, so a stalled printer's buffer stays
// full. The zero timeout keeps the tick from blocking. POLLERR is tested first because a reset can
// raise the hang-up flags as well; poll() reports it without being asked.
void LoopbackPrinter::watchEnd(Connection& connection) {
  pollfd watched{};
  watched.fd = connection.descriptor;
  watched.events = POLLRDHUP;
  if (::poll(&watched, 1, 0) <= 0) return;
  if ((watched.revents & POLLERR) != 0) {
    connection.finish(End::reset);
  } else if ((watched.revents & (POLLRDHUP | POLLHUP)) != 0) {
    connection.finish(End::closed);
  }
}

void LoopbackPrinter::tick() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - m_lastTick).count();
  m_lastTick = now;
  for (auto& connection : m_connections) {
    if (connection->end != End::open) continue;
    if (m_options.mode == Mode::stalled) {
      watchEnd(*connection);
      continue;
    }
    // A printer that had nothing to read does not catch up in a burst.
    const auto rate = static_cast<double>(m_options.bytesPerSecond);
    // Credit grows with the time really passed, not with the number of ticks, and is capped at a
    // twentieth of a second's worth. At 20000 bytes per second, 5 ms adds 100 and the cap is 1000.
    // The floor of 1 lets rates below 20 still save up a whole byte.
    connection->credit = std::min(connection->credit + seconds * rate, std::max(1.0, rate / 20));
    if (connection->credit >= 1) {
      // The cast drops the fraction, which stays as credit: 2.7 allows 2 bytes and, if both
      // arrive, leaves 0.7.
      readFrom(*connection, static_cast<std::size_t>(connection->credit));
    }
  }
}

}  // namespace test_support
