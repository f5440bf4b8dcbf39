#pragma once

// The current order's engine in a container of its own, with who is signed
// in and whether the tax integration is on set by the test; no server.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/models/user.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"

namespace cashier {

class Failure;
class ProviderContainer;

enum class Fiscal { loading, failed, on, off };

// The refusal as the screens get it: kind, message and code or status.
std::string describe(const std::shared_ptr<const Failure>& failure);

class CurrentOrderTest : public ::testing::Test {
 protected:
  // Out of line, so that the flag's coroutines are made once.
  std::unique_ptr<ProviderContainer> containerFor(std::optional<core::User> user, Fiscal fiscal);

  void TearDown() override;  // ends a flag left loading

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
};

}  // namespace cashier
