// A till that only takes the single-instance guard, for the two-process tests.
// The port comes from CASHIER_CONTROL_PORT. Prints "primary" and then "shown"
// for every "show" it is sent, until it is killed; or "signalled" (exit 0), or
// "could not signal: <reason>" (exit 1).
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QMetaObject>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/utils/single_instance_guard.h"

namespace {

void say(const std::string& line) {
  std::puts(line.c_str());
  std::fflush(stdout);
}

QCoro::Task<> run(cashier::SingleInstanceGuard& guard) {
  const auto claim = co_await guard.acquireOrSignal([]() -> QCoro::Task<> {
    say("shown");
    co_return;
  });
  switch (claim.kind) {
    case cashier::InstanceClaim::Kind::primary:
      say("primary");
      break;
    case cashier::InstanceClaim::Kind::signalled:
      say("signalled");
      QCoreApplication::exit(0);
      break;
    case cashier::InstanceClaim::Kind::couldNotSignal:
      say("could not signal: " + claim.reason);
      QCoreApplication::exit(1);
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  cashier::SingleInstanceGuard guard(cashier::SingleInstanceGuard::controlPort(),
                                     std::make_shared<cashier::QtTimerFactory>());
  QMetaObject::invokeMethod(
      &app, [&guard] { cashier::spawn(run(guard)); }, Qt::QueuedConnection);
  return QCoreApplication::exec();
}
