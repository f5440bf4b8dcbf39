/*
 * Walks the process's open file descriptors through /proc/self/fd and sets TCP_NODELAY on the TCP
 * sockets whose peer matches the URL. A descriptor has to pass a chain of tests: a numeric name, a
 * TCP socket, then the peer's port and address. Failures are silent: without the directory or a
 * usable port the call does nothing, and a socket that refuses the option is left as it is.
 */
#include "cashier/core/network/low_delay_sockets.h"

#include <cstdlib>

#include <QHostAddress>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace cashier {
namespace {

bool isTcpSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) {
    return false;
  }
  int protocol = 0;
  // getsockopt writes the result's size back into length, so it is set anew.
  length = sizeof protocol;
  return ::getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) == 0 &&
         protocol == IPPROTO_TCP;
}

// Whether the socket's peer is `port` on `host` (on any address when `host` is null).
bool connectedTo(int fd, const QHostAddress& host, quint16 port) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // Fails for a socket without a peer, such as a listening one, which is then passed over.
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
  QHostAddress address;
  if (peer.ss_family == AF_INET) {
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(&peer);
    if (ntohs(in4->sin_port) != port) return false;
    address.setAddress(reinterpret_cast<const sockaddr*>(in4));
  } else if (peer.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&peer);
    if (ntohs(in6->sin6_port) != port) return false;
    address.setAddress(reinterpret_cast<const sockaddr*>(in6));
  } else {
    return false;
  }
  // The tolerant comparison lets an IPv4 host match a peer given in IPv4-mapped IPv6 form.
  return host.isNull() || address.isEqual(host, QHostAddress::TolerantConversion);
}

}  // namespace

void setLowDelayOnConnectionsTo(const QUrl& url) {
  const int port = url.port(url.scheme() == QStringLiteral("https") ? 443 : 80);
  if (port <= 0 || port > 65535) return;
  const QHostAddress host(url.host());  // null for a name
  DIR* open = ::opendir("/proc/self/fd");
  if (open == nullptr) return;
  while (const dirent* entry = ::readdir(open)) {
    // Skips "." and "..", which atoi would read as descriptor 0.
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd == ::dirfd(open) || !isTcpSocket(fd)) continue;
    if (!connectedTo(fd, host, static_cast<quint16>(port))) continue;
    int on = 0;
    socklen_t length = sizeof on;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) == 0 && on != 0) continue;
    on = 1;
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ::closedir(open);
}

}  // namespace cashier
