#include <QApplication>
#include <QTextStream>

#include "cashier/app/app_info.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cashier"));
  QApplication::setApplicationVersion(cashier::appVersion());
  QTextStream(stdout) << QStringLiteral("cashier ") << cashier::appVersion() << Qt::endl;
  return 0;
}
