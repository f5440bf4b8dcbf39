/*
 * Gives tests a POS-server double that remembers an order, so a flow of several requests meets a
 * server whose state moves along with it. start() puts the same order at version 1 into the engine
 * and into onServer, then shows the terminal. From there the items, status and fire handlers
 * change onServer and answer with a version one higher each time. Once the flow has run, writes(),
 * forcedLocks() and bars() turn the recorded requests and the message bars into plain strings to
 * compare.
 */
#include "cashier/features/pos/tests/terminal_save_fixture.h"

#include <QAbstractButton>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "test_support/fake_print_service.h"
#include "test_support/wait_until.h"

namespace cashier {

core::Order orderOf(std::vector<core::OrderItem> lines, core::OrderType type,
                    core::OrderStatus status) {
  core::Order order = sampleOrder("o1", status);
  order.orderType = type;
  order.items = core::List<core::OrderItem>(std::move(lines));
  order.waiterId = "w1";
  // The sample order's own total is dropped and summed again, so lines of 100000 and 20000 give
  // 120000.
  order.total = 0;
  for (const auto& line : order.items) order.total += line.totalPrice;
  return order;
}

TerminalSaveTest::TerminalSaveTest()
    : printer(std::make_shared<test_support::FakePrintService>()) {}
TerminalSaveTest::~TerminalSaveTest() = default;

void TerminalSaveTest::SetUp() {
  TerminalTest::SetUp();
  serve();
}

void TerminalSaveTest::serve() {
  // Routes and recorded requests are both dropped, so a test can call this again to shed the
  // answers of an earlier case.
  server.clearRoutes();
  server.clearRequests();
  server.routePrefix("GET", api("/payments/order/")).answer(emptyListAnswer());
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
  server.route("PATCH", api("/orders/o1/items")).handle([this](const PosRequest&) {
    return keptItems();
  });
  server.route("PATCH", api("/orders/o1/status")).handle([this](const PosRequest& request) {
    return keptStatus(request);
  });
  server.route("POST", api("/orders/o1/fire")).handle([this](const PosRequest&) {
    // Works on a copy of the lines and puts it back whole. Every line then counts as fired in
    // full: a quantity of 2 gets a firedQuantity of 2.
    std::vector<core::OrderItem> fired = onServer.items.items();
    for (auto& line : fired) line.firedQuantity = line.quantity;
    onServer.items = std::move(fired);
    return orderAnswer(onServer, ++serverVersion);
  });
}

PosAnswer TerminalSaveTest::keptItems() {
  // The lines come from the engine, not from the request body. When the engine holds no order, the
  // server keeps the lines it had.
  if (current().order) onServer.items = current().order->items;
  onServer.total = 0;
  for (const auto& line : onServer.items) onServer.total += line.totalPrice;
  return orderAnswer(onServer, ++serverVersion);
}

PosAnswer TerminalSaveTest::keptStatus(const PosRequest& request) {
  onServer = withStatusSent(onServer, request);
  return orderAnswer(onServer, ++serverVersion);
}

std::vector<Override> TerminalSaveTest::moreOverrides() {
  return {printServiceAs([this]() -> std::shared_ptr<PrintService> {
    if (!withPrinter) return nullptr;
    return printer;
  })};
}

CashierTerminal& TerminalSaveTest::start(const core::Order& order, core::User user) {
  // The server's copy and version must match what open() gives the engine, since later answers
  // count up from this 1.
  onServer = order;
  serverVersion = 1;
  open(order, 1);
  return show(inputsFor(std::move(user), order.orderType));
}

void TerminalSaveTest::addLine() {
  core::Product product;
  product.id = "p-b";
  product.name = "Choy";
  product.price = 3000;
  ASSERT_TRUE(finish(engine().addItem(std::nullopt, product)));
  // Requests made so far are forgotten, so writes() begins with the flow under test.
  server.clearRequests();
}

std::vector<std::string> TerminalSaveTest::writes() {
  std::vector<std::string> out;
  for (const PosRequest& r : server.requests()) {
    // Cuts off the API prefix, leaving a path such as "/orders/o1/status".
    const std::string path = r.path.mid(api("").size()).toStdString();
    // Reads and lock traffic are left out, so the expected lists hold just the changes to the
    // order.
    if (r.method == "GET" || path.ends_with("/lock")) continue;
    std::string line = r.method.toStdString() + " " + path;
    if (path.ends_with("/status")) line += " " + textIn(r, "status");
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> TerminalSaveTest::forcedLocks() {
  std::vector<std::string> out;
  for (const PosRequest& r : sent("POST", "/orders/o1/lock")) out.push_back(compactBody(r));
  return out;
}

std::vector<std::string> TerminalSaveTest::bars() {
  std::vector<std::string> out;
  settle();
  // Each bar is hidden once read to let the next one up. A second call therefore returns only bars
  // raised since.
  for (QString text = barText(); !text.isEmpty(); text = barText()) {
    out.push_back(text.toStdString());
    navigator->messageBars().hideCurrent();
  }
  return out;
}

bool TerminalSaveTest::dialogUp(const char* name) {
  return test_support::waitUntil(
      [&] { return navigator->top() && navigator->top()->name() == QString::fromUtf8(name); });
}

void TerminalSaveTest::press(const char* name) {
  auto* button = navigator->findChild<QAbstractButton*>(QString::fromUtf8(name));
  ASSERT_NE(button, nullptr) << name;
  clickAt(button, button->rect().center());
  settle();
}

}  // namespace cashier
