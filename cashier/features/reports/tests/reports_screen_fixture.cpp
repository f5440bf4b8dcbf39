/*
 * Holds the parts of the fixture that need the full types of the container, the notifier and the
 * fake printer. A test makes a container, which also sets the shift, and mounts a view on it;
 * setShift() can then change the shift under the view.
 */
#include "cashier/features/reports/tests/reports_screen_fixture.h"

#include <utility>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"

namespace cashier::reports_test {

ReportsTest::ReportsTest() : printer(std::make_shared<test_support::FakePrintService>()) {}

// Defined here because destroying the container's unique_ptr needs its complete type, which the
// header only declares.
ReportsTest::~ReportsTest() = default;

void ReportsTest::TearDown() {
  test_support::waitUntilQuiet();
  // The window goes before the container its widgets read from, with a wait on either side for
  // work still running.
  window.reset();
  test_support::waitUntilQuiet();
  container.reset();
  PosServerTest::TearDown();
}

core::Shift ReportsTest::shift(const std::string& id) {
  core::Shift s;
  s.id = id;
  s.shiftNumber = "12";
  s.userName = "Aziza";
  s.startTime = core::DateTime::local(2026, 5, 4, 8, 0);
  return s;
}

void ReportsTest::makeContainer(bool withClient, bool withPrinter,
                                std::optional<core::Shift> open) {
  std::vector<Override> overrides = baseOverrides(withClient ? client : nullptr);
  if (withPrinter) {
    // The lambda holds the printer current at this moment, so renewPrinter() does not affect a
    // container already made.
    overrides.push_back(printServiceProvider.overrideWith(
        [service = printer](Ref&) -> std::shared_ptr<PrintService> { return service; }));
  }
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  if (open) setShift(std::move(open));
}

void ReportsTest::setShift(std::optional<core::Shift> open) {
  container->read(currentShiftProvider.notifier()).setState(std::move(open));
}

void ReportsTest::renewPrinter() {
  printer = std::make_shared<test_support::FakePrintService>();
}

}  // namespace cashier::reports_test
