#include <QTextStream>

#include "cashier/app/app_info.h"
#include "cashier/core/async/guarded_application.h"
#include "cashier/core/utils/preferences.h"

int main(int argc, char** argv) {
  cashier::installCrashSafePrefsStore();
  cashier::GuardedApplication app(argc, argv);
  cashier::GuardedApplication::setApplicationName(QStringLiteral("cashier"));
  cashier::GuardedApplication::setApplicationVersion(cashier::appVersion());
  QTextStream(stdout) << QStringLiteral("cashier ") << cashier::appVersion() << Qt::endl;
  return 0;
}
