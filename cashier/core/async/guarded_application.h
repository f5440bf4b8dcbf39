#pragma once

#include <QApplication>

namespace cashier {

/// The till's application object. Every slot, timer, posted call and event
/// handler runs inside `notify`, so catching there is the boundary for errors
/// escaping the event loop's callbacks: they are reported (see
/// reportUncaughtError) and the loop goes on with the next event.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace cashier
