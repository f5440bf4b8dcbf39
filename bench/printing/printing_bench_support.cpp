/*
 * Gives the printing benches their Qt application, a wait for a finished connection and a plain
 * socket send. Both waits go through `waitOnLoopUntil`, which lets socket signals arrive while the
 * caller waits.
 */
#include "bench/printing/printing_bench_support.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>

#include "test_support/loopback_printer.h"
#include "test_support/wait_until.h"

namespace bench {

QCoreApplication& application() {
  // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
  static int argc = 1;
  static char name[] = "bench_printing";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);
  return *app;
}

bool delivered(const test_support::LoopbackPrinter& printer, std::size_t connection,
               std::chrono::milliseconds timeout) {
  return test_support::waitOnLoopUntil(
      [&] {
        // `connection` counts from 0, so the count must exceed it before its end may be asked for.
        return printer.connectionCount() > connection &&
               printer.endOf(connection) != test_support::LoopbackPrinter::End::open;
      },
      timeout);
}

bool sendOverBareSocket(uint16_t port, const QByteArray& bytes, std::chrono::milliseconds timeout) {
  QTcpSocket socket;
  bool closed = false;
  // Closing right after the write loses nothing, as `disconnectFromHost` first sends what is
  // pending. A refused connection never emits `disconnected`, so it shows only as a time-out.
  QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
    socket.write(bytes);
    socket.disconnectFromHost();
  });
  QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { closed = true; });
  socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
  return test_support::waitOnLoopUntil([&] { return closed; }, timeout);
}

}  // namespace bench
