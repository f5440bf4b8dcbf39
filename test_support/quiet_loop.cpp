#include "test_support/quiet_loop.h"

#include <algorithm>
#include <cstdio>

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include "cashier/core/async/pool_job.h"
#include "cashier/core/network/network_transport.h"
#include "local_db/database/database_connection.h"
#include "test_support/pos_server_double.h"

namespace test_support {
namespace {

// Animations that end run on the loop's real-time timers, which a turn of
// the loop may find not yet due; one that loops for ever is no work.
int runningAnimations() {
  int running = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (const auto* animation : window->findChildren<QAbstractAnimation*>()) {
      if (animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0) {
        ++running;
      }
    }
  }
  return running;
}

}  // namespace

bool waitUntilQuiet(Animations animations, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  // A delivered event may post the next step of its work, so rest is a few
  // turns in a row with nothing to deliver and nothing running elsewhere.
  constexpr int kCalmTurns = 3;
  int calm = 0;
  // Work elsewhere ends with an event posted to this loop, which a blocked
  // turn wakes for at once; the timer only bounds a turn whose work posts
  // nothing.
  QTimer wake;
  wake.setSingleShot(true);
  while (true) {
    const auto open = static_cast<std::size_t>(cashier::NetworkTransport::_openExchanges());
    // A held request is at rest once the till has also seen it go out.
    const std::size_t held =
        std::min(PosServerDouble::heldRequests(),
                 static_cast<std::size_t>(cashier::NetworkTransport::_exchangesAwaitingAnswer()));
    const int pooled =
        cashier::_unfinishedPoolJobs() + QThreadPool::globalInstance()->activeThreadCount();
    const int queued = local_db::DatabaseConnection::_unfinishedJobs();
    const int animating = animations == Animations::awaited ? runningAnimations() : 0;
    const bool running = open > held || pooled > 0 || queued > 0 || animating > 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (running) wake.start(std::chrono::milliseconds(5));
    const bool delivered =
        dispatcher != nullptr &&
        dispatcher->processEvents(running ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                          : QEventLoop::AllEvents);
    wake.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calm = running || delivered ? 0 : calm + 1;
    if (calm >= kCalmTurns) return true;
    if (deadline.hasExpired()) {
      // Told, since the caller may only have wanted the loop to settle.
      std::fprintf(stderr,
                   "waitUntilQuiet: not at rest after %lld ms: %zu requests in flight (%zu held "
                   "by a double), %d pool jobs, %d database jobs, %d animations\n",
                   static_cast<long long>(timeout.count()), open, held, pooled, queued, animating);
      return false;
    }
  }
}

}  // namespace test_support
