/*
 * Builds the provider container a current order test runs in and turns a failure into one line of
 * text that can be compared. The container gets the test's own timer factory, signed-in user and
 * tax flag, so code that reads those three providers sees what the test chose. A flag left loading
 * sleeps on the fixture's fake timers, and TearDown moves their clock past that sleep.
 */
#include "cashier/features/pos/tests/current_order_container.h"

#include <chrono>
#include <coroutine>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/tests/current_order_fixture.h"

using namespace std::chrono_literals;

namespace cashier {

std::string describe(const std::shared_ptr<const Failure>& failure) {
  if (!failure) return "none";
  std::string text = failure->toString();
  if (const auto* conflict = dynamic_cast<const ConflictFailure*>(failure.get())) {
    // A conflict without a code adds nothing here; one with a code and an empty message reads
    // "ConflictFailure() #order_frozen".
    if (conflict->code()) text += " #" + *conflict->code();
  }
  if (const auto* api = dynamic_cast<const ApiFailure*>(failure.get())) {
    text += " status " + std::to_string(api->statusCode());
  }
  return text;
}

std::unique_ptr<ProviderContainer> CurrentOrderTest::containerFor(std::optional<core::User> user,
                                                                  Fiscal fiscal) {
  std::vector<Override> overrides{
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      currentUserProvider.overrideWith([user] { return std::make_unique<SignedIn>(user); }),
  };
  switch (fiscal) {
    case Fiscal::loading:
      overrides.push_back(taxIntegrationEnabledStrictProvider.overrideWith(
          [timers = timers](Ref&) -> QCoro::Task<bool> {
            // Sleeps on the fake clock, so the flag stays loading until a test has advanced 24
            // hours.
            co_await sleepFor(*timers, 24h);
            co_return false;
          }));
      break;
    case Fiscal::failed:
      overrides.push_back(
          taxIntegrationEnabledStrictProvider.overrideWith([](Ref&) -> QCoro::Task<bool> {
            // The co_await makes this lambda a coroutine, so the throw ends up in the task and not
            // in the caller.
            co_await std::suspend_never();
            throw std::runtime_error("tenant unreachable");
          }));
      break;
    case Fiscal::on:
    case Fiscal::off:
      overrides.push_back(
          taxIntegrationEnabledStrictProvider.overrideWithValue(fiscal == Fiscal::on));
      break;
  }
  return std::make_unique<ProviderContainer>(std::move(overrides));
}

void CurrentOrderTest::TearDown() {
  // 25 hours is past the 24-hour sleep, so a flag still waiting gets to its end while the timers
  // exist.
  timers->advance(25h);
}

}  // namespace cashier
