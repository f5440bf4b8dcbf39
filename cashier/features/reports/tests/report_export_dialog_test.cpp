// The report export dialog's files over a till on the server double: the
// sections asked one by one, the file saved where the user chose, and every
// way an export stops short.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/reports/tests/report_export_fixture.h"
#include "cashier/features/reports/tests/report_file_reader.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST_F(ReportExportTest, OpensWithEverySectionAndPrintAndExportNeedsASection) {
  startTill();
  open();
  EXPECT_EQ(dialog()->sections().size(), 5U);
  EXPECT_EQ(dialog()->format(), ReportExportFormat::print);
  EXPECT_EQ(dialog()->width(), qRound(408.0));
  test_support::saveScreenshot(*navigator, "report_export_dialog");

  only({});
  EXPECT_FALSE(control(QStringLiteral("report-export-confirm"))->isEnabled());
  // The click goes to a disabled button. open() has cleared the request log, so an empty log means
  // the click started nothing.
  tap(QStringLiteral("report-export-confirm"));
  EXPECT_TRUE(server.requests().empty());
  only({"products"});
  EXPECT_TRUE(control(QStringLiteral("report-export-confirm"))->isEnabled());

  container->read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  // The new language is checked on a dialog built after the change. The first one has to be gone
  // before open(), because dialog() looks it up by object name and could find the old one.
  navigator->pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  open();
  EXPECT_EQ(control(QStringLiteral("report-export-section-orders"))->text(),
            QStringLiteral("Буюртмалар"));
  test_support::saveScreenshot(*navigator, "report_export_dialog_uz_cyrl");
}

TEST_F(ReportExportTest, APdfOfTheCategoriesAsksForThemAloneAndSavesWhereTheUserChose) {
  startTill();
  open();
  const auto path = dir.file("export.pdf");
  // The faked save dialog hands this path back, so it has to be set before the export gets as far
  // as asking for one.
  dialogs->chosenPath = QString::fromStdString(path.string());
  only({"categories"});
  exportAs("pdf");
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; })) << "closed on success";
  EXPECT_EQ(asked(), std::vector<std::string>{"/reports/categories"});
  // The suggested name carries the fixture's clock, 23:59:59 on 31 December 2025, as
  // 20251231-235959.
  EXPECT_EQ(dialogs->openings(),
            std::vector<std::string>{"save Export report hisobot-20251231-235959.pdf pdf"});
  EXPECT_EQ(test::pdfOutline(path), std::vector<std::string>{"Kategoriyalar"});
  EXPECT_NE(test::pdfText(path).find("Ichimliklar 24 48000"), std::string::npos);

  ASSERT_TRUE(waitForSnack());
  EXPECT_EQ(snack(), QStringLiteral("Saved to: ") + QString::fromStdString(path.string()));
  EXPECT_EQ(snackColour(), QColor(0x38, 0xA1, 0x69));
  test_support::saveScreenshot(*navigator, "report_export_saved");
  // It stays until acted on; its action opens the file's folder.
  timers->advance(60s);
  test_support::waitUntilQuiet();
  ASSERT_FALSE(snack().isEmpty());
  auto* action = navigator->messageBars().current()->findChild<QAbstractButton*>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QStringLiteral("Open folder"));
  QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
  ASSERT_TRUE(test_support::waitUntil([&] { return !folders.empty(); }));
  // The opener is given the folder that holds the file, not the path of the file.
  EXPECT_EQ(folders, std::vector<std::filesystem::path>{dir.path()});
}

// The 450 orders take more than one page, so after the four report sections the export asks for
// /orders with a rising page number until it has them all.
TEST_F(ReportExportTest, AWorkbookHoldsEveryOrderOfTheShiftPageByPage) {
  answerAll(450);
  startTill();
  open();
  const auto path = dir.file("export.xlsx");
  dialogs->chosenPath = QString::fromStdString(path.string());
  exportAs("excel");
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  EXPECT_EQ(asked(),
            (std::vector<std::string>{"/reports/summary", "/reports/employees",
                                      "/reports/categories", "/reports/products", "/orders?page=0",
                                      "/orders?page=1", "/orders?page=2"}));
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 5U);
  // The product named "=Choy" is stored as text with a leading apostrophe, which keeps a
  // spreadsheet from taking it for a formula. Row 0 is the heading.
  EXPECT_EQ(sheets[3].rows[1][0], (test::StoredCell{"s", "'=Choy"}));
  EXPECT_EQ(sheets[4].name, "Buyurtmalar");
  // One heading row and 450 orders make 451. The last row is the order with index 449: its number
  // is 450, stored as text, and its total is 1000 + 449 = 1449, stored as a number.
  ASSERT_EQ(sheets[4].rows.size(), 451U);
  EXPECT_EQ(sheets[4].rows[450],
            (std::vector<test::StoredCell>{
                {"s", "450"}, {"s", "2025-12-31 20:00"}, {"s", "completed"}, {"n", "1449"}}));
}

// Sections are asked one after another, and the first failure ends the chain: when the employees
// fail, the categories, products and orders are not asked for. The save dialog comes after the
// last answer, so a cancel or an unwritable path still shows the full list of requests. After each
// case the dialog is open, idle and able to export again.
TEST_F(ReportExportTest, AFailureStopsTheExportAndLeavesTheDialogReady) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* format;
    std::vector<std::string> asked;
    QString snack;  // empty: none
  };
  // Returns a function, so the path is set when its case runs and not while the table is built;
  // the cases share one `dialogs`.
  const auto pdfTo = [this](std::filesystem::path path) {
    return [this, path] { dialogs->chosenPath = QString::fromStdString(path.string()); };
  };
  const std::vector<Case> cases = {
      {"the employees fail",
       [&] {
         server.route("GET", api("/reports/employees"))
             .answer(PosAnswer::jsonText(500, R"({"message":"down"})"));
       },
       "pdf",
       {"/reports/summary", "/reports/employees"},
       QStringLiteral("HTTP 500")},
      {"the orders fail",
       [&] { server.route("GET", api("/orders")).answer(PosAnswer::jsonText(500, "{}")); },
       "excel",
       {"/reports/summary", "/reports/employees", "/reports/categories", "/reports/products",
        "/orders?page=0"},
       QStringLiteral("HTTP 500")},
      {"the save dialog is cancelled",
       [&] { dialogs->chosenPath.reset(); },
       "pdf",
       {"/reports/summary", "/reports/employees", "/reports/categories", "/reports/products",
        "/orders?page=0"},
       QString()},
      {"the file cannot be written",
       pdfTo(dir.file("missing") / "export.xlsx"),
       "excel",
       {"/reports/summary", "/reports/employees", "/reports/categories", "/reports/products",
        "/orders?page=0"},
       QStringLiteral("Export error: Exception: ")},
  };
  startTill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerAll();
    // Comes after answerAll(), which clears the routes and would wipe out a failing route set
    // earlier.
    c.arrange();
    open();
    exportAs(c.format);
    ASSERT_TRUE(test_support::waitUntil([&] { return !dialog()->busy(); }));
    test_support::waitUntilQuiet();
    EXPECT_EQ(asked(), c.asked);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_FALSE(opened->done);
    if (c.snack.isEmpty()) {
      EXPECT_TRUE(snack().isEmpty()) << snack().toStdString();
    } else {
      ASSERT_TRUE(waitForSnack());
      EXPECT_TRUE(snack().startsWith(c.snack)) << snack().toStdString();
      EXPECT_EQ(snackColour(), QColor(0xEF, 0x44, 0x44));
      if (std::string(c.name) == "the employees fail") {
        test_support::saveScreenshot(*navigator, "report_export_failed");
      }
      // The bar's lifetime runs on the virtual timers. It has to be gone before the next case,
      // whose snack() would otherwise read this one's text.
      timers->advance(4s);
      ASSERT_TRUE(test_support::waitUntil([&] { return snack().isEmpty(); })) << "gone in 4 s";
    }
    EXPECT_TRUE(control(QStringLiteral("report-export-confirm"))->isEnabled());
    navigator->pop();
    ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  }
}

// The summary is held back for five virtual seconds and the dialog is closed in between. Releasing
// the answer afterwards shows that the export does not go on to the employees, the save dialog or
// a message.
TEST_F(ReportExportTest, ClosingTheDialogWhileTheServerAnswersEndsTheExportSilently) {
  server.route("GET", api("/reports/summary"))
      .answer(PosAnswer::jsonText(200, kReportSummary).after(5s));
  startTill();
  open();
  dialogs->chosenPath = QString::fromStdString(dir.file("never.pdf").string());
  exportAs("pdf");
  // Makes sure the export is under way when the dialog closes; otherwise there would be nothing to
  // cut short.
  ASSERT_TRUE(server.waitForRequests(1));
  navigator->pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  timers->advance(5s);
  test_support::waitUntilQuiet();
  EXPECT_EQ(asked(), std::vector<std::string>{"/reports/summary"});
  EXPECT_TRUE(dialogs->openings().empty());
  EXPECT_TRUE(snack().isEmpty());
}

}  // namespace
}  // namespace cashier
