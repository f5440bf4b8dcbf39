/*
 * Lets a test send requests through a real ApiClient answered by the demo adapter and get plain
 * values back instead of coroutines. `data` goes through `call`, and `call` through `run`, so a
 * request has finished before the next statement of the test. Client and adapter share one fake
 * timer factory, driven by the fixture's clock.
 */
#pragma once

// The demo adapter behind a real API client on virtual time, shared by the
// adapter's suites.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/network/tests/api_json.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier {

// Whether every key of `expected` is in `actual` with a value it includes;
// lists must match element by element.
inline bool includes(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (const auto& [key, value] : expected.items()) {
      // The key is looked up first because operator[] on a const object requires it to exist.
      if (!actual.contains(key) || !includes(actual[key], value)) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      // Objects inside a list may still carry extra keys: [{"id":1,"x":2}] includes [{"id":1}].
      if (!includes(actual[i], expected[i])) return false;
    }
    return true;
  }
  return actual == expected;
}

// The adapter answers at once; the client still passes through the loop.
template <typename T>
T run(QCoro::Task<T> task) {
  return test_support::finishTask(std::move(task));
}

class DemoApiAdapterTest : public ::testing::Test {
 protected:
  DemoApiAdapterTest()
      : config(ConnectionConfig::demoConnection("till-1")),
        client(config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers)) {}

  ApiResponse call(const std::string& method, const std::string& path,
                   const nlohmann::json& body = nullptr, const QueryParameters& query = {}) {
    if (method == "GET") return run(client.get(path, query));
    // A null body becomes an empty RequestBody, so a JSON null cannot be sent from here.
    RequestBody data = body.is_null() ? RequestBody() : RequestBody(body);
    return run(client.mutate(method, path, data));
  }

  nlohmann::json data(const std::string& method, const std::string& path,
                      const nlohmann::json& body = nullptr, const QueryParameters& query = {}) {
    const ApiResponse answer = call(method, path, body, query);
    EXPECT_EQ(answer.statusCode(), 200) << method << " " << path;
    return answer.data();
  }

  // Without this overload a literal would convert to a JSON string instead of being parsed.
  nlohmann::json data(const std::string& method, const std::string& path, const char* body) {
    return data(method, path, sortedJsonOf(body));
  }

  // Declaration order matters: `timers` is built from `clock`, and `client` from `config` and
  // `timers`.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  ConnectionConfig config;
  ApiClient client;
};

}  // namespace cashier
