#include "cashier/core/async/guarded_application.h"

#include "cashier/core/async/exception_boundary.h"

namespace cashier {
namespace {
GuardedApplication::EventErrorHandler& eventErrorHandler() {
  static GuardedApplication::EventErrorHandler handler;
  return handler;
}
}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication::~GuardedApplication() {
  // What was let go after the loop ended is only marked for deletion; a network
  // manager among it keeps its worker thread delivering events while the
  // application object comes apart, which crashes at exit.
  sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (const auto& handler = eventErrorHandler()) {
      handler(receiver, std::current_exception());
    } else {
      reportUncaughtError(std::current_exception());
    }
    return false;
  }
}

void GuardedApplication::setEventErrorHandler(EventErrorHandler handler) {
  eventErrorHandler() = std::move(handler);
}

}  // namespace cashier
