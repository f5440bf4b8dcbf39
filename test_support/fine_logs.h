#pragma once

#include <gtest/gtest.h>

#include "core/utils/logger.h"

namespace test_support {

/// A test that captures every log record, FINE ones too, while it runs.
class FineLogs : public ::testing::Test {
 protected:
  void SetUp() override { core::setRootLogLevel(core::LogLevel::all); }
  void TearDown() override { core::setRootLogLevel(m_level); }

  core::ScopedLogCapture log;

 private:
  const core::LogLevel m_level = core::rootLogLevel();
};

}  // namespace test_support
