#pragma once

// How the transport suites run a send to its end and read what it threw.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "printing/transports/print_transport.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace printing {

/// Runs `task` to its end on the event loop (failing the test when it does
/// not end within `timeout`) and gives what it left.
template <typename T>
std::shared_ptr<test_support::TaskResult<T>> finished(
    QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  auto result = test_support::startTask(std::move(task));
  EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }, timeout));
  return result;
}

/// What a failed send threw, when it was a transport failure.
inline std::optional<PrintTransportException> transportFailure(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const PrintTransportException& e) {
    return e;
  } catch (...) {
  }
  return std::nullopt;
}

/// The text of what a task threw; empty when it threw nothing.
inline std::string errorText(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace printing
