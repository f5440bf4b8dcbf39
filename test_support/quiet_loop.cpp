#include "test_support/quiet_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include "cashier/core/network/network_transport.h"
#include "test_support/pos_server_double.h"

namespace test_support {

bool waitUntilQuiet(std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  // A delivered event may post the next step of its work, so rest is a few
  // turns in a row with nothing to deliver and nothing running elsewhere.
  constexpr int kCalmTurns = 3;
  int calm = 0;
  while (true) {
    const auto open = static_cast<std::size_t>(cashier::NetworkTransport::_openExchanges());
    const bool running = open > PosServerDouble::heldRequests() ||
                         QThreadPool::globalInstance()->activeThreadCount() > 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const bool delivered =
        dispatcher != nullptr && dispatcher->processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calm = running || delivered ? 0 : calm + 1;
    if (calm >= kCalmTurns) return true;
    if (deadline.hasExpired()) return false;
    if (running) QThread::msleep(1);
  }
}

}  // namespace test_support
