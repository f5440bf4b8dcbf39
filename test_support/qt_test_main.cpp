// Test entry for suites that need a Qt application object (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>

#include "ui_kit/till_style.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The till's own style, so that what the tests paint is what the till paints.
  ui_kit::TillStyle::install();
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  // The last test's network manager is only marked for deletion; left so, its
  // worker thread still delivers events while the application comes apart.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return failed;
}
