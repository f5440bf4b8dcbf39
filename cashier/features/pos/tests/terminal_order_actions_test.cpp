// The terminal's actions on the whole order, driven through their dialogs by
// taps over the real engine and the POS-server double.
#include <gtest/gtest.h>

#include <qtestkeyboard.h>
#include <qtestmouse.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/modals/discount_modal.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "core/utils/money.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using Lines = std::vector<std::string>;

core::Order orderOf(std::vector<core::OrderItem> lines, OrderType type = OrderType::dineIn,
                    OrderStatus status = OrderStatus::confirmed) {
  core::Order order = sampleOrder("o1", status);
  order.orderType = type;
  order.waiterId = "w1";
  order.items = core::List<core::OrderItem>(std::move(lines));
  return order;
}

// A customer as its JSON text.
std::string customerJson(const std::string& id, const std::string& name) {
  return R"({"id": ")" + id + R"(", "name": ")" + name +
         R"(", "createdAt": "2025-03-01T08:00:00Z", "updatedAt": "2025-03-01T08:00:00Z"})";
}

class OrderActionsTest : public TerminalTest {
 protected:
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return navigator->findChild<W*>(key);
  }
  bool waitFor(const QString& key) {
    return test_support::waitUntil([&] { return find(key) != nullptr; });
  }
  bool waitGone(const QString& key) {
    return test_support::waitUntil([&] { return find(key) == nullptr; });
  }
  void tap(const QString& key) {
    ASSERT_TRUE(waitFor(key)) << key.toStdString();
    auto* button = find<QAbstractButton>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }
  void typeInto(const QString& key, const QString& text) {
    ASSERT_TRUE(waitFor(key)) << key.toStdString();
    if (auto* line = find<QLineEdit>(key)) {
      line->setFocus();
      line->selectAll();
      QTest::keyClicks(line, text);
    } else {
      auto* field = find<QPlainTextEdit>(key);
      ASSERT_NE(field, nullptr);
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, text);
    }
    settle();
  }
  // Tables 7 (in a room of 10 %) and 3 (in a room without a fee), the
  // branch at 5 %, the floor plan a recording fake.
  void floorWithTwoRooms() {
    core::Room hall;
    hall.id = "r1";
    hall.name = "Hall";
    hall.serviceFeePercent = 10;
    core::Room patio;
    patio.id = "r2";
    patio.name = "Patio";
    core::RestaurantTable seven;
    seven.id = "t7";
    seven.number = 7;
    seven.roomId = "r1";
    seven.capacity = 4;
    core::RestaurantTable three;
    three.id = "t3";
    three.number = 3;
    three.roomId = "r2";
    three.capacity = 2;
    three.status = core::TableStatus::occupied;
    rooms = std::vector{hall, patio};
    tables = std::vector{seven, three};
    setSettings(R"({"serviceChargeEnabled": true, "serviceChargeRate": 5})");
    floorPlan = fake;
    rebuild();
  }
  // The open orders the table relinking reads, on the server and stored.
  void openBills(const std::vector<core::Order>& bills) {
    server.route("GET", api("/orders")).answer(ordersListAnswer(bills));
    storeOrders(orders(), bills);
    ASSERT_TRUE(activeOrdersReach(*container, bills.size()));
  }

  std::shared_ptr<test_support::FakeFloorPlanRepository> fake =
      std::make_shared<test_support::FakeFloorPlanRepository>();
};

// --- Note -----------------------------------------------------------------------

TEST_F(OrderActionsTest, ANoteBeforeTheOrderWaitsOnTheScreenAndSendsNothing) {
  CashierTerminal& t = show(inputsFor(staff("w1")));
  t._showAddNoteDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("note-panel")));
  EXPECT_EQ(find<QLabel>(QStringLiteral("note-target"))->text(), QStringLiteral("Order"));
  typeInto(QStringLiteral("note-field"), QStringLiteral("  achchiq bo'lmasin  "));
  tap(QStringLiteral("note-save"));
  ASSERT_TRUE(waitGone(QStringLiteral("note-panel")));
  EXPECT_EQ(t.pendingOrderNote(), std::optional(QStringLiteral("achchiq bo'lmasin")));
  EXPECT_TRUE(std::ranges::all_of(server.requests(),
                                  [](const PosRequest& r) { return r.method == "GET"; }));
}

TEST_F(OrderActionsTest, NotesOfTheOrderAndOfALineGoToTheEngine) {
  core::Order order = orderOf({lineOf("a", 20000), lineOf("b", 30000)});
  order.orderNumber = " 42 ";
  core::Order noted = order;
  noted.note = "tez";
  server.route("PATCH", api("/orders/o1/notes")).answer(orderAnswer(noted, 2));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));

  struct Case {
    const char* name;
    std::optional<size_t> line;
    QString target;
    QString typed;
    // True once the note stands where it belongs, and nowhere else.
    std::function<bool()> landed;
  };
  const std::vector<Case> cases = {
      {"the order's", std::nullopt, QStringLiteral("#42"), QStringLiteral("tez"),
       [&] {
         const auto sentNotes = sent("PATCH", "/orders/o1/notes");
         return !sentNotes.empty() && textIn(sentNotes[0], "notes") == "tez";
       }},
      {"a line's", 1, QStringLiteral("Dish b"), QStringLiteral("piyozsiz"),
       [&] {
         const auto& items = current().order->items;
         return items[1].note == std::optional<std::string>("piyozsiz") &&
                !items[0].note.has_value();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t._showAddNoteDialog(c.line);
    ASSERT_TRUE(waitFor(QStringLiteral("note-panel")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("note-target"))->text(), c.target);
    typeInto(QStringLiteral("note-field"), c.typed);
    tap(QStringLiteral("note-save"));
    EXPECT_TRUE(test_support::waitUntil(c.landed));
  }
}

TEST_F(OrderActionsTest, ALineNoteThatFailsWithoutAMessageSaysSoInEveryLanguage) {
  const std::vector<AppLocale> locales = {
      {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};
  for (const AppLocale& language : locales) {
    SCOPED_TRACE(language.languageCode + language.scriptCode.value_or(""));
    locale = language;
    rebuild();
    open(orderOf({lineOf("a", 20000)}), 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    t._showAddNoteDialog(0);
    ASSERT_TRUE(waitFor(QStringLiteral("note-panel")));
    typeInto(QStringLiteral("note-field"), QStringLiteral("x"));
    // The order went away while the dialog was open.
    finish(engine().clear());
    tap(QStringLiteral("note-save"));
    EXPECT_EQ(nextBarText(), QStringLiteral("Eslatma saqlanmadi"));
    dropBars();
  }
}

// --- Discount, split and details of an empty or read-only order -----------------

TEST_F(OrderActionsTest, AnEmptyOrReadOnlyOrderOpensNoDialog) {
  struct Case {
    const char* name;
    std::vector<core::OrderItem> lines;
    std::string waiter;
    std::function<void(CashierTerminal&)> action;
    const char* dialog;
    QString notice;
  };
  const std::vector<Case> cases = {
      {"split of an empty order",
       {},
       "w1",
       [](auto& t) { t._showSplitBillDialog(); },
       "split-modal",
       QStringLiteral("Cart is empty — pick a product from the menu first")},
      {"discount of an empty order",
       {},
       "w1",
       [](auto& t) { t._showDiscountDialog(); },
       "discount-modal",
       QString()},
      {"details of an empty order",
       {},
       "w1",
       [](auto& t) { t._showOrderDetailsDialog(); },
       "order-details-modal",
       QString()},
      {"discount of another waiter's order",
       {lineOf("a", 1000)},
       "w9",
       [](auto& t) { t._showDiscountDialog(); },
       "discount-modal",
       QStringLiteral("Bekzod's order — view only")},
      {"table of another waiter's order",
       {lineOf("a", 1000)},
       "w9",
       [](auto& t) { t._openMoveTableModal(); },
       "move-table-modal",
       QStringLiteral("Bekzod's order — view only")},
  };
  employees = {employeeWith("w9", core::UserRole::waiter, "Bekzod")};
  rebuild();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order order = orderOf(c.lines);
    order.waiterId = c.waiter;
    open(order, 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    c.action(t);
    settle();
    EXPECT_EQ(find(QLatin1String(c.dialog)), nullptr);
    EXPECT_EQ(barText(), c.notice);
    dropBars();
    close();
  }
}

TEST_F(OrderActionsTest, WithoutAnOrderCustomerWaiterAndTableAskForAProduct) {
  CashierTerminal& t = show(inputsFor(staff("w1")));
  const std::vector<std::function<void()>> actions = {[&] { t._openAttachCustomerModal(); },
                                                      [&] { t._openChangeWaiterModal(); },
                                                      [&] { t._openMoveTableModal(); }};
  for (const auto& action : actions) {
    action();
    EXPECT_EQ(nextBarText(), QStringLiteral("Add a product first"));
    dropBars();
  }
  EXPECT_EQ(find(QStringLiteral("attach-customer-modal")), nullptr);
  EXPECT_EQ(find(QStringLiteral("waiter-modal")), nullptr);
}

// --- Discount -------------------------------------------------------------------

TEST_F(OrderActionsTest, ADiscountReachesTheEngineAsAPercentOfTheSubtotalReadAgain) {
  struct Case {
    const char* name;
    std::vector<core::OrderItem> lines;
    const char* field;
    QString typed;
    double percent;
  };
  const std::vector<Case> cases = {
      {"a percent", {lineOf("a", 80000)}, "discount-percent-field", QStringLiteral("10"), 10},
      {"10 000 of 80 000",
       {lineOf("a", 80000)},
       "discount-price-field",
       QStringLiteral("10000"),
       12.5},
      {"a half percent",
       {lineOf("a", 80000)},
       "discount-percent-field",
       QStringLiteral("0.5"),
       0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(orderOf(c.lines), 2));
    open(orderOf(c.lines), 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    t._showDiscountDialog();
    typeInto(QLatin1String(c.field), c.typed);
    tap(QStringLiteral("discount-apply"));
    ASSERT_TRUE(waitGone(QStringLiteral("discount-modal")));
    ASSERT_TRUE(test_support::waitUntil([&] { return current().discountPercent.has_value(); }));
    EXPECT_DOUBLE_EQ(*current().discountPercent, c.percent);
    close();
  }
}

TEST_F(OrderActionsTest, AFixedDiscountOnAZeroSubtotalIsNoPercentAndRemoveSendsZero) {
  core::Order order = orderOf({lineOf("a", 50000)});
  order.discount = 5000;
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(order, 2));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  t._showDiscountDialog();
  tap(QStringLiteral("discount-remove"));
  ASSERT_TRUE(test_support::waitUntil([&] { return current().discountPercent.has_value(); }));
  EXPECT_DOUBLE_EQ(*current().discountPercent, 0);

  // The lines went free while the dialog was open: the amount is no share.
  t._showDiscountDialog();
  typeInto(QStringLiteral("discount-price-field"), QStringLiteral("10000"));
  core::Order free = *current().order;
  free.items = core::List<core::OrderItem>({lineOf("a", 0)});
  setEngineState(engine(), current().copyWith({.order = free}));
  tap(QStringLiteral("discount-apply"));
  ASSERT_TRUE(waitGone(QStringLiteral("discount-modal")));
  settle();
  EXPECT_DOUBLE_EQ(*current().discountPercent, 0);
}

TEST(DiscountDraft, ReadsTheCountingFieldAgainstTheSubtotal) {
  struct Case {
    DiscountInput input;
    const char* text;
    double amount;
    std::optional<DiscountInputError> error;
  };
  const std::vector<Case> cases = {
      {DiscountInput::percent, "10", 15000, std::nullopt},
      {DiscountInput::percent, "12.5", 18750, std::nullopt},
      {DiscountInput::percent, "100", 150000, std::nullopt},
      {DiscountInput::percent, "150", 0, DiscountInputError::percentOverLimit},
      {DiscountInput::percent, "1.2.3", 0, DiscountInputError::notANumber},
      {DiscountInput::percent, "0", 0, std::nullopt},
      {DiscountInput::price, "150000", 150000, std::nullopt},
      {DiscountInput::price, "150001", 0, DiscountInputError::priceOverSubtotal},
      {DiscountInput::price, "  ", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DiscountDraft draft = computeDiscountDraft(c.input, QString::fromLatin1(c.text), 150000);
    EXPECT_DOUBLE_EQ(draft.amount, c.amount);
    EXPECT_EQ(draft.error, c.error);
  }
  const auto named = [](DiscountInput input, double value) {
    return buildAppliedDiscount({.input = input, .value = value, .amount = 1, .error = {}}, "d1")
        .discount.name;
  };
  EXPECT_EQ(named(DiscountInput::percent, 12.5), "12.5%");
  EXPECT_EQ(named(DiscountInput::percent, 10), "10%");
}

// --- Guests ---------------------------------------------------------------------

TEST_F(OrderActionsTest, TheGuestCountAsksAnApprovalOnlyWhenAConfirmedOrdersLinesWouldMerge) {
  struct Case {
    const char* name;
    OrderStatus status;
    bool sent;  // the lines of guests 3 and 4 were sent, else added here since
    std::vector<std::string> permissions;
    const char* typed;
    enum class Approval { none, cancelled, passed } approval;
    std::optional<int64_t> guestsSent;  // none: nothing sent
    int64_t activeGuest;
  };
  using Approval = Case::Approval;
  const char* edit = "orders.orders.edit";
  const std::vector<Case> cases = {
      {"a draft never asks", OrderStatus::draft, false, {}, "2", Approval::none, 2, 2},
      {"lines of 3 and 4 that merge ask",
       OrderStatus::confirmed,
       false,
       {edit},
       "2",
       Approval::passed,
       2,
       2},
      {"a refusal changes nothing",
       OrderStatus::confirmed,
       false,
       {},
       "2",
       Approval::cancelled,
       std::nullopt,
       3},
      {"sent lines never merge", OrderStatus::confirmed, true, {}, "2", Approval::none, 2, 2},
      {"more guests move no line", OrderStatus::confirmed, false, {}, "6", Approval::none, 6, 3},
      {"the same count sends nothing",
       OrderStatus::confirmed,
       false,
       {},
       "4",
       Approval::none,
       std::nullopt,
       3},
      {"no count above 99", OrderStatus::confirmed, false, {}, "100", Approval::none, 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    userPermissions = c.permissions;
    rebuild();
    core::OrderItem third = lineOf("a3", 20000, 1, 3);
    core::OrderItem fourth = lineOf("a4", 20000, 1, 4);
    fourth.productId = third.productId;
    core::Order order =
        orderOf({lineOf("b", 9000, 1, 1), third, fourth}, OrderType::dineIn, c.status);
    order.guestCount = 4;
    server.clearRoutes();
    // The server keeps the count it was given and takes the line list it
    // is sent.
    auto stored = std::make_shared<core::Order>(order);
    server.route("PATCH", api("/orders/o1/guests")).handle([stored](const PosRequest& request) {
      stored->guestCount = numberIn(request, "guestCount");
      return orderAnswer(*stored, 2);
    });
    server.route("PATCH", api("/orders/o1/items")).handle([stored](const PosRequest& request) {
      *stored = withLinesSent(*stored, request);
      return orderAnswer(*stored, 3);
    });
    open(order, 1, true);
    if (!c.sent) {
      setEngineState(engine(),
                     current().copyWith({.dispatchedItemIds = std::set<std::string>{"b"}}));
    }
    CashierTerminal& t = show(inputsFor(staff("w1")));
    t.receiptColumn()->inputs().onGroupTap(
        GuestGroup{.kind = GuestGroupKind::guest, .guestNo = 3, .lines = {}});

    t._showGuestCountDialog();
    ASSERT_TRUE(waitFor(QStringLiteral("quantity-input-dialog")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("quantity-input-value"))->text(), QStringLiteral("4"));
    for (const QChar digit : QString::fromLatin1(c.typed)) {
      tap(QStringLiteral("numpad-key-") + digit);
    }
    tap(QStringLiteral("quantity-input-confirm"));
    ASSERT_TRUE(waitGone(QStringLiteral("quantity-input-dialog")));
    settle();
    if (c.approval == Approval::cancelled) {
      ASSERT_TRUE(waitFor(QStringLiteral("manager-approval-modal")));
      EXPECT_EQ(find<QLabel>(QStringLiteral("approval-title"))->text(),
                QStringLiteral("Reduce guest count"));
      EXPECT_EQ(find<QLabel>(QStringLiteral("approval-message"))->text(),
                QStringLiteral("Identical items will be merged into one line — please confirm"));
      tap(QStringLiteral("approval-cancel"));
    }
    EXPECT_EQ(find(QStringLiteral("manager-approval-modal")), nullptr);
    test_support::waitUntil([&] { return engine()._queueIdle() && !current().inFlight; });
    settle();

    const auto guests = sent("PATCH", "/orders/o1/guests");
    if (c.guestsSent) {
      EXPECT_EQ(guests.size(), 1u);
      if (!guests.empty()) {
        EXPECT_EQ(numberIn(guests[0], "guestCount"), *c.guestsSent);
      }
      EXPECT_EQ(current().order->guestCount, c.guestsSent);
    } else {
      EXPECT_TRUE(guests.empty());
      EXPECT_EQ(current().order->guestCount, std::optional<int64_t>(4));
      EXPECT_EQ(current().order->items.size(), 3u);
    }
    const auto committed = sent("PATCH", "/orders/o1/items");
    if (c.approval == Approval::passed) {
      EXPECT_EQ(committed.size(), 1u);
      if (!committed.empty()) {
        EXPECT_EQ(textIn(committed[0], "authorizedByEmployeeId"), "w1");
      }
      EXPECT_EQ(current().order->items.size(), 2u) << "the lines of 3 and 4 became one";
    }
    EXPECT_EQ(t.activeGuest(), std::optional<int64_t>(c.activeGuest));
    close();
  }
}

// --- Customer and waiter --------------------------------------------------------

TEST_F(OrderActionsTest, ACustomerAndAWaiterChosenInTheirDialogsReachTheServer) {
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziz"),
               employeeWith("w2", core::UserRole::waiter, "Bekzod"),
               employeeWith("a1", core::UserRole::admin, "Boss")};
  rebuild();
  server.route("GET", api("/customers"))
      .answer(PosAnswer::jsonText(200, R"({"items": [)" + customerJson("c1", "Dilnoza") + "]}"));
  core::Order order = orderOf({lineOf("a", 20000)});
  core::Order withCustomer = order;
  withCustomer.customerId = "c1";
  withCustomer.customerName = "Dilnoza";
  server.route("PATCH", api("/orders/o1/customer")).answer(orderAnswer(withCustomer, 2));
  core::Order withWaiter = withCustomer;
  withWaiter.waiterId = "w2";
  server.route("PATCH", api("/orders/o1/waiter")).answer(orderAnswer(withWaiter, 3));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));

  t._openAttachCustomerModal();
  tap(QStringLiteral("attach-customer-row-c1"));
  EXPECT_EQ(nextBarText(), QStringLiteral("Customer attached"));
  EXPECT_EQ(textIn(sent("PATCH", "/orders/o1/customer").at(0), "customerId"), "c1");
  EXPECT_EQ(current().order->customerName, std::optional<std::string>("Dilnoza"));
  dropBars();

  // Dismissed: nothing changes.
  t._openChangeWaiterModal();
  ASSERT_TRUE(waitFor(QStringLiteral("waiter-row-w2")));
  EXPECT_EQ(find(QStringLiteral("waiter-row-a1")), nullptr) << "only waiters";
  EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("waiter-row-w1"))->isEnabled());
  tap(QStringLiteral("waiter-close"));
  EXPECT_TRUE(sent("PATCH", "/orders/o1/waiter").empty());

  t._openChangeWaiterModal();
  typeInto(QStringLiteral("waiter-search"), QStringLiteral("BEK"));
  EXPECT_EQ(find(QStringLiteral("waiter-row-w1")), nullptr);
  tap(QStringLiteral("waiter-row-w2"));
  EXPECT_EQ(nextBarText(), QStringLiteral("Waiter changed to Bekzod"));
  EXPECT_EQ(textIn(sent("PATCH", "/orders/o1/waiter").at(0), "waiterId"), "w2");
}

// --- Table ----------------------------------------------------------------------

TEST_F(OrderActionsTest, ATakeawayMovedToATableAsksFirstAndBecomesAnUnsavedDineInBill) {
  floorWithTwoRooms();
  core::Order order = orderOf({lineOf("a", 20000)}, OrderType::takeaway);
  order.guestCount = 2;
  openBills({order});
  core::Order moved = order;
  moved.tableId = "t7";
  moved.orderType = OrderType::dineIn;
  server.route("PATCH", api("/orders/o1/table")).answer(orderAnswer(moved, 2));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1"), OrderType::takeaway));

  // Cancelled: nothing moves.
  t._openMoveTableModal();
  ASSERT_TRUE(waitFor(QStringLiteral("move-table-card-t7")));
  tap(QStringLiteral("move-table-card-t7"));
  ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
  tap(QStringLiteral("confirm-dialog-cancel"));
  EXPECT_TRUE(sent("PATCH", "/orders/o1/table").empty());

  t._openMoveTableModal();
  tap(QStringLiteral("move-table-card-t7"));
  ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
  bool percentShown = false;
  for (auto* label : find(QStringLiteral("confirm-dialog"))->findChildren<QLabel*>()) {
    percentShown |= label->text().contains(QStringLiteral("a 15% service charge"));
  }
  EXPECT_TRUE(percentShown);
  EXPECT_FALSE(
      test_support::saveScreenshot(*navigator, "terminal_convert_to_dine_in_charged_en").empty());
  tap(QStringLiteral("confirm-dialog-confirm"));

  EXPECT_EQ(nextBarText(), QStringLiteral("Table 7 ga ko'chirildi — Dine in"));
  EXPECT_EQ(textIn(sent("PATCH", "/orders/o1/table").at(0), "tableId"), "t7");
  EXPECT_EQ(fake->lines(), (Lines{"t7 occupied o1 2"}));
  EXPECT_FALSE(t.cleanSignature().has_value());
  EXPECT_TRUE(t._isDirty());
}

TEST_F(OrderActionsTest, ADineInMoveAsksNothingAndRelinksOnlyWhatTheServerTook) {
  struct Case {
    const char* name;
    PosAnswer answer;
    QString notice;
    // Among the floor plan's changes; none at all when empty.
    Lines relinked;
    std::string tableAfter;
  };
  const auto movedTo7 = [] {
    core::Order moved = orderOf({lineOf("a", 20000)});
    moved.tableId = "t7";
    moved.guestCount = 3;
    return orderAnswer(moved, 2);
  };
  const std::vector<Case> cases = {
      {"taken", movedTo7(), QStringLiteral("Table 7 ga ko'chirildi"),
       Lines{"t7 occupied o1 3", "t3 free clear clear"}, "t7"},
      {"refused", PosAnswer::jsonText(400, R"({"message": "Stol band"})"),
       QStringLiteral("Stol band"), Lines{}, "t3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake = std::make_shared<test_support::FakeFloorPlanRepository>();
    floorWithTwoRooms();
    core::Order order = orderOf({lineOf("a", 20000)});
    order.tableId = "t3";
    order.guestCount = 3;
    openBills({order});
    server.route("PATCH", api("/orders/o1/table")).answer(c.answer);
    open(order, 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));

    t._openMoveTableModal();
    ASSERT_TRUE(waitFor(QStringLiteral("move-table-card-t7")));
    EXPECT_EQ(find(QStringLiteral("move-table-card-t3")), nullptr) << "its own table";
    tap(QStringLiteral("move-table-card-t7"));
    EXPECT_EQ(nextBarText(), c.notice);
    EXPECT_EQ(find(QStringLiteral("confirm-dialog")), nullptr);
    const Lines patched = fake->lines();
    if (c.relinked.empty()) {
      EXPECT_TRUE(patched.empty());
    }
    for (const std::string& line : c.relinked) {
      EXPECT_NE(std::find(patched.begin(), patched.end(), line), patched.end()) << line;
    }
    EXPECT_EQ(current().order->tableId, std::optional<std::string>(c.tableAfter));
    dropBars();
    close();
  }
}

// --- Details and split ----------------------------------------------------------

TEST_F(OrderActionsTest, DetailsAndSplitShowTheOrderAsItStands) {
  open(orderOf({lineOf("a", 20000, 2), lineOf("b", 10000)}), 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  t._showOrderDetailsDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("order-details-modal")));
  EXPECT_NE(find(QStringLiteral("order-details-line-a")), nullptr);
  EXPECT_NE(find(QStringLiteral("order-details-line-b")), nullptr);
  tap(QStringLiteral("order-details-add"));
  ASSERT_TRUE(waitGone(QStringLiteral("order-details-modal")));

  t._showSplitBillDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("split-modal")));
  tap(QStringLiteral("split-quick-3"));
  const QStringList amounts = {find<QLabel>(QStringLiteral("split-person-amount-0"))->text(),
                               find<QLabel>(QStringLiteral("split-person-amount-1"))->text(),
                               find<QLabel>(QStringLiteral("split-person-amount-2"))->text()};
  const auto money = [](double v) { return QString::fromStdString(core::formatCurrency(v)); };
  // The remainder lands on the last person.
  EXPECT_EQ(amounts, (QStringList{money(16666), money(16666), money(16668)}));
  tap(QStringLiteral("split-confirm"));
  ASSERT_TRUE(waitGone(QStringLiteral("split-modal")));
}

// --- Pictures -------------------------------------------------------------------

TEST_F(OrderActionsTest, TheNoteDiscountAndTableDialogsInEachLanguage) {
  const std::vector<std::pair<AppLocale, std::string>> locales = {{{"en", std::nullopt}, "en"},
                                                                  {{"ru", std::nullopt}, "ru"},
                                                                  {{"uz", std::nullopt}, "uz"},
                                                                  {{"uz", "Cyrl"}, "uz_cyrl"}};
  floorWithTwoRooms();
  for (const auto& [language, suffix] : locales) {
    SCOPED_TRACE(suffix);
    locale = language;
    rebuild();
    core::Order order = orderOf({lineOf("a", 80000)}, OrderType::takeaway);
    order.discount = 4000;
    open(order, 1);
    CashierTerminal& t = show(inputsFor(staff("w1"), OrderType::takeaway));

    struct Typed {
      std::function<void()> open;
      const char* field;
      QString text;
      std::string picture;
      const char* close;
    };
    const Typed dialogs[] = {
        {[&] { t._showAddNoteDialog(); }, "note-field", QStringLiteral("Osh achchiq bo'lmasin"),
         "terminal_note_", "note-cancel"},
        {[&] { t._showDiscountDialog(); }, "discount-price-field", QStringLiteral("10000"),
         "terminal_discount_", "discount-close"},
    };
    for (const Typed& d : dialogs) {
      d.open();
      typeInto(QLatin1String(d.field), d.text);
      EXPECT_FALSE(test_support::saveScreenshot(*navigator, d.picture + suffix).empty());
      tap(QLatin1String(d.close));
    }

    t._openMoveTableModal();
    ASSERT_TRUE(waitFor(QStringLiteral("move-table-card-t7")));
    EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_move_table_" + suffix).empty());
    tap(QStringLiteral("move-table-card-t7"));
    ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
    EXPECT_FALSE(
        test_support::saveScreenshot(*navigator, "terminal_convert_to_dine_in_" + suffix).empty());
    tap(QStringLiteral("confirm-dialog-cancel"));
    close();
  }
}

TEST_F(OrderActionsTest, TheGuestCountKeypadInEachLanguage) {
  const std::vector<std::tuple<AppLocale, std::string, QString>> locales = {
      {{"en", std::nullopt}, "en", QStringLiteral("Guest count")},
      {{"ru", std::nullopt}, "ru", QStringLiteral("Количество гостей")},
      {{"uz", std::nullopt}, "uz", QStringLiteral("Mehmonlar soni")},
      {{"uz", "Cyrl"}, "uz_cyrl", QStringLiteral("Меҳмонлар сони")}};
  for (const auto& [language, suffix, title] : locales) {
    SCOPED_TRACE(suffix);
    locale = language;
    rebuild();
    core::Order order = orderOf({lineOf("a", 20000, 1, 2)});
    order.guestCount = 3;
    open(order, 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    t._showGuestCountDialog();
    ASSERT_TRUE(waitFor(QStringLiteral("quantity-input-dialog")));
    const auto labels = find(QStringLiteral("quantity-input-dialog"))->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [&](QLabel* label) { return label->text() == title; }));
    EXPECT_FALSE(
        test_support::saveScreenshot(*navigator, "terminal_guest_count_" + suffix).empty());
    tap(QStringLiteral("quantity-input-cancel"));
    EXPECT_TRUE(sent("PATCH", "/orders/o1/guests").empty());
    close();
  }
}

}  // namespace
}  // namespace cashier
