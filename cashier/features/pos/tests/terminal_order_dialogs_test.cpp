// The terminal's customer, waiter, table, details and split of the whole
// order, driven through their dialogs by taps over the real engine and the
// POS-server double.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/modals/order_details_lines.h"
#include "cashier/features/pos/tests/terminal_order_actions_fixture.h"
#include "core/utils/money.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using core::OrderType;
using Lines = std::vector<std::string>;

// A customer as its JSON text.
std::string customerJson(const std::string& id, const std::string& name) {
  // The id and name are pasted into the raw string as they come, with no JSON escaping, so a quote
  // or backslash in either would break the answer.
  return R"({"id": ")" + id + R"(", "name": ")" + name +
         R"(", "createdAt": "2025-03-01T08:00:00Z", "updatedAt": "2025-03-01T08:00:00Z"})";
}

// --- Customer and waiter --------------------------------------------------------

TEST_F(OrderActionsTest, ACustomerAndAWaiterChosenInTheirDialogsReachTheServer) {
  // One waiter for the disabled row, one to be chosen and an admin to be left out: the three ways
  // the dialog treats an employee.
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziz"),
               employeeWith("w2", core::UserRole::waiter, "Bekzod"),
               employeeWith("a1", core::UserRole::admin, "Boss")};
  rebuild();
  server.route("GET", api("/customers"))
      .answer(PosAnswer::jsonText(200, R"({"items": [)" + customerJson("c1", "Dilnoza") + "]}"));
  core::Order order = orderOf({lineOf("a", 20000)});
  // The answers build on one another: the waiter's answer copies the order that already has its
  // customer, so taking it does not drop the customer attached a step before.
  core::Order withCustomer = order;
  withCustomer.customerId = "c1";
  withCustomer.customerName = "Dilnoza";
  server.route("PATCH", api("/orders/o1/customer")).answer(orderAnswer(withCustomer, 2));
  core::Order withWaiter = withCustomer;
  withWaiter.waiterId = "w2";
  server.route("PATCH", api("/orders/o1/waiter")).answer(orderAnswer(withWaiter, 3));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));

  // The dialog is opened on the controller itself, so no button of the terminal takes part; from
  // here on the test only taps what the dialog shows.
  t.parts().orderActions._openAttachCustomerModal();
  tap(QStringLiteral("attach-customer-row-c1"));
  EXPECT_EQ(nextBarText(), QStringLiteral("Customer attached"));
  // at(0) throws when nothing was sent, so a missing request fails the test instead of reading
  // past the end of the list.
  EXPECT_EQ(textIn(sent("PATCH", "/orders/o1/customer").at(0), "customerId"), "c1");
  EXPECT_EQ(current().order->customerName, std::optional<std::string>("Dilnoza"));
  // Clears the customer's notice, so that the next bar read below is the one of the waiter change.
  dropBars();

  // Dismissed: nothing changes.
  t.parts().orderActions._openChangeWaiterModal();
  // The wait for w2 shows that the list is filled. Without it the check that the admin has no row
  // could pass on a dialog still empty.
  ASSERT_TRUE(waitFor(QStringLiteral("waiter-row-w2")));
  EXPECT_EQ(find(QStringLiteral("waiter-row-a1")), nullptr) << "only waiters";
  // w1 is listed but cannot be chosen, unlike the admin, who gets no row at all.
  EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("waiter-row-w1"))->isEnabled());
  tap(QStringLiteral("waiter-close"));
  EXPECT_TRUE(sent("PATCH", "/orders/o1/waiter").empty());

  t.parts().orderActions._openChangeWaiterModal();
  // The search ignores case: "BEK" keeps Bekzod, while Aziz does not contain it and loses his row.
  typeInto(QStringLiteral("waiter-search"), QStringLiteral("BEK"));
  EXPECT_EQ(find(QStringLiteral("waiter-row-w1")), nullptr);
  tap(QStringLiteral("waiter-row-w2"));
  EXPECT_EQ(nextBarText(), QStringLiteral("Waiter changed to Bekzod"));
  // The dismissed dialog sent nothing, so the first waiter request is the one made by this choice.
  EXPECT_EQ(textIn(sent("PATCH", "/orders/o1/waiter").at(0), "waiterId"), "w2");
}

// --- Table ----------------------------------------------------------------------

TEST_F(OrderActionsTest, ATakeawayMovedToATableAsksFirstAndBecomesAnUnsavedDineInBill) {
  floorWithTwoRooms();
  core::Order order = orderOf({lineOf("a", 20000)}, OrderType::takeaway);
  // These two guests come back at the end of the test, as the last figure of the floor plan's
  // change.
  order.guestCount = 2;
  openBills({order});
  // The server's answer turns the order into a dine-in one together with its table. Of the request
  // itself only the table id is checked.
  core::Order moved = order;
  moved.tableId = "t7";
  moved.orderType = OrderType::dineIn;
  server.route("PATCH", api("/orders/o1/table")).answer(orderAnswer(moved, 2));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1"), OrderType::takeaway));

  // Cancelled: nothing moves.
  t.parts().orderActions._openMoveTableModal();
  ASSERT_TRUE(waitFor(QStringLiteral("move-table-card-t7")));
  tap(QStringLiteral("move-table-card-t7"));
  ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
  tap(QStringLiteral("confirm-dialog-cancel"));
  EXPECT_TRUE(sent("PATCH", "/orders/o1/table").empty());

  // The cancel ended the whole move and not just the question, so the dialog is opened again and
  // the table tapped a second time.
  t.parts().orderActions._openMoveTableModal();
  tap(QStringLiteral("move-table-card-t7"));
  ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
  // The charge may stand in any label of the dialog, so all of them are searched; |= keeps a hit
  // once one label has it.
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
  // The whole list is compared: the new table is taken by o1 with 2 guests and no other table is
  // touched, since this takeaway leaves none behind to be freed.
  EXPECT_EQ(fake->lines(), (Lines{"t7 occupied o1 2"}));
  // With the clean signature gone there is no saved state for the bill to match, so it counts as
  // dirty even though the server has just taken the move. The change of type has still to be
  // saved.
  EXPECT_FALSE(t.parts().saves.cleanSignature().has_value());
  EXPECT_TRUE(t.parts().saves._isDirty());
}

// Both cases start at table t3 with 3 guests and tap t7; only the server's answer differs. Taken,
// t7 is linked and t3 freed. Refused, the server's own message is shown and neither the order nor
// the floor plan changes.
TEST_F(OrderActionsTest, ADineInMoveAsksNothingAndRelinksOnlyWhatTheServerTook) {
  struct Case {
    const char* name;
    PosAnswer answer;
    QString notice;
    // Among the floor plan's changes; none at all when empty.
    Lines relinked;
    std::string tableAfter;
  };
  // Builds the server's view of the move. Its 3 guests and table t7 are what the expected change
  // "t7 occupied o1 3" is made of.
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
    // A new repository for each case, so that the changes recorded for the accepted move are not
    // counted against the refused one, which expects none.
    fake = std::make_shared<test_support::FakeFloorPlanRepository>();
    floorWithTwoRooms();
    core::Order order = orderOf({lineOf("a", 20000)});
    order.tableId = "t3";
    order.guestCount = 3;
    openBills({order});
    server.route("PATCH", api("/orders/o1/table")).answer(c.answer);
    open(order, 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));

    t.parts().orderActions._openMoveTableModal();
    ASSERT_TRUE(waitFor(QStringLiteral("move-table-card-t7")));
    EXPECT_EQ(find(QStringLiteral("move-table-card-t3")), nullptr) << "its own table";
    tap(QStringLiteral("move-table-card-t7"));
    EXPECT_EQ(nextBarText(), c.notice);
    // Had a confirmation come up, nobody would have answered it and the notice above would not
    // have appeared; this also shows that none is left open.
    EXPECT_EQ(find(QStringLiteral("confirm-dialog")), nullptr);
    const Lines patched = fake->lines();
    if (c.relinked.empty()) {
      EXPECT_TRUE(patched.empty());
    }
    // Each expected change is looked up by itself, so the order in which the new table is taken
    // and the old one freed does not matter here.
    for (const std::string& line : c.relinked) {
      EXPECT_NE(std::find(patched.begin(), patched.end(), line), patched.end()) << line;
    }
    // The current order follows the server's answer: t7 once the move is taken, still t3 after the
    // refusal.
    EXPECT_EQ(current().order->tableId, std::optional<std::string>(c.tableAfter));
    dropBars();
    // The terminal goes before the next case opens its own over a new order.
    close();
  }
}

// --- Details and split ----------------------------------------------------------

TEST_F(OrderActionsTest, DetailsAndSplitShowTheOrderAsItStands) {
  // Two of a at 20000 and one b at 10000 make 50000, the sum that is split below.
  open(orderOf({lineOf("a", 20000, 2), lineOf("b", 10000)}), 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  t.parts().orderActions._showOrderDetailsDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("order-details-modal")));
  auto* lines = find<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  // Stops the test here if the view is missing, as the next lines dereference it.
  ASSERT_NE(lines, nullptr);
  EXPECT_NE(lines->lineLook("a"), nullptr);
  EXPECT_NE(lines->lineLook("b"), nullptr);
  // This button also closes the details. The wait keeps the split from being opened while they are
  // still up.
  tap(QStringLiteral("order-details-add"));
  ASSERT_TRUE(waitGone(QStringLiteral("order-details-modal")));

  t.parts().orderActions._showSplitBillDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("split-modal")));
  tap(QStringLiteral("split-quick-3"));
  const QStringList amounts = {find<QLabel>(QStringLiteral("split-person-amount-0"))->text(),
                               find<QLabel>(QStringLiteral("split-person-amount-1"))->text(),
                               find<QLabel>(QStringLiteral("split-person-amount-2"))->text()};
  // The shares are formatted with the app's own function, so the test pins the amounts and not the
  // separators. 50000 / 3 is 16666.67, cut to 16666; two such shares make 33332, which leaves
  // 16668 for the third.
  const auto money = [](double v) { return QString::fromStdString(core::formatCurrency(v)); };
  // The remainder lands on the last person.
  EXPECT_EQ(amounts, (QStringList{money(16666), money(16666), money(16668)}));
  tap(QStringLiteral("split-confirm"));
  ASSERT_TRUE(waitGone(QStringLiteral("split-modal")));
}

// --- Pictures -------------------------------------------------------------------

TEST_F(OrderActionsTest, TheNoteDiscountAndTableDialogsInEachLanguage) {
  // The second part ends the picture names. Both Uzbek scripts share the code "uz", so the
  // Cyrillic one needs a suffix of its own or its pictures would overwrite the Latin ones.
  const std::vector<std::pair<AppLocale, std::string>> locales = {{{"en", std::nullopt}, "en"},
                                                                  {{"ru", std::nullopt}, "ru"},
                                                                  {{"uz", std::nullopt}, "uz"},
                                                                  {{"uz", "Cyrl"}, "uz_cyrl"}};
  floorWithTwoRooms();
  for (const auto& [language, suffix] : locales) {
    SCOPED_TRACE(suffix);
    // The language is set before the rebuild and the terminal shown after it, so that the dialogs
    // come up in that language.
    locale = language;
    rebuild();
    core::Order order = orderOf({lineOf("a", 80000)}, OrderType::takeaway);
    // A discount already on the order, so the discount dialog is pictured over a bill that has
    // one.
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
    // The openers hold t by reference. The array is therefore made anew inside the loop, for the
    // terminal of this round, and must not outlive it.
    const Typed dialogs[] = {
        {[&] { t.parts().orderActions._showAddNoteDialog(); }, "note-field",
         QStringLiteral("Osh achchiq bo'lmasin"), "terminal_note_", "note-cancel"},
        {[&] { t.parts().orderActions._showDiscountDialog(); }, "discount-price-field",
         QStringLiteral("10000"), "terminal_discount_", "discount-close"},
    };
    for (const Typed& d : dialogs) {
      d.open();
      typeInto(QLatin1String(d.field), d.text);
      EXPECT_FALSE(test_support::saveScreenshot(*navigator, d.picture + suffix).empty());
      // Both dialogs are left by their cancel or close button; the typed text is there for the
      // picture and is not confirmed.
      tap(QLatin1String(d.close));
    }

    t.parts().orderActions._openMoveTableModal();
    ASSERT_TRUE(waitFor(QStringLiteral("move-table-card-t7")));
    EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_move_table_" + suffix).empty());
    // The order is a takeaway, so choosing a table brings up the question. A dine-in order would
    // move at once and leave nothing to picture.
    tap(QStringLiteral("move-table-card-t7"));
    ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
    EXPECT_FALSE(
        test_support::saveScreenshot(*navigator, "terminal_convert_to_dine_in_" + suffix).empty());
    tap(QStringLiteral("confirm-dialog-cancel"));
    close();
  }
}

// Opens the keypad over an order of 3 guests in each language, checks its title, takes a picture
// and cancels, which must send nothing to the server.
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
    t.parts().orderActions._showGuestCountDialog();
    // The panel is dereferenced on the next line, so the test has to stop here if it never
    // appears.
    ASSERT_TRUE(waitFor(QStringLiteral("numpad-panel")));
    const auto labels = find(QStringLiteral("numpad-panel"))->findChildren<QLabel*>();
    // The keypad shows its title in capitals. toUpper works on Cyrillic too, so "Меҳмонлар сони"
    // is looked for as "МЕҲМОНЛАР СОНИ".
    EXPECT_TRUE(std::ranges::any_of(
        labels, [&](QLabel* label) { return label->text() == title.toUpper(); }));
    EXPECT_FALSE(
        test_support::saveScreenshot(*navigator, "terminal_guest_count_" + suffix).empty());
    tap(QStringLiteral("numpad-cancel"));
    EXPECT_TRUE(sent("PATCH", "/orders/o1/guests").empty());
    close();
  }
}

}  // namespace
}  // namespace cashier
