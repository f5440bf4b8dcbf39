// A till that lets an object go after its loop ended and then exits. Prints
// "deleted" once the object is gone.
#include <cstdio>

#include <QObject>

#include "cashier/core/async/guarded_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  cashier::GuardedApplication app(argc, argv);
  auto* object = new QObject;
  QObject::connect(object, &QObject::destroyed, &app, [] {
    std::puts("deleted");
    std::fflush(stdout);
  });
  object->deleteLater();
  return 0;
}
