#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "cashier/core/outbox/outbox_entry.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier::outbox_test {

// The entry the order engine makes for a PATCH of order `id` that failed
// offline, sent to the server "srv-1" by the employee "emp-1".
inline OutboxEntry patchEntry(const std::string& id, int version = 7) {
  const std::string path = "/orders/" + id;
  return {.id = "entry-" + id,
          .method = "PATCH",
          .path = path,
          .bodyJson = R"({"status":"ready"})",
          .headers = core::TextMap{{"If-Match", std::to_string(version)}},
          .idempotencyKey = "key-" + id,
          .createdAt = core::DateTime::local(2025, 3, 5, 12, 0, 0),
          .retryCount = 0,
          .lastError = std::nullopt,
          .summary = "Order patch (" + path + ")",
          .serverDeviceId = "srv-1",
          .employeeId = "emp-1"};
}

// Runs the loop until the task has ended; gives its value or throws its error.
template <typename T>
auto finish(QCoro::Task<T> task) {
  return test_support::finishTask(std::move(task));
}

}  // namespace cashier::outbox_test
