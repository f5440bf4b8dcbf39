#pragma once

// The reports screen's own suite: the screen opened at a width, for the
// current shift or another, with its tabs read and tapped. Made in
// reports_screen_suite.cpp, so that the suites that use it stay light to
// compile.

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "cashier/features/reports/tests/reports_screen_fixture.h"

namespace cashier::reports_test {

class ReportsScreenTest : public ReportsTest {
 protected:
  ReportsScreen* open(int width, std::optional<std::string> own = std::nullopt);

  [[nodiscard]] std::vector<std::string> tabNames() const;

  void tapTab(ReportSection section);

  ReportsScreen* screen = nullptr;
  int backs = 0;
};

}  // namespace cashier::reports_test
