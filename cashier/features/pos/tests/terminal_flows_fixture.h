#pragma once

// The terminal's flows that end or close an order: the terminal over the real
// engine, a recording floor plan, and helpers that find and tap what the
// flows put on the navigator.

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "cashier/features/pos/tests/terminal_fixture.h"
#include "core/enums/wire_enum.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/task_result.h"

namespace cashier {

inline core::Order billAt(const std::string& id, const std::string& table,
                          core::OrderStatus status = core::OrderStatus::confirmed, int minute = 0) {
  core::Order order = sampleOrder(id, status, core::DateTime::utc(2025, 3, 5, 8, minute, 0));
  order.tableId = table;
  order.waiterId = "w1";
  order.guestCount = 2;
  order.items = {lineOf(id + "-l1", 45000)};
  return order;
}

class TerminalFlowTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    floorPlan = plan;
    routeDefaults();
  }

  // What every flow may ask besides its own routes: no payments yet, and
  // locks given back.
  void routeDefaults() {
    server.routePrefix("GET", api("/payments/order/")).answer(PosAnswer::json(200, Json::array()));
    server.routePrefix("DELETE", api("/orders/")).answer(PosAnswer::bytes(204, {}));
  }

  // The status changes the till sent for order `id`, in order.
  std::vector<std::string> statusesSent(const std::string& id = "o1") {
    std::vector<std::string> out;
    for (const auto& r : sent("PATCH", "/orders/" + id + "/status")) {
      out.push_back(r.json().value("status", ""));
    }
    return out;
  }
  // Every status change is answered with `order` in that status.
  void acceptStatuses(core::Order order, int64_t version = 9) {
    server.route("PATCH", api("/orders/" + order.id + "/status"))
        .handle([order, version](const PosRequest& request) {
          core::Order changed = order;
          changed.status = core::enumFromWire<core::OrderStatus>(
                               request.json().value("status", std::string("draft")))
                               .value_or(core::OrderStatus::draft);
          return orderAnswer(changed, version);
        });
  }

  template <typename W = QWidget>
  W* find(const QString& name) const {
    for (W* w : navigator->findChildren<W*>(name)) {
      if (w->isVisibleTo(navigator.get())) return w;
    }
    return nullptr;
  }
  bool waitFor(const QString& name) {
    return test_support::waitUntil([&] { return find(name) != nullptr; });
  }
  void tap(const QString& name) {
    ASSERT_TRUE(waitFor(name)) << name.toStdString();
    QWidget* w = find(name);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle();
  }
  QString labelText(const QString& name) const {
    auto* label = find<QLabel>(name);
    return label ? label->text() : QString();
  }
  template <typename T>
  static bool finished(const std::shared_ptr<test_support::TaskResult<T>>& task) {
    return test_support::waitUntil([&] { return task->done; });
  }

  std::shared_ptr<test_support::FakeFloorPlanRepository> plan =
      std::make_shared<test_support::FakeFloorPlanRepository>();
};

}  // namespace cashier
