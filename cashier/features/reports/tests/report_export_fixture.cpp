/*
 * Feeds the export dialog canned report answers, works it by mouse clicks and reads back what the
 * user and the server saw. SetUp() fixes the clock and the routes; a test then calls startTill(),
 * which creates the container and navigator that open() and the readers use. open() runs the
 * dialog as a task whose end shows in `opened`, and clears the request log, so asked() tells of
 * what came after.
 */
#include "cashier/features/reports/tests/report_export_fixture.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ws/ws_client.h"
#include "test_support/quiet_loop.h"

using namespace std::chrono_literals;

namespace cashier {

namespace {

const char* kEmployees = R"([{"employeeId":"e1","name":"Kassir 1","orderCount":12,)"
                         R"("totalSold":150000,"avgCheck":12500}])";
const char* kCategories = R"([{"categoryId":"c1","name":"Ichimliklar","qty":24,"revenue":48000}])";
const char* kProducts = R"([{"productId":"p1","name":"=Choy","qty":5,"revenue":25000}])";

// Builds one page of orders starting at index `first`. Index 0 has order number 1 and total 1000;
// index 449 has number 450 and total 1449. The outer total is the size of the whole list, not of
// this page, and a count of 0 gives an empty items array.
std::string ordersPage(int first, int count, int total) {
  std::string items;
  for (int i = first; i < first + count; ++i) {
    items += std::string(items.empty() ? "" : ",") + R"({"id":"o)" + std::to_string(i) +
             R"(","orderNumber":")" + std::to_string(i + 1) +
             R"(","deviceId":"d","orderType":"takeaway","status":"completed","items":[],)" +
             R"("total":)" + std::to_string(1000 + i) +
             R"(,"createdAt":"2025-12-31T20:00:00","updatedAt":"2025-12-31T20:00:00"})";
  }
  return R"({"items":[)" + items + R"(],"total":)" + std::to_string(total) + "}";
}

}  // namespace

const char* const kReportSummary = R"({"revenue":987.6543,"orderCount":12,"avgCheck":82.3,)"
                                   R"("guestCount":30,"cancelledCount":2})";

void ReportExportTest::SetUp() {
  PosServerTest::SetUp();
  clock.set(core::DateTime::local(2025, 12, 31, 23, 59, 59));
  answerAll();
}

// The dialog was opened with *container, so the widgets go before it. The first wait lets running
// work finish while both still exist; the second lets anything their destruction queued run before
// the base class takes down its part.
void ReportExportTest::TearDown() {
  test_support::waitUntilQuiet();
  navigator.reset();
  container.reset();
  test_support::waitUntilQuiet();
  PosServerTest::TearDown();
}

// Starts by clearing the routes, so a test's own route has to be set after this call.
void ReportExportTest::answerAll(int orders) {
  server.clearRoutes();
  server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, kReportSummary));
  server.route("GET", api("/reports/employees")).answer(PosAnswer::jsonText(200, kEmployees));
  server.route("GET", api("/reports/categories")).answer(PosAnswer::jsonText(200, kCategories));
  server.route("GET", api("/reports/products")).answer(PosAnswer::jsonText(200, kProducts));
  server.route("GET", api("/orders")).handle([orders](const test_support::PosRequest& r) {
    const int page = r.queryValue("page").toInt();
    const int size = r.queryValue("size").toInt();
    const int first = page * size;
    // The clamp shortens the last page and empties those past the end. With 450 orders and a size
    // of 200, page 2 starts at 400 and holds 50; page 3 starts at 600, where 450 - 600 is negative
    // and becomes 0.
    return PosAnswer::jsonText(200, ordersPage(first, std::clamp(orders - first, 0, size), orders));
  });
}

void ReportExportTest::open() {
  opened = test_support::startTask(
      showReportExportDialog(navigator->top()->content(), *container, range,
                             {.openFolder = [this](std::filesystem::path folder) -> QCoro::Task<> {
                               folders.push_back(folder);
                               co_return;
                             }}));
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog() != nullptr; }));
  // Clicks are aimed at widget positions, so the opening animation has to end first.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  server.clearRequests();
}

ReportExportDialog* ReportExportTest::dialog() const {
  return navigator->findChild<ReportExportDialog*>(QStringLiteral("report-export-dialog"));
}

// Needs an open dialog; the result is null when no button has that name.
QAbstractButton* ReportExportTest::control(const QString& key) const {
  return dialog()->findChild<QAbstractButton*>(key);
}

void ReportExportTest::tap(const QString& key) {
  QAbstractButton* button = control(key);
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A click toggles a box, so one that is already right is left alone. An empty list unchecks all
// five.
void ReportExportTest::only(std::initializer_list<const char*> sections) {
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

void ReportExportTest::exportAs(const char* format) {
  tap(QStringLiteral("report-export-format-") + QLatin1String(format));
  tap(QStringLiteral("report-export-confirm"));
}

// An empty string stands for no bar, which waitForSnack() and the checks for silence rely on.
QString ReportExportTest::snack() const {
  QWidget* shown = navigator->messageBars().current();
  if (shown == nullptr) return {};
  return shown->findChild<QLabel*>(QStringLiteral("message-bar-text"))->text();
}

// Needs a shown bar, so waitForSnack() goes first.
QColor ReportExportTest::snackColour() const {
  QWidget* shown = navigator->messageBars().current();
  return shown->grab().toImage().pixelColor(shown->width() / 2, 2);
}

bool ReportExportTest::waitForSnack() {
  return test_support::waitUntil([&] { return !snack().isEmpty(); });
}

// Cuts the API prefix off each path and adds the page for /orders alone, as in "/orders?page=1";
// other query values are left out.
std::vector<std::string> ReportExportTest::asked() const {
  std::vector<std::string> paths;
  for (const auto& r : server.requests()) {
    std::string path = r.path.toStdString();
    path.erase(0, api("").size());
    if (path == "/orders") path += "?page=" + r.queryValue("page").toStdString();
    paths.push_back(path);
  }
  return paths;
}

// Picks the payloads of print.requested frames. A frame that is not a JSON object parses to an
// empty one, has no type and is skipped.
std::vector<QJsonObject> ReportExportTest::printRequests() const {
  std::vector<QJsonObject> jobs;
  for (const auto& frame : server.wsFrames()) {
    const QJsonObject message = QJsonDocument::fromJson(frame.data).object();
    if (message.value(QStringLiteral("type")).toString() == QStringLiteral("print.requested")) {
      jobs.push_back(message.value(QStringLiteral("payload")).toObject());
    }
  }
  return jobs;
}

}  // namespace cashier
