// Entry of the asynchronous plumbing suite: the till's own application object,
// since the exception boundary lives in it.
#include <gtest/gtest.h>

#include "cashier/core/async/guarded_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  cashier::GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
