#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace bench {

/// The one application object of the benchmark program, made on first use:
/// every benchmark's rig shares it, as Qt allows only one.
inline QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "bench_cashier";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

/// Replies are deleted later; without an outer loop that is now.
inline void dropDeletedReplies() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace bench
