// A tap of the X-report band over a real till without a printer of its own:
// each tap sends a new job to the server double's WebSocket, saying so at
// once in the interface language.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/reports/tests/x_report_till.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using reports_test::openShift;
using reports_test::ReportTill;

TEST(XReportPanel, WithoutAPrinterEachTapSendsANewJobToTheServer) {
  ReportTill till(std::nullopt, true);
  till.connect();
  till.container.read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
  till.container.read(currentShiftProvider.notifier()).setState(openShift());
  ASSERT_TRUE(till.shows(QStringLiteral(
      "Смена НЕ ЗАКРЫВАЕТСЯ — печатается промежуточное состояние. Фактическая наличность в "
      "кассе не пересчитывается.")));

  till.tapPrint();
  EXPECT_EQ(till.snack(), QStringLiteral("X-отчёт отправлен на принтер"));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  till.tapPrint();
  ASSERT_TRUE(test_support::waitUntil([&] { return requestedJobs(till).size() >= 2; }));
  const auto jobs = requestedJobs(till);
  std::set<std::string> ids;
  for (const auto& job : jobs) {
    EXPECT_EQ(job.value("requestedBy", ""), "x-report");
    EXPECT_EQ(job.value("type", ""), "report");
    EXPECT_FALSE(job.contains("targetPrinterId"));
    EXPECT_FALSE(job.contains("openCashDrawer"));
    EXPECT_EQ(job["payload"].value("title", ""), "X-ОТЧЁТ");
    ids.insert(job.value("id", ""));
  }
  EXPECT_EQ(ids.size(), 2U) << "two presses, two ids";
}

}  // namespace
}  // namespace cashier
