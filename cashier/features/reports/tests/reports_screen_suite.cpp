/*
 * Opens the reports screen in the fixture's window, then reads or taps its tabs. A test calls open
 * first, since tabNames and tapTab reach the tab bar through the screen pointer that open sets,
 * which is null until then.
 */
#include "cashier/features/reports/tests/reports_screen_suite.h"

#include <gtest/gtest.h>

#include <utility>

#include <QAbstractButton>
#include <QToolButton>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "test_support/quiet_loop.h"

namespace cashier::reports_test {

ReportsScreen* ReportsScreenTest::open(int width, std::optional<std::string> own) {
  // The callback captures this fixture, so each back request of the screen adds one to backs.
  screen = makeConsumerWidget<ReportsScreen>(
      *container, [this] { ++backs; }, std::move(own));
  mount(screen, width);
  test_support::waitUntilQuiet();
  return screen;
}

std::vector<std::string> ReportsScreenTest::tabNames() const {
  std::vector<std::string> names;
  // A screen without a tab bar gives an empty list, so a comparison of names fails instead of
  // dereferencing null.
  if (screen->tabBar() == nullptr) return names;
  for (ReportSection section : screen->tabBar()->sections()) {
    names.push_back(screen->tabBar()->tab(section)->text().toStdString());
  }
  return names;
}

void ReportsScreenTest::tapTab(ReportSection section) {
  ASSERT_NE(screen->tabBar(), nullptr);
  click(screen->tabBar()->tab(section));
}

}  // namespace cashier::reports_test
