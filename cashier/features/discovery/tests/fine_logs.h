#pragma once

#include <gtest/gtest.h>

#include "core/utils/logger.h"

namespace cashier {

// Captures every record, FINE ones too, for the length of a test.
class FineLogs : public ::testing::Test {
 protected:
  void SetUp() override { core::setRootLogLevel(core::LogLevel::all); }
  void TearDown() override { core::setRootLogLevel(m_level); }

  core::ScopedLogCapture log;

 private:
  const core::LogLevel m_level = core::rootLogLevel();
};

}  // namespace cashier
