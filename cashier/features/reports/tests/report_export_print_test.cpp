// The report export dialog's printed report and its permission: the job
// through the server, whatever printer the till has, the print that cannot
// go, and the approval asked of a cashier without the export key.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>

#include <QJsonArray>
#include <QStringList>
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/reports/tests/report_export_fixture.h"

#include "cashier/core/ws/ws_client.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST_F(ReportExportTest, WithoutThePermissionTheApprovalIsAskedAndItsCancelSendsNothing) {
  startTill();
  // Replaces the user startTill() signed in, who holds the export permission, so it has to come
  // after that call.
  signIn({});
  open();
  exportAs("excel");
  QWidget* approval = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    approval = navigator->findChild<QWidget*>(QStringLiteral("manager-approval-modal"));
    return approval != nullptr;
  }));
  // The dialog counts as busy for as long as the approval is open; cancelling it below ends that.
  EXPECT_TRUE(dialog()->busy());
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  auto* cancel = approval->findChild<QAbstractButton*>(QStringLiteral("approval-cancel"));
  QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
  ASSERT_TRUE(test_support::waitUntil([&] { return !dialog()->busy(); }));
  test_support::waitUntilQuiet();
  // Other requests are allowed; the rule is that no path begins with /reports. With position 0,
  // rfind looks at the start of the string alone.
  for (const std::string& path : asked()) EXPECT_EQ(path.rfind("/reports", 0), std::string::npos);
  EXPECT_TRUE(snack().isEmpty());
}

// The till has a printer of its own, yet the job goes out as a WebSocket frame and the printer's
// connection count stays 0. With the locale set to Russian the title and the message are Russian,
// while the section headings in the lines stay XODIMLAR and KATEGORIYALAR.
TEST_F(ReportExportTest, APrintedReportGoesToTheServerEvenWithTheTillsOwnPrinter) {
  test_support::LoopbackPrinter printer;
  startTill({.printerPort = printer.port()});
  connectWs();
  container->read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
  open();
  only({"employees", "categories"});
  exportAs("print");
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  ASSERT_TRUE(test_support::waitUntil([&] { return printRequests().size() == 1; }));
  const QJsonObject job = printRequests()[0];
  const auto field = [&](const char* key) { return job.value(QLatin1String(key)).toString(); };
  EXPECT_EQ(field("type"), QStringLiteral("report"));
  EXPECT_EQ(field("requestedBy"), QStringLiteral("reports"));
  EXPECT_FALSE(job.contains(QStringLiteral("targetPrinterId")));
  EXPECT_FALSE(job.contains(QStringLiteral("openCashDrawer")));
  const QJsonObject payload = job.value(QStringLiteral("payload")).toObject();
  EXPECT_EQ(payload.value(QStringLiteral("title")).toString(), QStringLiteral("ОТЧЁТ"));
  QStringList lines;
  for (const auto& line : payload.value(QStringLiteral("lines")).toArray()) {
    lines << line.toString();
  }
  // An employee line holds name, amount sold and order count; a category line holds name, revenue
  // and quantity. A blank line closes each section, which shows as the double bar and the trailing
  // one.
  EXPECT_EQ(lines.join(QLatin1Char('|')),
            QStringLiteral("== XODIMLAR ==|Kassir 1: 150000 (12)||== KATEGORIYALAR ==|"
                           "Ichimliklar: 48000 x24|"));
  ASSERT_TRUE(waitForSnack());
  EXPECT_EQ(snack(), QStringLiteral("Отчёт готов"));
  // This message goes by itself after four virtual seconds, unlike the one for a saved file, which
  // stays until acted on.
  timers->advance(4s);
  ASSERT_TRUE(test_support::waitUntil([&] { return snack().isEmpty(); }));
  EXPECT_EQ(printer.connectionCount(), 0);
}

TEST_F(ReportExportTest, APrintThatCannotReachTheServerSaysSoAndStays) {
  struct Case {
    const char* name;
    TillSetup setup;
    QString snack;
  };
  test_support::LoopbackPrinter printer;
  // What the till lacks picks the message. Without a WebSocket client it names the printer
  // service, without the API client as well it names the server, and with a printer configured it
  // reports the missing server link instead of printing locally.
  const std::vector<Case> cases = {
      {"no print service",
       {.ws = false, .printerPort = std::nullopt},
       QStringLiteral("Export error: Exception: Printer service unavailable")},
      {"no server at all",
       {.api = false, .ws = false, .printerPort = std::nullopt},
       QStringLiteral("Server not connected")},
      // Last: the printer stays in the till's preferences.
      {"own printer, no server link",
       {.ws = false, .printerPort = printer.port()},
       QStringLiteral("Server ulanmagan — chek jo'natilmadi")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startTill(c.setup);
    open();
    exportAs("print");
    ASSERT_TRUE(waitForSnack());
    EXPECT_EQ(snack(), c.snack);
    EXPECT_EQ(snackColour(), QColor(0xEF, 0x44, 0x44));
    EXPECT_FALSE(opened->done);
    EXPECT_TRUE(test_support::waitUntil([&] { return !dialog()->busy(); }));
    navigator->pop();
    ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
    test_support::waitUntilQuiet();
    // startTill() sets `ws` only when the setup asks for it, so a client left over would be handed
    // to the next till. The navigator goes before the container its dialog was opened with, and
    // takes the old message bar along.
    navigator.reset();
    container.reset();
    ws.reset();
  }
  EXPECT_EQ(printer.connectionCount(), 0);
}

}  // namespace
}  // namespace cashier
