/*
 * Queues the resumption on the application object, so the coroutine continues on that object's
 * thread.
 */
#include "cashier/core/async/later_turn.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace cashier {

void resumeOnLaterTurn(std::coroutine_handle<> handle) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

}  // namespace cashier
