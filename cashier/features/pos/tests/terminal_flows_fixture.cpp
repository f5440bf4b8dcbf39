/*
 * Adds to the terminal fixture what flows that end an order need: default server answers, a fake
 * floor plan and access to widgets by object name. SetUp runs the base first and then adds its
 * routes. tap() goes through waitFor() and find(), which see only widgets visible within the
 * navigator, and settles after the click.
 */
#include "cashier/features/pos/tests/terminal_flows_fixture.h"

#include "cashier/features/pos/tests/terminal_clicks.h"
#include "core/enums/wire_enum.h"

namespace cashier {

core::Order billAt(const std::string& id, const std::string& table, core::OrderStatus status,
                   int minute) {
  core::Order order = sampleOrder(id, status, core::DateTime::utc(2025, 3, 5, 8, minute, 0));
  order.tableId = table;
  order.waiterId = "w1";
  order.guestCount = 2;
  // The line id is built from the bill's, "o1" giving "o1-l1", so lines of different bills do not
  // clash.
  order.items = {lineOf(id + "-l1", 45000)};
  return order;
}

TerminalFlowTest::TerminalFlowTest()
    : plan(std::make_shared<test_support::FakeFloorPlanRepository>()) {}
TerminalFlowTest::~TerminalFlowTest() = default;

void TerminalFlowTest::SetUp() {
  TerminalTest::SetUp();
  // Both members share one object, so what the terminal does to the floor plan can be checked
  // through `plan`.
  floorPlan = plan;
  routeDefaults();
}

void TerminalFlowTest::routeDefaults() {
  server.routePrefix("GET", api("/payments/order/")).answer(emptyListAnswer());
  server.routePrefix("DELETE", api("/orders/")).answer(PosAnswer::bytes(204, {}));
}

std::vector<std::string> TerminalFlowTest::statusesSent(const std::string& id) {
  std::vector<std::string> out;
  for (const auto& r : sent("PATCH", "/orders/" + id + "/status")) {
    out.push_back(textIn(r, "status"));
  }
  return out;
}

void TerminalFlowTest::acceptStatuses(core::Order order, int64_t version) {
  server.route("PATCH", api("/orders/" + order.id + "/status"))
      .handle([order, version](const PosRequest& request) {
        // Each answer starts from the captured order, so earlier changes do not add up. A request
        // with no status or an unknown one is answered as draft, and the version is the same each
        // time.
        core::Order changed = order;
        changed.status = core::enumFromWire<core::OrderStatus>(textIn(request, "status", "draft"))
                             .value_or(core::OrderStatus::draft);
        return orderAnswer(changed, version);
      });
}

bool TerminalFlowTest::waitFor(const QString& name) {
  return test_support::waitUntil([&] { return find(name) != nullptr; });
}

void TerminalFlowTest::tap(const QString& name) {
  // Without this stop a missing widget would be a null pointer two lines down; it leaves tap()
  // only, not the test.
  ASSERT_TRUE(waitFor(name)) << name.toStdString();
  QWidget* w = find(name);
  clickAt(w, w->rect().center());
  settle();
}

QString TerminalFlowTest::labelText(const QString& name) const {
  auto* label = find<QLabel>(name);
  return label ? label->text() : QString();
}

}  // namespace cashier
