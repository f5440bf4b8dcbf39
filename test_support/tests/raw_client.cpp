/*
 * Drives a non-blocking POSIX socket from waitUntil(), which retries a step and runs the Qt event
 * loop between tries. Sending first completes the connect, and the waits for input all go through
 * poll(), which adds to one growing buffer and notes how the connection ended.
 */
#include "test_support/tests/raw_client.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "test_support/wait_until.h"

namespace test_support {

RawClient::RawClient(quint16 port) {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A non-blocking connect may still be in progress here; waitConnected() finds out how it ended.
  if (::connect(m_fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) m_connected = true;
}

RawClient::~RawClient() {
  if (m_fd >= 0) ::close(m_fd);
}

bool RawClient::waitConnected(std::chrono::milliseconds timeout) {
  return waitUntil(
             [&] {
               if (m_connected) return true;
               pollfd p{m_fd, POLLOUT, 0};
               // The zero timeout only looks at the socket, leaving the waiting to the event loop.
               if (::poll(&p, 1, 0) <= 0) return false;
               int error = 0;
               socklen_t length = sizeof error;
               ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
               // A failed connect also makes the socket writable, so SO_ERROR decides. A failure
               // still returns true to stop the wait, and the final check of m_connected turns it
               // into false.
               m_connected = error == 0;
               if (error != 0) {
                 m_ended = true;
                 m_endError = error;
               }
               return true;
             },
             timeout) &&
         m_connected;
}

// The timeout applies to the connect and to the writing separately, so a call can take up to twice
// as long.
bool RawClient::send(const QByteArray& data, std::chrono::milliseconds timeout) {
  if (!waitConnected(timeout)) return false;
  qsizetype sent = 0;
  bool broken = false;
  waitUntil(
      [&] {
        while (sent < data.size()) {
          // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
          // would end the test process.
          const ssize_t n = ::send(m_fd, data.constData() + sent,
                                   static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL);
          if (n > 0) {
            sent += n;
            continue;
          }
          // A full send buffer returns false and is tried again from `sent`; another error ends
          // the wait at once.
          if (errno != EAGAIN && errno != EWOULDBLOCK) broken = true;
          return broken;
        }
        return true;
      },
      timeout);
  return !broken && sent == data.size();
}

void RawClient::shutdownWrite() {
  ::shutdown(m_fd, SHUT_WR);
}

bool RawClient::poll() {
  if (m_ended) return true;
  const qsizetype before = m_received.size();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      m_received.append(buffer, n);
      continue;
    }
    if (n == 0) {
      m_ended = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
      m_ended = true;
      m_endError = errno;
    }
    break;
  }
  return m_ended || m_received.size() > before;
}

bool RawClient::waitForBytes(qsizetype count, std::chrono::milliseconds timeout) {
  return waitUntil(
             [&] {
               poll();
               return m_ended || m_received.size() >= count;
             },
             timeout) &&
         m_received.size() >= count;
}

// The whole buffer is searched, so a marker that arrived earlier matches immediately, and one that
// came just before the end still counts.
bool RawClient::waitFor(QByteArrayView marker, std::chrono::milliseconds timeout) {
  return waitUntil(
             [&] {
               poll();
               return m_ended || m_received.contains(marker);
             },
             timeout) &&
         m_received.contains(marker);
}

bool RawClient::waitForEnd(std::chrono::milliseconds timeout) {
  return waitUntil(
      [&] {
        poll();
        return m_ended;
      },
      timeout);
}

}  // namespace test_support
