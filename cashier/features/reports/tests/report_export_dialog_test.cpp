// The report export dialog over a till on the server double: the sections
// asked one by one behind the export permission, the file saved where the
// user chose, the printed report sent to the server, and every way it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/print/tests/print_currency.h"
#include "cashier/features/reports/presentation/report_export_dialog.h"
#include "cashier/features/reports/tests/report_file_reader.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

constexpr const char* kExport = "analytics.reports.export";

const char* kSummary = R"({"revenue":987.6543,"orderCount":12,"avgCheck":82.3,)"
                       R"("guestCount":30,"cancelledCount":2})";
const char* kEmployees = R"([{"employeeId":"e1","name":"Kassir 1","orderCount":12,)"
                         R"("totalSold":150000,"avgCheck":12500}])";
const char* kCategories = R"([{"categoryId":"c1","name":"Ichimliklar","qty":24,"revenue":48000}])";
const char* kProducts = R"([{"productId":"p1","name":"=Choy","qty":5,"revenue":25000}])";

std::string ordersPage(int first, int count, int total) {
  nlohmann::json items = nlohmann::json::array();
  for (int i = first; i < first + count; ++i) {
    items.push_back({{"id", "o" + std::to_string(i)},
                     {"orderNumber", std::to_string(i + 1)},
                     {"deviceId", "d"},
                     {"orderType", "takeaway"},
                     {"status", "completed"},
                     {"items", nlohmann::json::array()},
                     {"total", 1000 + i},
                     {"createdAt", "2025-12-31T20:00:00"},
                     {"updatedAt", "2025-12-31T20:00:00"}});
  }
  return nlohmann::json{{"items", items}, {"total", total}}.dump();
}

printing::PrinterConfig printerOn(quint16 port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Kassa";
  printer.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = port};
  return printer;
}

struct TillSetup {
  bool api = true;
  bool ws = true;
  std::optional<quint16> printerPort;
};

class ReportExportTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    clock.set(core::DateTime::local(2025, 12, 31, 23, 59, 59));
    answerAll();
  }

  void TearDown() override {
    test_support::waitUntilQuiet();
    navigator.reset();
    container.reset();
    test_support::waitUntilQuiet();
    PosServerTest::TearDown();
  }

  void answerAll(int orders = 2) {
    server.clearRoutes();
    server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, kSummary));
    server.route("GET", api("/reports/employees")).answer(PosAnswer::jsonText(200, kEmployees));
    server.route("GET", api("/reports/categories")).answer(PosAnswer::jsonText(200, kCategories));
    server.route("GET", api("/reports/products")).answer(PosAnswer::jsonText(200, kProducts));
    server.route("GET", api("/orders")).handle([orders](const test_support::PosRequest& r) {
      const int page = r.queryValue("page").toInt();
      const int size = r.queryValue("size").toInt();
      const int first = page * size;
      return PosAnswer::jsonText(200,
                                 ordersPage(first, std::clamp(orders - first, 0, size), orders));
    });
  }

  void startTill(TillSetup setup = {}) {
    auto overrides = baseOverrides(setup.api ? client : nullptr);
    if (setup.ws) {
      ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
    }
    overrides.push_back(wsClientProvider.overrideWith([this](Ref&) { return ws; }));
    overrides.push_back(settingsFileDialogsProvider.overrideWithValue(
        SettingsFileDialogsFor([this](QWidget*) { return dialogs; })));
    container.emplace(std::move(overrides));
    if (setup.printerPort) {
      const LocalPrinterStore store = container->read(localPrinterStoreProvider);
      test_support::finishTask(store.save(printerOn(*setup.printerPort)));
      container->invalidate(localPrinterConfigProvider);
      ASSERT_TRUE(test_support::waitUntil(
          [&] { return container->read(localPrintDispatcherProvider) != nullptr; }));
    }
    signIn({kExport});
    navigator = std::make_unique<Navigator>(timers);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    navigator->setAutoFillBackground(true);
    navigator->resize(1366, 768);
    (void)navigator->push(pageRoute(new QWidget, QStringLiteral("reports")));
    navigator->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
  }

  void connectWs() {
    const std::size_t frames = server.wsFrames().size();
    ws->connect();
    timers->advance(0ms);
    ASSERT_TRUE(server.waitForWsFrames(frames + 1));
    server.pushType("pong");
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return ws->state().status == WsConnectionStatus::connected; }));
  }

  void signIn(std::vector<std::string> permissions) {
    core::User user;
    user.id = "e1";
    user.name = "Aziza";
    user.permissions = core::List<std::string>(std::move(permissions));
    container->read(currentUserProvider.notifier()).setUser(user);
  }

  void open() {
    opened = test_support::startTask(showReportExportDialog(
        navigator->top()->content(), *container, range,
        {.openFolder = [this](std::filesystem::path folder) -> QCoro::Task<> {
          folders.push_back(folder);
          co_return;
        }}));
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog() != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    server.clearRequests();
  }

  ReportExportDialog* dialog() const {
    return navigator->findChild<ReportExportDialog*>(QStringLiteral("report-export-dialog"));
  }
  QAbstractButton* control(const QString& key) const {
    return dialog()->findChild<QAbstractButton*>(key);
  }
  void tap(const QString& key) {
    QAbstractButton* button = control(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void only(std::initializer_list<const char*> sections) {
    for (const char* s : {"overall", "employees", "categories", "products", "orders"}) {
      auto* check = qobject_cast<QCheckBox*>(
          control(QStringLiteral("report-export-section-") + QLatin1String(s)));
      const bool wanted = std::find_if(sections.begin(), sections.end(), [&](const char* w) {
                            return std::string(w) == s;
                          }) != sections.end();
      // On the box, at the row's leading end.
      const QPoint box(check->height() / 2, check->height() / 2);
      if (check->isChecked() != wanted) QTest::mouseClick(check, Qt::LeftButton, {}, box);
      ASSERT_EQ(check->isChecked(), wanted) << s;
    }
  }
  void exportAs(const char* format) {
    tap(QStringLiteral("report-export-format-") + QLatin1String(format));
    tap(QStringLiteral("report-export-confirm"));
  }

  [[nodiscard]] QString snack() const {
    QWidget* shown = navigator->messageBars().current();
    if (shown == nullptr) return {};
    return shown->findChild<QLabel*>(QStringLiteral("message-bar-text"))->text();
  }
  // The bar's ground, read off its picture.
  [[nodiscard]] QColor snackColour() const {
    QWidget* shown = navigator->messageBars().current();
    return shown->grab().toImage().pixelColor(shown->width() / 2, 2);
  }
  bool waitForSnack() {
    return test_support::waitUntil([&] { return !snack().isEmpty(); });
  }

  // The report paths the server was asked for, in order.
  [[nodiscard]] std::vector<std::string> asked() const {
    std::vector<std::string> paths;
    for (const auto& r : server.requests()) {
      std::string path = r.path.toStdString();
      path.erase(0, api("").size());
      if (path == "/orders") path += "?page=" + r.queryValue("page").toStdString();
      paths.push_back(path);
    }
    return paths;
  }

  [[nodiscard]] std::vector<nlohmann::json> printRequests() const {
    std::vector<nlohmann::json> jobs;
    for (const auto& frame : server.wsFrames()) {
      const auto message = nlohmann::json::parse(frame.data.toStdString(), nullptr, false);
      if (message.is_object() && message.value("type", "") == "print.requested") {
        jobs.push_back(message["payload"]);
      }
    }
    return jobs;
  }

  CurrencyScope currency{"UZS", true};
  ReportRange range{core::DateTime::local(2025, 12, 31, 8, 0),
                    core::DateTime::local(2025, 12, 31, 23, 0), "s1", std::nullopt};
  std::shared_ptr<test_support::FakeSettingsFileDialogs> dialogs =
      std::make_shared<test_support::FakeSettingsFileDialogs>();
  std::shared_ptr<WsClient> ws;
  std::optional<ProviderContainer> container;
  std::unique_ptr<Navigator> navigator;
  std::shared_ptr<test_support::TaskResult<void>> opened;
  std::vector<std::filesystem::path> folders;
};

TEST_F(ReportExportTest, OpensWithEverySectionAndPrintAndExportNeedsASection) {
  startTill();
  open();
  EXPECT_EQ(dialog()->sections().size(), 5U);
  EXPECT_EQ(dialog()->format(), ReportExportFormat::print);
  EXPECT_EQ(dialog()->width(), qRound(408.0));
  test_support::saveScreenshot(*navigator, "report_export_dialog");

  only({});
  EXPECT_FALSE(control(QStringLiteral("report-export-confirm"))->isEnabled());
  tap(QStringLiteral("report-export-confirm"));
  EXPECT_TRUE(server.requests().empty());
  only({"products"});
  EXPECT_TRUE(control(QStringLiteral("report-export-confirm"))->isEnabled());

  container->read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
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
  dialogs->chosenPath = QString::fromStdString(path.string());
  only({"categories"});
  exportAs("pdf");
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; })) << "closed on success";
  EXPECT_EQ(asked(), std::vector<std::string>{"/reports/categories"});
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
  EXPECT_EQ(folders, std::vector<std::filesystem::path>{dir.path()});
}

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
  EXPECT_EQ(sheets[3].rows[1][0], (test::StoredCell{"s", "'=Choy"}));
  EXPECT_EQ(sheets[4].name, "Buyurtmalar");
  ASSERT_EQ(sheets[4].rows.size(), 451U);
  EXPECT_EQ(sheets[4].rows[450],
            (std::vector<test::StoredCell>{
                {"s", "450"}, {"s", "2025-12-31 20:00"}, {"s", "completed"}, {"n", "1449"}}));
}

TEST_F(ReportExportTest, AFailureStopsTheExportAndLeavesTheDialogReady) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* format;
    std::vector<std::string> asked;
    QString snack;  // empty: none
  };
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
      timers->advance(4s);
      ASSERT_TRUE(test_support::waitUntil([&] { return snack().isEmpty(); })) << "gone in 4 s";
    }
    EXPECT_TRUE(control(QStringLiteral("report-export-confirm"))->isEnabled());
    navigator->pop();
    ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  }
}

TEST_F(ReportExportTest, WithoutThePermissionTheApprovalIsAskedAndItsCancelSendsNothing) {
  startTill();
  signIn({});
  open();
  exportAs("excel");
  QWidget* approval = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    approval = navigator->findChild<QWidget*>(QStringLiteral("manager-approval-modal"));
    return approval != nullptr;
  }));
  EXPECT_TRUE(dialog()->busy());
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  auto* cancel = approval->findChild<QAbstractButton*>(QStringLiteral("approval-cancel"));
  QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
  ASSERT_TRUE(test_support::waitUntil([&] { return !dialog()->busy(); }));
  test_support::waitUntilQuiet();
  for (const std::string& path : asked()) EXPECT_EQ(path.rfind("/reports", 0), std::string::npos);
  EXPECT_TRUE(snack().isEmpty());
}

TEST_F(ReportExportTest, ClosingTheDialogWhileTheServerAnswersEndsTheExportSilently) {
  server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, kSummary).after(5s));
  startTill();
  open();
  dialogs->chosenPath = QString::fromStdString(dir.file("never.pdf").string());
  exportAs("pdf");
  ASSERT_TRUE(server.waitForRequests(1));
  navigator->pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  timers->advance(5s);
  test_support::waitUntilQuiet();
  EXPECT_EQ(asked(), std::vector<std::string>{"/reports/summary"});
  EXPECT_TRUE(dialogs->openings().empty());
  EXPECT_TRUE(snack().isEmpty());
}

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
  const nlohmann::json job = printRequests()[0];
  EXPECT_EQ(job.value("type", ""), "report");
  EXPECT_EQ(job.value("requestedBy", ""), "reports");
  EXPECT_FALSE(job.contains("targetPrinterId"));
  EXPECT_FALSE(job.contains("openCashDrawer"));
  EXPECT_EQ(job["payload"].value("title", ""), "ОТЧЁТ");
  EXPECT_EQ(job["payload"]["lines"],
            (nlohmann::json{"== XODIMLAR ==", "Kassir 1: 150000 (12)", "",
                            "== KATEGORIYALAR ==", "Ichimliklar: 48000 x24", ""}));
  ASSERT_TRUE(waitForSnack());
  EXPECT_EQ(snack(), QStringLiteral("Отчёт готов"));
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
    navigator.reset();
    container.reset();
    ws.reset();
  }
  EXPECT_EQ(printer.connectionCount(), 0);
}

}  // namespace
}  // namespace cashier
