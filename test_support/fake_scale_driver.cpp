/*
 * Plays a scale whose connect succeeds, fails or stays suspended until the test ends it, and a
 * factory that hands such drivers out. The factory's settings live in a shared state, which the
 * creating function reads each time it makes a driver, so a change reaches later drivers only. A
 * held connect parks its coroutine handle in the driver, and finishConnect stores the outcome and
 * resumes it.
 */
#include "test_support/fake_scale_driver.h"

#include <stdexcept>
#include <utility>

namespace cashier {

// Suspends connect unconditionally and leaves its handle in the driver, where connectHeld sees it.
struct FakeScaleDriver::Gate {
  FakeScaleDriver* driver;
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const noexcept { driver->m_waiting = handle; }
  void await_resume() const noexcept {}
};

FakeScaleDriver::FakeScaleDriver(ScaleConfig config, bool hold, std::optional<std::string> failure)
    : m_config(std::move(config)), m_hold(hold), m_failure(std::move(failure)) {}

FakeScaleDriver::~FakeScaleDriver() = default;

QCoro::Task<> FakeScaleDriver::connect() {
  if (m_connected) co_return;
  ++m_connects;
  if (m_hold) co_await Gate{this};
  // Read after the gate, so a held connect ends with the failure given to finishConnect, not the
  // one from construction.
  if (m_failure) throw ScaleConnectError(*m_failure);
  m_connected = true;
}

void FakeScaleDriver::finishConnect(std::optional<std::string> failure) {
  // Emptied before the resume, because the resumed code may connect again and park a new handle.
  const std::coroutine_handle<> waiting = std::exchange(m_waiting, nullptr);
  if (!waiting) throw std::logic_error("no connect of this driver is held");
  m_failure = std::move(failure);
  waiting.resume();
}

void FakeScaleDriver::publishReading(int64_t grams, core::DateTime time) {
  m_readings.add(ScaleReading{grams, time});
}

void FakeScaleDriver::publishError(const std::string& text) {
  m_errors.add(text);
}

QCoro::Task<> FakeScaleDriver::disconnect() {
  ++m_disconnects;
  m_connected = false;
  co_return;
}

QCoro::Task<> FakeScaleDriver::dispose() {
  ++m_disposes;
  // A dispose therefore counts as a disconnect too.
  co_await disconnect();
  m_readings.close();
  m_errors.close();
}

struct FakeScaleDriverFactory::State {
  bool hold = false;
  std::optional<std::string> failure;
  std::vector<std::shared_ptr<FakeScaleDriver>> drivers;
};

FakeScaleDriverFactory::FakeScaleDriverFactory() : m_state(std::make_shared<State>()) {}

FakeScaleDriverFactory::~FakeScaleDriverFactory() {
  // The list keeps the drivers while their connects end.
  const auto drivers = m_state->drivers;
  for (const auto& driver : drivers) {
    if (driver->connectHeld()) driver->finishConnect("the test has ended");
  }
}

void FakeScaleDriverFactory::connectsSucceed() {
  m_state->hold = false;
  m_state->failure.reset();
}

void FakeScaleDriverFactory::connectsFail(std::string text) {
  m_state->hold = false;
  m_state->failure = std::move(text);
}

void FakeScaleDriverFactory::holdConnects() {
  m_state->hold = true;
  m_state->failure.reset();
}

ScaleDriverFactory FakeScaleDriverFactory::factory() const {
  // Captures the shared state, not the factory, so the function stays usable after the factory is
  // gone.
  return [state = m_state](const ScaleConfig& config) -> std::shared_ptr<ScaleDriver> {
    auto driver = std::make_shared<FakeScaleDriver>(config, state->hold, state->failure);
    state->drivers.push_back(driver);
    return driver;
  };
}

const std::vector<std::shared_ptr<FakeScaleDriver>>& FakeScaleDriverFactory::drivers() const {
  return m_state->drivers;
}

FakeScaleDriver& FakeScaleDriverFactory::last() const {
  if (m_state->drivers.empty()) throw std::logic_error("no scale driver was made");
  return *m_state->drivers.back();
}

}  // namespace cashier
