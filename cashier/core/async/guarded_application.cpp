#include "cashier/core/async/guarded_application.h"

#include "cashier/core/async/exception_boundary.h"

namespace cashier {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    reportUncaughtError(std::current_exception());
    return false;
  }
}

}  // namespace cashier
