#include <QMetaObject>

#include "cashier/app/bootstrap.h"
#include "cashier/build_info/app_info.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/guarded_application.h"
#include "cashier/core/telemetry/crash_reporting.h"
#include "cashier/core/utils/preferences.h"

int main(int argc, char** argv) {
  // Before anything reads or writes a preference.
  cashier::installCrashSafePrefsStore();
  cashier::GuardedApplication app(argc, argv);
  cashier::GuardedApplication::setApplicationName(QStringLiteral("cashier"));
  cashier::GuardedApplication::setApplicationVersion(cashier::appVersion());
  cashier::Bootstrap bootstrap;
  // The start runs on the loop, where an error it lets escape is reported
  // and the loop goes on.
  QMetaObject::invokeMethod(
      &app,
      [&bootstrap] {
        cashier::spawn(cashier::runWithSentry([&bootstrap] { return bootstrap.run(); }));
      },
      Qt::QueuedConnection);
  return cashier::GuardedApplication::exec();
}
