#pragma once

#include <exception>
#include <functional>

#include <QApplication>

namespace cashier {

/// The till's application object. Every slot, timer, posted call and event
/// handler runs inside `notify`, so catching there is the boundary for errors
/// escaping the event loop's callbacks: they are reported (see
/// reportUncaughtError) and the loop goes on with the next event.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  ~GuardedApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  /// Where an error escaping an event handler goes instead, once start-up
  /// routed the toolkit's errors to the log; an empty handler restores
  /// reportUncaughtError.
  using EventErrorHandler = std::function<void(QObject* receiver, std::exception_ptr error)>;
  static void setEventErrorHandler(EventErrorHandler handler);
};

}  // namespace cashier
