// The terminal's note, discount and guest count of the whole order, driven
// through their dialogs by taps over the real engine and the POS-server double.
#include <gtest/gtest.h>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/modals/discount_modal.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_order_actions_fixture.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

// --- Note -----------------------------------------------------------------------

TEST_F(OrderActionsTest, ANoteBeforeTheOrderWaitsOnTheScreenAndSendsNothing) {
  // No order is opened here, so the note has nothing to attach to and must be kept by the layout.
  CashierTerminal& t = show(inputsFor(staff("w1")));
  t.parts().orderActions._showAddNoteDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("note-panel")));
  EXPECT_EQ(find<QLabel>(QStringLiteral("note-target"))->text(), QStringLiteral("Order"));
  // The spaces around the text are deliberate input: the pending note is expected without them.
  typeInto(QStringLiteral("note-field"), QStringLiteral("  achchiq bo'lmasin  "));
  tap(QStringLiteral("note-save"));
  ASSERT_TRUE(waitGone(QStringLiteral("note-panel")));
  EXPECT_EQ(t.parts().layout.pendingOrderNote(),
            std::optional(QStringLiteral("achchiq bo'lmasin")));
  // Reads are allowed, as the terminal may load data of its own; any other method would mean that
  // the note had been sent.
  EXPECT_TRUE(std::ranges::all_of(server.requests(),
                                  [](const PosRequest& r) { return r.method == "GET"; }));
}

TEST_F(OrderActionsTest, NotesOfTheOrderAndOfALineGoToTheEngine) {
  core::Order order = orderOf({lineOf("a", 20000), lineOf("b", 30000)});
  // The padded number has to show as "#42" in the dialog, so the spaces are trimmed there.
  order.orderNumber = " 42 ";
  core::Order noted = order;
  noted.note = "tez";
  server.route("PATCH", api("/orders/o1/notes")).answer(orderAnswer(noted, 2));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));

  // An empty line opens the dialog for the whole order, and an index opens it for that line.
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
         // The order's note is looked for in the request, whereas the line's note is looked for in
         // the engine's state, where the neighbouring line must stay without one.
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
  // Both cases run on the same open order and terminal, so the second starts from the state the
  // first one left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.parts().orderActions._showAddNoteDialog(c.line);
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
    // The locale is set before rebuild(), and the order and the terminal are opened again for each
    // language.
    locale = language;
    rebuild();
    open(orderOf({lineOf("a", 20000)}), 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    t.parts().orderActions._showAddNoteDialog(0);
    ASSERT_TRUE(waitFor(QStringLiteral("note-panel")));
    typeInto(QStringLiteral("note-field"), QStringLiteral("x"));
    // The order went away while the dialog was open.
    finish(engine().clear());
    tap(QStringLiteral("note-save"));
    // The same text is expected under all four locales, the Cyrillic one included.
    EXPECT_EQ(nextBarText(), QStringLiteral("Eslatma saqlanmadi"));
    dropBars();
  }
}

// --- Discount, split and details of an empty or read-only order -----------------

TEST_F(OrderActionsTest, AnEmptyOrReadOnlyOrderOpensNoDialog) {
  // The dialog names the widget that must not appear. An empty notice means that no bar is shown
  // either, so the action ends silently.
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
       [](auto& t) { t.parts().orderActions._showSplitBillDialog(); },
       "split-modal",
       QStringLiteral("Cart is empty — pick a product from the menu first")},
      {"discount of an empty order",
       {},
       "w1",
       [](auto& t) { t.parts().orderActions._showDiscountDialog(); },
       "discount-modal",
       QString()},
      {"details of an empty order",
       {},
       "w1",
       [](auto& t) { t.parts().orderActions._showOrderDetailsDialog(); },
       "order-details-modal",
       QString()},
      {"discount of another waiter's order",
       {lineOf("a", 1000)},
       "w9",
       [](auto& t) { t.parts().orderActions._showDiscountDialog(); },
       "discount-modal",
       QStringLiteral("Bekzod's order — view only")},
      {"table of another waiter's order",
       {lineOf("a", 1000)},
       "w9",
       [](auto& t) { t.parts().orderActions._openMoveTableModal(); },
       "move-table-modal",
       QStringLiteral("Bekzod's order — view only")},
  };
  // The notice names the order's owner, so w9 has to be a known employee called Bekzod before the
  // terminal is shown.
  employees = {employeeWith("w9", core::UserRole::waiter, "Bekzod")};
  rebuild();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order order = orderOf(c.lines);
    // The terminal is always opened by w1, so this id decides the case: "w1" is the user's own
    // order, "w9" makes it view only.
    order.waiterId = c.waiter;
    open(order, 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    c.action(t);
    // Pending events are worked off first; otherwise a dialog about to open would be missed by the
    // check for its absence.
    settle();
    EXPECT_EQ(find(QLatin1String(c.dialog)), nullptr);
    EXPECT_EQ(barText(), c.notice);
    dropBars();
    close();
  }
}

TEST_F(OrderActionsTest, WithoutAnOrderCustomerWaiterAndTableAskForAProduct) {
  // Without open() the engine has no order, and the three actions have to stop with the same
  // notice.
  CashierTerminal& t = show(inputsFor(staff("w1")));
  const std::vector<std::function<void()>> actions = {
      [&] { t.parts().orderActions._openAttachCustomerModal(); },
      [&] { t.parts().orderActions._openChangeWaiterModal(); },
      [&] { t.parts().orderActions._openMoveTableModal(); }};
  for (const auto& action : actions) {
    action();
    EXPECT_EQ(nextBarText(), QStringLiteral("Add a product first"));
    // The bar is dropped after each action, so the next text read has to come from the next action
    // and not from this one.
    dropBars();
  }
  EXPECT_EQ(find(QStringLiteral("attach-customer-modal")), nullptr);
  EXPECT_EQ(find(QStringLiteral("waiter-modal")), nullptr);
}

// --- Discount -------------------------------------------------------------------

TEST_F(OrderActionsTest, ADiscountReachesTheEngineAsAPercentOrAsTheAmountEntered) {
  // The percent is what the engine must hold in the end; the fixed amount is expected when the
  // price field was used and must be absent otherwise.
  struct Case {
    const char* name;
    std::vector<core::OrderItem> lines;
    const char* field;
    QString typed;
    double percent;
    std::optional<double> fixed = std::nullopt;
  };
  // An amount is also turned into its share of the subtotal: 10000 of 80000 is 12.5 percent. The
  // entry 0.5 has to stay half a percent and not be read as a half of the price.
  const std::vector<Case> cases = {
      {"a percent", {lineOf("a", 80000)}, "discount-percent-field", QStringLiteral("10"), 10},
      {"10 000 of 80 000",
       {lineOf("a", 80000)},
       "discount-price-field",
       QStringLiteral("10000"),
       12.5,
       10000},
      {"a half percent",
       {lineOf("a", 80000)},
       "discount-percent-field",
       QStringLiteral("0.5"),
       0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer carries the same lines and no discount of its own, so the values checked below
    // are those the engine keeps in its state.
    server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(orderOf(c.lines), 2));
    open(orderOf(c.lines), 1);
    CashierTerminal& t = show(inputsFor(staff("w1")));
    t.parts().orderActions._showDiscountDialog();
    typeInto(QLatin1String(c.field), c.typed);
    tap(QStringLiteral("discount-apply"));
    ASSERT_TRUE(waitGone(QStringLiteral("discount-modal")));
    // The dialog closes on its own schedule, so its absence does not yet prove that the discount
    // arrived; the state is waited for separately.
    ASSERT_TRUE(test_support::waitUntil([&] { return current().discountPercent.has_value(); }));
    EXPECT_DOUBLE_EQ(*current().discountPercent, c.percent);
    EXPECT_EQ(current().fixedDiscount, c.fixed) << "an amount stays the amount";
    close();
  }
}

// Two routes lead to zero percent here: removing a discount, and applying an amount to lines that
// have become free.
TEST_F(OrderActionsTest, AFixedDiscountOnAZeroSubtotalIsNoPercentAndRemoveSendsZero) {
  core::Order order = orderOf({lineOf("a", 50000)});
  order.discount = 5000;
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(order, 2));
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  t.parts().orderActions._showDiscountDialog();
  tap(QStringLiteral("discount-remove"));
  // Removal leaves an explicit 0 and not an empty value, which is why the wait is for a value to
  // be present.
  ASSERT_TRUE(test_support::waitUntil([&] { return current().discountPercent.has_value(); }));
  EXPECT_DOUBLE_EQ(*current().discountPercent, 0);

  // The lines went free while the dialog was open: the amount is no share.
  t.parts().orderActions._showDiscountDialog();
  // On the 50000 of the opened order this amount would be 20 percent.
  typeInto(QStringLiteral("discount-price-field"), QStringLiteral("10000"));
  core::Order free = *current().order;
  free.items = core::List<core::OrderItem>({lineOf("a", 0)});
  // The state is replaced after typing and before the tap, so the amount meets a subtotal of 0,
  // where a plain division would have no usable result.
  setEngineState(engine(), current().copyWith({.order = free}));
  tap(QStringLiteral("discount-apply"));
  ASSERT_TRUE(waitGone(QStringLiteral("discount-modal")));
  settle();
  EXPECT_DOUBLE_EQ(*current().discountPercent, 0);
}

// Amounts are worked out against a subtotal of 150000, so 12.5 percent gives 18750.
TEST(DiscountDraft, ReadsTheCountingFieldAgainstTheSubtotal) {
  struct Case {
    DiscountInput input;
    const char* text;
    double amount;
    std::optional<DiscountInputError> error;
  };
  // Both limits are inclusive: 100 percent and the price 150000 pass, while 150 and 150001 give an
  // error and an amount of 0. Zero and blank input also give 0, but without an error, so the
  // amount alone does not tell the two apart.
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
  // The name is formed from the entered value, and a whole percent is written without decimals.
  // The amount of 1 is there to fill the field and does not appear in the name.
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
    // With "passed" the user holds the edit permission, so no approval dialog shows and the
    // request carries that user's id. With "cancelled" the dialog appears and is turned down.
    enum class Approval { none, cancelled, passed } approval;
    std::optional<int64_t> guestsSent;  // none: nothing sent
    int64_t activeGuest;
  };
  using Approval = Case::Approval;
  const char* edit = "orders.orders.edit";
  // The order starts with four guests and guest 3 active. Going down to 2 leaves no guest 3, so
  // the active guest becomes 2; where the count stays or grows, it remains 3. Lines merge when
  // they were not yet sent and the order is past its draft, and that combination is the one that
  // needs approval.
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
    // The permissions are set before rebuild(), and every case gets an order, routes and terminal
    // of its own.
    userPermissions = c.permissions;
    rebuild();
    core::OrderItem third = lineOf("a3", 20000, 1, 3);
    core::OrderItem fourth = lineOf("a4", 20000, 1, 4);
    // Lines a3 and a4 keep their own ids and guests but share product and price, which makes them
    // identical once guests 3 and 4 are gone.
    fourth.productId = third.productId;
    core::Order order =
        orderOf({lineOf("b", 9000, 1, 1), third, fourth}, OrderType::dineIn, c.status);
    order.guestCount = 4;
    // The handlers of the previous case hold that case's stored order, so they are removed before
    // new ones are set.
    server.clearRoutes();
    // The server keeps the count it was given and takes the line list it
    // is sent.
    auto stored = std::make_shared<core::Order>(order);
    // Both handlers share one order through the pointer, so an answer to the line list also
    // carries the guest count changed earlier. The pointer is captured by value and keeps the
    // order alive as long as the routes do.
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
      // With b alone in the dispatched set, a3 and a4 count as added since the last sending. The
      // case with sent lines keeps the state that open() made.
      setEngineState(engine(),
                     current().copyWith({.dispatchedItemIds = std::set<std::string>{"b"}}));
    }
    CashierTerminal& t = show(inputsFor(staff("w1")));
    // Tapping the group of guest 3 makes that guest active, which gives the last check of the loop
    // something that can move.
    t.receiptColumn()->inputs().onGroupTap(
        GuestGroup{.kind = GuestGroupKind::guest, .guestNo = 3, .lines = {}});

    t.parts().orderActions._showGuestCountDialog();
    ASSERT_TRUE(waitFor(QStringLiteral("numpad-panel")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("qty-display"))->text(), QStringLiteral("4"));
    // The first digit replaces the 4 on display, so "2" means 2 and not 42. Of "100" the last zero
    // is not taken, as it would pass 99, and 10 is what gets sent.
    for (const QChar digit : QString::fromLatin1(c.typed)) {
      tap(QStringLiteral("numpad-key-") + digit);
    }
    tap(QStringLiteral("numpad-apply"));
    ASSERT_TRUE(waitGone(QStringLiteral("numpad-panel")));
    settle();
    if (c.approval == Approval::cancelled) {
      ASSERT_TRUE(waitFor(QStringLiteral("manager-approval-modal")));
      EXPECT_EQ(find<QLabel>(QStringLiteral("approval-title"))->text(),
                QStringLiteral("Reduce guest count"));
      EXPECT_EQ(find<QLabel>(QStringLiteral("approval-message"))->text(),
                QStringLiteral("Identical items will be merged into one line — please confirm"));
      tap(QStringLiteral("approval-cancel"));
    }
    // This holds for all cases: the dialog either never came or was closed by the cancel tap
    // above.
    EXPECT_EQ(find(QStringLiteral("manager-approval-modal")), nullptr);
    // The requests are counted once the engine's queue is idle and nothing is in flight; counting
    // earlier could miss one still on its way.
    test_support::waitUntil([&] { return engine()._queueIdle() && !current().inFlight; });
    settle();

    const auto guests = sent("PATCH", "/orders/o1/guests");
    if (c.guestsSent) {
      EXPECT_EQ(guests.size(), 1u);
      // A failed size check does not stop the test, so the guard keeps the access to the first
      // element within bounds.
      if (!guests.empty()) {
        EXPECT_EQ(numberIn(guests[0], "guestCount"), *c.guestsSent);
      }
      EXPECT_EQ(current().order->guestCount, c.guestsSent);
    } else {
      // After a refusal or an unchanged count the order must be as it was: no request, four guests
      // and three separate lines.
      EXPECT_TRUE(guests.empty());
      EXPECT_EQ(current().order->guestCount, std::optional<int64_t>(4));
      EXPECT_EQ(current().order->items.size(), 3u);
    }
    // The merge travels as one line list naming w1 as the authorizing employee, and the three
    // lines b, a3 and a4 end as two.
    const auto committed = sent("PATCH", "/orders/o1/items");
    if (c.approval == Approval::passed) {
      EXPECT_EQ(committed.size(), 1u);
      if (!committed.empty()) {
        EXPECT_EQ(textIn(committed[0], "authorizedByEmployeeId"), "w1");
      }
      EXPECT_EQ(current().order->items.size(), 2u) << "the lines of 3 and 4 became one";
    }
    EXPECT_EQ(t.parts().layout.activeGuest(), std::optional<int64_t>(c.activeGuest));
    close();
  }
}

}  // namespace
}  // namespace cashier
