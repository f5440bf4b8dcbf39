// The terminal's saves, its pre-check, the freeze for payment and the reopen,
// driven over the real order engine and the POS-server double.

#include <qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/db/db_future_await.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "test_support/fake_print_service.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

const char* const kBistro = R"({"serviceMode": "bistro"})";
const char* const kFastfood = R"({"serviceMode": "fastfood"})";

core::Order orderOf(std::vector<core::OrderItem> lines, OrderType type = OrderType::dineIn,
                    OrderStatus status = OrderStatus::confirmed) {
  core::Order order = sampleOrder("o1", status);
  order.orderType = type;
  order.items = core::List<core::OrderItem>(std::move(lines));
  order.waiterId = "w1";
  order.total = 0;
  for (const auto& line : order.items) order.total += line.totalPrice;
  return order;
}

class TerminalSaveTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    serve();
  }

  void serve() {
    server.clearRoutes();
    server.clearRequests();
    server.routePrefix("GET", api("/payments/order/")).answer(emptyListAnswer());
    server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
    server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
    // The server keeps what it was sent: the lines as the till holds them,
    // the status asked for, every line fired.
    server.route("PATCH", api("/orders/o1/items")).handle([this](const PosRequest&) {
      return keptItems();
    });
    server.route("PATCH", api("/orders/o1/status")).handle([this](const PosRequest& request) {
      return keptStatus(request);
    });
    server.route("POST", api("/orders/o1/fire")).handle([this](const PosRequest&) {
      std::vector<core::OrderItem> fired = onServer.items.items();
      for (auto& line : fired) line.firedQuantity = line.quantity;
      onServer.items = std::move(fired);
      return orderAnswer(onServer, ++serverVersion);
    });
  }

  PosAnswer keptItems() {
    if (current().order) onServer.items = current().order->items;
    onServer.total = 0;
    for (const auto& line : onServer.items) onServer.total += line.totalPrice;
    return orderAnswer(onServer, ++serverVersion);
  }
  PosAnswer keptStatus(const PosRequest& request) {
    onServer = withStatusSent(onServer, request);
    return orderAnswer(onServer, ++serverVersion);
  }

  std::vector<Override> moreOverrides() override {
    return {printServiceAs([this]() -> std::shared_ptr<PrintService> {
      if (!withPrinter) return nullptr;
      return printer;
    })};
  }

  // The order on the till and on the server, and the terminal over it.
  CashierTerminal& start(const core::Order& order, core::User user = staff("w1")) {
    onServer = order;
    serverVersion = 1;
    open(order, 1);
    return show(inputsFor(std::move(user), order.orderType));
  }

  void addLine() {
    core::Product product;
    product.id = "p-b";
    product.name = "Choy";
    product.price = 3000;
    ASSERT_TRUE(finish(engine().addItem(std::nullopt, product)));
    server.clearRequests();
  }

  // The order's writes as "METHOD path", a status change with its status.
  std::vector<std::string> writes() {
    std::vector<std::string> out;
    for (const PosRequest& r : server.requests()) {
      const std::string path = r.path.mid(api("").size()).toStdString();
      if (r.method == "GET" || path.ends_with("/lock")) continue;
      std::string line = r.method.toStdString() + " " + path;
      if (path.ends_with("/status")) line += " " + textIn(r, "status");
      out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> forcedLocks() {
    std::vector<std::string> out;
    for (const PosRequest& r : sent("POST", "/orders/o1/lock")) out.push_back(compactBody(r));
    return out;
  }

  // Every bar that came up, in turn.
  std::vector<std::string> bars() {
    std::vector<std::string> out;
    settle();
    for (QString text = barText(); !text.isEmpty(); text = barText()) {
      out.push_back(text.toStdString());
      navigator->messageBars().hideCurrent();
    }
    return out;
  }

  bool dialogUp(const char* name) {
    return test_support::waitUntil(
        [&] { return navigator->top() && navigator->top()->name() == QString::fromUtf8(name); });
  }
  void press(const char* name) {
    auto* button = navigator->findChild<QAbstractButton*>(QString::fromUtf8(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  template <typename T>
  T run(QCoro::Task<T> task) {
    return finish(std::move(task));
  }

  std::shared_ptr<test_support::FakePrintService> printer =
      std::make_shared<test_support::FakePrintService>();
  bool withPrinter = true;
  core::Order onServer;
  int64_t serverVersion = 1;
};

// --- Save and send -------------------------------------------------------------

TEST_F(TerminalSaveTest, SavingConfirmsADraftAndFiresOutsideTheBistro) {
  struct Case {
    const char* name;
    const char* settings;
    OrderStatus status;
    std::vector<std::string> writes;
    std::vector<std::string> bars;
  };
  const std::vector<Case> cases = {
      {"restaurant draft",
       "{}",
       OrderStatus::draft,
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed", "POST /orders/o1/fire"},
       {"Sent to kitchen"}},
      {"fastfood, confirmed already",
       kFastfood,
       OrderStatus::confirmed,
       {"PATCH /orders/o1/items", "POST /orders/o1/fire"},
       {"Sent to kitchen"}},
      {"bistro draft",
       kBistro,
       OrderStatus::draft,
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed"},
       {}},
      {"bistro, confirmed already",
       kBistro,
       OrderStatus::confirmed,
       {"PATCH /orders/o1/items"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSettings(c.settings);
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    addLine();
    run(t._saveAndSendToKitchen());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(current().order->status, OrderStatus::confirmed);
    EXPECT_FALSE(t._isDirty()) << "the cart counts as saved";
    finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, AFailingStepEndsTheSaveWithItsOwnText) {
  struct Case {
    const char* name;
    std::optional<core::Order> order;
    const char* failingRoute;  // none: nothing fails
    std::vector<std::string> writes;
    std::vector<std::string> bars;
  };
  const std::vector<Case> cases = {
      {"empty cart",
       std::nullopt,
       nullptr,
       {},
       {"Cart is empty — pick a product from the menu first"}},
      {"confirmation refused",
       orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft),
       "/orders/o1/status",
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed"},
       {"Refused here"}},
      {"firing refused",
       orderOf({lineOf("a", 1000)}),
       "/orders/o1/fire",
       {"PATCH /orders/o1/items", "POST /orders/o1/fire"},
       {"Refused here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    serve();
    if (c.failingRoute) {
      const QByteArray method = QByteArrayView(c.failingRoute).endsWith("fire") ? "POST" : "PATCH";
      server.route(method, api(c.failingRoute)).answer(detailAnswer(400, "Refused here"));
    }
    CashierTerminal& t = c.order ? start(*c.order) : show(inputsFor(staff("w1")));
    if (c.order) addLine();
    run(t._saveAndSendToKitchen());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(bars(), c.bars);
    close();
    if (c.order) finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, ALockHeldElsewhereIsToldOnceOnTheWayToPayment) {
  server.route("PATCH", api("/orders/o1/items")).answer(lockedAnswer());
  const std::string lockNotice = "Bobur is editing this order. Please wait.";

  CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
  addLine();
  EXPECT_FALSE(run(t._persistDirtyItems()));
  EXPECT_EQ(bars(), std::vector<std::string>{lockNotice}) << "the lock notice alone";
  EXPECT_TRUE(t._isDirty());

  run(t._saveAndSendToKitchen());
  EXPECT_EQ(bars(), (std::vector<std::string>{lockNotice, lockNotice}))
      << "saving by hand says why it failed, besides the lock notice";
  for (const std::string& write : writes()) EXPECT_NE(write, "POST /orders/o1/fire");
}

// --- The save before payment ----------------------------------------------------

TEST_F(TerminalSaveTest, TheSaveGateAsksOnlyAfterAnEarlierSave) {
  struct Case {
    const char* name;
    OrderStatus status;
    bool savedFirst;     // saved from this screen, then a line added
    const char* answer;  // the dialog's button; "" dismisses it, none: no dialog
    bool goesOn;
    std::size_t saves;
  };
  const std::vector<Case> cases = {
      {"new draft saves without asking", OrderStatus::draft, false, nullptr, true, 1},
      {"clean order goes on", OrderStatus::confirmed, false, nullptr, true, 0},
      {"after a save, Save and pay", OrderStatus::confirmed, true, "confirm-dialog-confirm", true,
       1},
      {"after a save, Cancel", OrderStatus::confirmed, true, "confirm-dialog-cancel", false, 0},
      {"after a save, dismissed", OrderStatus::confirmed, true, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    if (c.savedFirst) addLine();
    auto gate = test_support::startTask(t._passSaveGate());
    if (c.answer) {
      ASSERT_TRUE(dialogUp("unsaved-changes"));
      EXPECT_TRUE(sent("PATCH", "/orders/o1/items").empty()) << "nothing saved before the answer";
      if (*c.answer) {
        press(c.answer);
      } else {
        navigator->pop();
      }
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return gate->done; }));
    EXPECT_EQ(*gate->value, c.goesOn);
    EXPECT_EQ(sent("PATCH", "/orders/o1/items").size(), c.saves);
    finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, TheUnsavedChangesQuestionInEachLanguage) {
  struct Case {
    AppLocale locale;
    const char* title;
    const char* file;
  };
  for (const Case& c :
       {Case{{"en", std::nullopt}, "Unsaved changes", "unsaved-changes-en"},
        Case{{"ru", std::nullopt}, "Несохранённые изменения", "unsaved-changes-ru"},
        Case{{"uz", std::nullopt}, "Saqlanmagan o'zgarishlar", "unsaved-changes-uz"},
        Case{{"uz", "Cyrl"}, "Сақланмаган ўзгаришлар", "unsaved-changes-uz-cyrl"}}) {
    SCOPED_TRACE(c.file);
    locale = c.locale;
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
    addLine();  // as it is asked: a line added after a save
    auto asking = test_support::startTask(t._confirmSaveBeforePay());
    ASSERT_TRUE(dialogUp("unsaved-changes"));
    settle();
    std::vector<std::string> texts;
    for (auto* label : navigator->top()->content()->findChildren<QLabel*>()) {
      texts.push_back(label->text().toStdString());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end());
    EXPECT_FALSE(test_support::saveScreenshot(*navigator, c.file).empty());
    press("confirm-dialog-confirm");
    ASSERT_TRUE(asking->done);
    EXPECT_EQ(*asking->value, std::optional<bool>(true));
    finish(engine().clear());
  }
}

// --- Pre-check and freeze ---------------------------------------------------------

TEST_F(TerminalSaveTest, ThePreCheckCarriesItsNamesAndFiguresInOrder) {
  setSettings(
      R"({"serviceChargeEnabled": true, "serviceChargeRate": 10, "takeawayServiceChargeRate": 5})");
  core::Room hall;
  hall.id = "r1";
  hall.name = "Zal";
  hall.serviceFeePercent = 15;
  core::RestaurantTable table;
  table.id = "t1";
  table.roomId = "r1";
  table.number = 4;
  table.waiterName = "Table waiter";
  rooms = std::vector<core::Room>{hall};
  tables = std::vector<core::RestaurantTable>{table};
  storeRooms(*db, std::vector<core::Room>{hall});
  storeTable(*db, table);
  storeUser(*db, employeeWith("w1", core::UserRole::waiter, "Aziza"));
  rebuild();

  core::Order order = orderOf({lineOf("a", 100000), lineOf("b", 20000, 1, std::nullopt, true)});
  order.tableId = "t1";
  CashierTerminal& t = start(order, employeeWith("c1", core::UserRole::cashier, "Dilnoza"));
  run(t._printPreReceipt());

  ASSERT_EQ(printer->preReceipts.size(), 1u);
  const PreReceiptRequest& got = printer->preReceipts[0];
  EXPECT_EQ(got.cashierName, std::nullopt) << "no checkout cashier on a pre-check";
  EXPECT_EQ(got.order.id, "o1");
  EXPECT_EQ(got.placeName, "Zal -> Stol 4");
  EXPECT_EQ(got.requestedBy, "c1");
  EXPECT_EQ(got.strings, ReceiptStrings{});
  EXPECT_DOUBLE_EQ(got.roomServicePercent, 15);
  EXPECT_DOUBLE_EQ(got.serviceChargePercent, 10);
  EXPECT_DOUBLE_EQ(got.takeawayServiceCharge, 1000);
  EXPECT_EQ(got.waiterName, "Aziza") << "the order's waiter before the table's";
  ASSERT_FALSE(writes().empty());
  EXPECT_EQ(writes().back(), "PATCH /orders/o1/status paymentWaiting");
  EXPECT_EQ(bars(), std::vector<std::string>{"Bill printed"});
}

TEST_F(TerminalSaveTest, ThePreCheckFreezesADineInBillWhateverThePrinterSays) {
  struct Case {
    const char* name;
    OrderType type;
    OrderStatus status;
    bool printerThere;
    std::optional<std::string> job;
    std::vector<std::string> writes;
    std::size_t preChecks;
    std::vector<std::string> bars;
  };
  const std::vector<Case> cases = {
      {"clean dine-in",
       OrderType::dineIn,
       OrderStatus::confirmed,
       true,
       "job-7",
       {"PATCH /orders/o1/status paymentWaiting"},
       1,
       {"Bill printed"}},
      {"a draft is saved and sent first",
       OrderType::dineIn,
       OrderStatus::draft,
       true,
       "job-7",
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed", "POST /orders/o1/fire",
        "PATCH /orders/o1/status paymentWaiting"},
       1,
       {"Sent to kitchen", "Bill printed"}},
      {"pre-checks switched off",
       OrderType::dineIn,
       OrderStatus::confirmed,
       true,
       std::nullopt,
       {"PATCH /orders/o1/status paymentWaiting"},
       1,
       {}},
      {"no print service",
       OrderType::dineIn,
       OrderStatus::confirmed,
       false,
       std::nullopt,
       {"PATCH /orders/o1/status paymentWaiting"},
       0,
       {"Server connection not ready yet"}},
      {"takeaway is not frozen",
       OrderType::takeaway,
       OrderStatus::confirmed,
       true,
       "job-7",
       {},
       1,
       {"Bill printed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    withPrinter = c.printerThere;
    printer = std::make_shared<test_support::FakePrintService>(std::set<std::string>{}, c.job);
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, c.type, c.status));
    run(t._printPreReceipt());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(printer->preReceipts.size(), c.preChecks);
    EXPECT_EQ(bars(), c.bars);
    const bool frozen = c.type == OrderType::dineIn;
    EXPECT_EQ(current().order->status,
              frozen ? OrderStatus::paymentWaiting : OrderStatus::confirmed);
    if (!frozen) {
      run(t._printPreReceipt());
      EXPECT_EQ(printer->preReceipts.size(), 2u) << "printed again";
    }
    finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, AFailedSaveStopsThePreCheck) {
  server.route("PATCH", api("/orders/o1/items")).answer(detailAnswer(400, "No stock"));
  CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
  addLine();
  run(t._printPreReceipt());
  EXPECT_EQ(writes(), std::vector<std::string>{"PATCH /orders/o1/items"});
  EXPECT_TRUE(printer->preReceipts.empty());
  EXPECT_EQ(bars(), std::vector<std::string>{"No stock"});
  EXPECT_EQ(current().order->status, OrderStatus::confirmed);
}

TEST_F(TerminalSaveTest, AFreezeRefusedByALockIsForcedAndRetriedOnceOnlyWithForceClose) {
  struct Case {
    const char* name;
    bool forceClose;
    std::vector<PosAnswer> freezeAnswers;
    std::size_t freezes;
    std::size_t forcedLocks;
    bool frozen;
  };
  const auto frozenAnswer = [this] {
    core::Order frozen = orderOf({lineOf("a", 1000)});
    frozen.status = OrderStatus::paymentWaiting;
    return orderAnswer(frozen, 3);
  };
  // The message of the refusal, trimmed, tells it from the lock notice.
  const PosAnswer held =
      PosAnswer::jsonText(423, R"({"detail": "  Held at till 2 ", "heldBy": "till-2"})");
  const std::vector<Case> cases = {
      {"force-close off", false, {held}, 1, 0, false},
      {"force-close on, taken over", true, {held, frozenAnswer()}, 2, 2, true},
      {"force-close on, refused twice", true, {held, held}, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    serve();
    auto& route = server.route("PATCH", api("/orders/o1/status"));
    for (const PosAnswer& answer : c.freezeAnswers) route.answer(answer);
    setForceCloseOrders(*container, c.forceClose);
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
    run(t._freezeForPayment(1000));
    EXPECT_EQ(sent("PATCH", "/orders/o1/status").size(), c.freezes);
    EXPECT_EQ(forcedLocks(),
              std::vector<std::string>(c.forcedLocks, R"({"employeeId":"w1","force":true})"));
    EXPECT_EQ(current().order->status,
              c.frozen ? OrderStatus::paymentWaiting : OrderStatus::confirmed);
    const std::vector<std::string> shown = bars();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Held at till 2"), c.frozen ? 0 : 1)
        << "the refusal's own message, once";
    finish(engine().clear());
  }
}

// --- Reopen -----------------------------------------------------------------------

TEST_F(TerminalSaveTest, ReopeningAFrozenBillNeedsTheEditKeyOrAnApprover) {
  struct Case {
    const char* name;
    OrderStatus status;
    std::vector<std::string> permissions;
    bool asks;
    std::vector<std::string> writes;
  };
  const std::vector<Case> cases = {
      {"holder of the key",
       OrderStatus::paymentWaiting,
       {"orders.orders.edit"},
       false,
       {"PATCH /orders/o1/status confirmed"}},
      {"without the key, dialog cancelled", OrderStatus::paymentWaiting, {}, true, {}},
      {"not frozen", OrderStatus::confirmed, {"orders.orders.edit"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    userPermissions = c.permissions;
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    auto reopening = test_support::startTask(t._unfreezeOrder());
    if (c.asks) {
      ASSERT_TRUE(test_support::waitUntil([&] {
        return navigator->findChild<QWidget*>(QStringLiteral("manager-approval-modal")) != nullptr;
      }));
      press("approval-cancel");
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return reopening->done; }));
    EXPECT_EQ(writes(), c.writes);
    const OrderStatus expected = c.writes.empty() ? c.status : OrderStatus::confirmed;
    EXPECT_EQ(current().order->status, expected);
    if (!c.writes.empty()) {
      EXPECT_EQ(t.cleanSignature(), cleanSignatureFor(*current().order));
      EXPECT_FALSE(t._isDirty());
    }
    finish(engine().clear());
  }
}

// --- The screen left while a flow waits ------------------------------------------------

TEST_F(TerminalSaveTest, AFlowWhoseScreenWentAwayStopsSilentlyWhileTheEngineFinishes) {
  struct Case {
    const char* name;
    OrderStatus status;
    const char* slowMethod;
    const char* slowPath;
    std::function<QCoro::Task<>(CashierTerminal&)> flow;
    OrderStatus after;
  };
  const std::vector<Case> cases = {
      {"save and send, at the save", OrderStatus::draft, "PATCH", "/orders/o1/items",
       [](CashierTerminal& t) { return t._saveAndSendToKitchen(); }, OrderStatus::draft},
      {"pre-check, at the freeze", OrderStatus::confirmed, "PATCH", "/orders/o1/status",
       [](CashierTerminal& t) { return t._printPreReceipt(); }, OrderStatus::paymentWaiting},
      {"reopen, at the status", OrderStatus::paymentWaiting, "PATCH", "/orders/o1/status",
       [](CashierTerminal& t) { return t._unfreezeOrder(); }, OrderStatus::confirmed},
  };
  userPermissions = {"orders.orders.edit"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    serve();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    auto& slow = server.route(c.slowMethod, api(c.slowPath));
    const bool items = std::string_view(c.slowPath).ends_with("items");
    slow.handle([this, items](const PosRequest& request) {
      return (items ? keptItems() : keptStatus(request)).after(std::chrono::seconds(5));
    });
    auto flow = test_support::startTask(c.flow(t));
    ASSERT_TRUE(test_support::waitUntil([&] { return !sent(c.slowMethod, c.slowPath).empty(); }));
    navigator->removeRoute(navigator->routes().back());
    terminal = nullptr;
    settle();
    timers->advance(std::chrono::seconds(5));
    ASSERT_TRUE(test_support::waitUntil([&] { return flow->done; }));
    EXPECT_FALSE(flow->error);
    EXPECT_EQ(current().order->status, c.after) << "the engine's step ran to its end";
    EXPECT_FALSE(current().inFlight);
    EXPECT_EQ(bars(), std::vector<std::string>{}) << "no notice from a screen that is gone";
    EXPECT_EQ(writes().size(), 1u) << "nothing after the step that was waited for";
    finish(engine().clear());
  }
}

}  // namespace
}  // namespace cashier
