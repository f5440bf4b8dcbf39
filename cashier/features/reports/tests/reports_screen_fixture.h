#pragma once

// The reports' views in a shown window over the server double: a settings
// holder with a navigator, the current shift set through its notifier, and
// the report routes scripted per test.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/reports/domain/report_models.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "core/models/shift.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier::reports_test {

/// An order of the orders page as the server sends it.
inline Json orderJson(const std::string& id, const std::string& createdAt = "2026-05-04T09:05:00",
                      int lines = 0, const std::string& source = "own",
                      const std::string& status = "completed", double total = 12000) {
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

/// A page of `count` orders named "<prefix><n>", with `total` when given.
inline Json ordersPage(int count, std::optional<int> total, const std::string& prefix = "order-") {
  Json items = Json::array();
  for (int i = 0; i < count; ++i) items.push_back(orderJson(prefix + std::to_string(i)));
  Json page{{"items", items}};
  if (total) page["total"] = *total;
  return page;
}

class ReportsTest : public PosServerTest {
 protected:
  void TearDown() override {
    test_support::waitUntilQuiet();
    window.reset();
    test_support::waitUntilQuiet();
    container.reset();
    PosServerTest::TearDown();
  }

  static core::Shift shift(const std::string& id = "s1") {
    core::Shift s;
    s.id = id;
    s.shiftNumber = "12";
    s.userName = "Aziza";
    s.startTime = core::DateTime::local(2026, 5, 4, 8, 0);
    return s;
  }

  /// A container over the double (none: no API client), with the print
  /// service when given, and the shift open unless told otherwise.
  void makeContainer(bool withClient = true, bool withPrinter = false,
                     std::optional<core::Shift> open = shift()) {
    std::vector<Override> overrides = baseOverrides(withClient ? client : nullptr);
    if (withPrinter) {
      overrides.push_back(printServiceProvider.overrideWith(
          [service = printer](Ref&) -> std::shared_ptr<PrintService> { return service; }));
    }
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    if (open) setShift(open);
  }

  void setShift(std::optional<core::Shift> open) {
    container->read(currentShiftProvider.notifier()).setState(std::move(open));
  }

  /// Every report route answering with an empty list, the summary with zeros
  /// and the orders page empty.
  void serveEmptyReports() {
    server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, "{}"));
    for (const char* path : {"/reports/employees", "/reports/categories", "/reports/products"}) {
      server.route("GET", api(path)).answer(PosAnswer::jsonText(200, "[]"));
    }
    server.route("GET", api("/orders")).answer(PosAnswer::json(200, ordersPage(0, 0)));
  }

  /// Shows `view` as the page of a window `width` x `height`.
  template <typename View>
  View* mount(View* view, int width, int height = 768) {
    window = std::make_unique<QWidget>();
    auto [scope, nav] = settings_test::mountSettingsWindow(*window, *container, timers);
    navigator = nav;
    window->resize(width, height);
    (void)navigator->push(pageRoute(view, QStringLiteral("reports")));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return view;
  }

  void resizeTo(int width, int height = 768) {
    window->resize(width, height);
    test_support::waitUntilQuiet();
  }

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window ? window->findChild<W*>(key) : nullptr;
  }

  /// The text of the message bar on show, empty without one.
  [[nodiscard]] QString barText() const {
    QWidget* shown = navigator != nullptr ? navigator->messageBars().current() : nullptr;
    if (shown == nullptr) return {};
    const auto labels = shown->findChildren<QLabel*>();
    return labels.empty() ? QString() : labels.front()->text();
  }

  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  std::shared_ptr<test_support::FakePrintService> printer =
      std::make_shared<test_support::FakePrintService>();
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
};

}  // namespace cashier::reports_test
