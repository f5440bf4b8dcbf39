#include "cashier/features/reports/tests/reports_screen_fixture.h"

#include <utility>
#include <vector>

#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"

namespace cashier::reports_test {

Json orderJson(const std::string& id, const std::string& createdAt, int lines,
               const std::string& source, const std::string& status, double total) {
  Json items = Json::array();
  for (int i = 0; i < lines; ++i) {
    items.push_back({{"id", id + "-l" + std::to_string(i)},
                     {"productId", "p" + std::to_string(i)},
                     {"productName", "Choy"},
                     {"unitPrice", 4000},
                     {"quantity", 1},
                     {"totalPrice", 4000}});
  }
  return {{"id", id},
          {"deviceId", "d"},
          {"orderType", "takeaway"},
          {"status", status},
          {"source", source},
          {"items", items},
          {"total", total},
          {"subtotal", total},
          {"createdAt", createdAt},
          {"updatedAt", createdAt}};
}

Json ordersPage(int count, std::optional<int> total, const std::string& prefix) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i) items.push_back(orderJson(prefix + std::to_string(i)));
  Json page{{"items", items}};
  if (total) page["total"] = *total;
  return page;
}

test_support::PosAnswer ordersPageAnswer(int count, std::optional<int> total) {
  return test_support::PosAnswer::json(200, ordersPage(count, total));
}

ReportsTest::ReportsTest() : printer(std::make_shared<test_support::FakePrintService>()) {}

ReportsTest::~ReportsTest() = default;

void ReportsTest::TearDown() {
  test_support::waitUntilQuiet();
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

void ReportsTest::serveEmptyReports() {
  server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, "{}"));
  for (const char* path : {"/reports/employees", "/reports/categories", "/reports/products"}) {
    server.route("GET", api(path)).answer(PosAnswer::jsonText(200, "[]"));
  }
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, ordersPage(0, 0)));
}

void ReportsTest::mountPage(QWidget* view, int width, int height) {
  window = std::make_unique<QWidget>();
  auto [scope, nav] = settings_test::mountSettingsWindow(*window, *container, timers);
  navigator = nav;
  window->resize(width, height);
  (void)navigator->push(pageRoute(view, QStringLiteral("reports")));
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void ReportsTest::resizeTo(int width, int height) {
  window->resize(width, height);
  test_support::waitUntilQuiet();
}

QString ReportsTest::barText() const {
  QWidget* shown = navigator != nullptr ? navigator->messageBars().current() : nullptr;
  if (shown == nullptr) return {};
  const auto labels = shown->findChildren<QLabel*>();
  return labels.empty() ? QString() : labels.front()->text();
}

void ReportsTest::click(QWidget* target) {
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

}  // namespace cashier::reports_test
