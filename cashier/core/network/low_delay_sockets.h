#pragma once

#include <QUrl>

namespace cashier {

/// Turns on TCP_NODELAY for every TCP connection of this process to the host
/// and port of `url` that lacks it. Qt's HTTP client sets no low-delay option
/// on its sockets and hands none of them out: a request whose head and body
/// leave in two writes (a body of more than some 16 KB) then waits for the
/// server's delayed acknowledgement, 40 ms and more on every exchange. So the
/// transport calls this once an exchange that opened a connection has ended,
/// and every later exchange on that connection goes out at once.
///
/// A name for a host is not resolved here: every connection to that port is
/// taken then. The sockets are found among the process's open files (Linux).
void setLowDelayOnConnectionsTo(const QUrl& url);

}  // namespace cashier
