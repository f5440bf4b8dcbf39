/*
 * Waits for conditions by running the Qt event loop in the calling thread, either by polling with
 * short sleeps or by blocking until an event arrives.
 */
#include "test_support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace test_support {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  while (true) {
    if (condition()) return true;
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Deferred deletes are sent explicitly because processEvents() does not handle them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (condition()) return true;
    QThread::msleep(1);
  }
}

bool waitOnLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  // Wakes the loop when nothing else comes.
  QTimer wake;
  // Without this timer the blocking processEvents() below could sleep past the deadline when no
  // event comes.
  wake.start(timeout);
  while (true) {
    if (condition()) return true;
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void runPostedEvents() {
  // A resumed coroutine may post the next step, so a few passes.
  for (int pass = 0; pass < 4; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace test_support
