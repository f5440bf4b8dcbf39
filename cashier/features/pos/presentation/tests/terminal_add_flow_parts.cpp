/*
 * Sets up the adding of products for tests: a container whose bills, products and employees come
 * from the test, a server double that answers a new order with an empty draft, and a flow over
 * both with a scripted host. SetUp goes through rebuild(), which a test calls again after changing
 * what the providers give. The flow and the scanner are dropped before the container is replaced
 * or torn down.
 */
#include "cashier/features/pos/presentation/tests/terminal_add_flow_parts.h"

#include <QKeyEvent>

#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/terminal_scanner.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/menu_providers.h"

namespace cashier {

core::Product plain(const std::string& id, const std::string& name) {
  core::Product p;
  p.id = id;
  p.name = name;
  p.price = 30000;
  p.categoryId = "c1";
  // The id's first letter is cut off, so "p1" gives "478000001". An empty id would make substr
  // throw.
  p.barcode = "47800000" + id.substr(1);
  return p;
}

KeySink::KeySink() {
  setFocusPolicy(Qt::StrongFocus);
}

void KeySink::keyPressEvent(QKeyEvent* event) {
  reached = true;
  // Ignoring the event lets Qt pass the key on to the parent widget.
  event->ignore();
}

TerminalAddTest::TerminalAddTest()
    : fakeFloorPlan(std::make_shared<test_support::FakeFloorPlanRepository>()),
      inputs{
          .user = staff("w1"), .orderType = core::OrderType::dineIn, .tableId = "t1", .guests = 3} {
}

TerminalAddTest::~TerminalAddTest() = default;

void TerminalAddTest::SetUp() {
  OrderEngineTest::SetUp();
  floorPlan = fakeFloorPlan;
  rebuild();
  // The order belongs to "w1", the same user as in the inputs, so the flow sees it as the user's
  // own.
  server.route("POST", api("/orders")).handle([this](const PosRequest&) {
    core::Order created = sampleOrder("o9", core::OrderStatus::draft);
    created.tableId = "t1";
    created.waiterId = "w1";
    created.items = {};
    created.total = 0;
    return orderAnswer(created, 1);
  });
}

void TerminalAddTest::TearDown() {
  scanner.reset();
  flow.reset();
  keepProducts = {};
  OrderEngineTest::TearDown();
}

void TerminalAddTest::rebuild(std::vector<Override> more) {
  scanner.reset();
  flow.reset();
  keepProducts = {};
  std::vector<Override> overrides{
      tableBillsProvider.overrideWith([this](Ref&, const std::string&) { return bills; }),
      allProductsProvider.overrideWith([this](Ref&) { return productsFeed.stream(); }),
      employeesProvider.overrideWithValue(employees),
  };
  for (Override& o : more) overrides.push_back(std::move(o));
  // On the first call there is no container yet; later the old engine's heartbeat is stopped
  // before its container goes.
  if (container) engine()._cancelHeartbeat();
  container = makeContainer(client, std::move(overrides));
  // The empty listener keeps the products provider in use for the whole test.
  keepProducts = container->listen(allProductsProvider, [](const auto&, const auto&) {});
  flow = std::make_unique<TerminalAddFlow>(*container, &terminal, host, inputs);
}

void TerminalAddTest::add(const core::Product& product, std::optional<std::string> marking,
                          std::optional<double> weight) {
  finish(flow->_addToCart(product, std::move(marking), weight));
}

std::vector<core::OrderItem> TerminalAddTest::lines() {
  if (!current().order) return {};
  return {current().order->items.begin(), current().order->items.end()};
}

std::vector<QString> TerminalAddTest::snackTexts() const {
  std::vector<QString> texts;
  for (const auto& s : host.snacks) texts.push_back(s.text);
  return texts;
}

}  // namespace cashier
