// The bills of the terminal's table: opening a new one, switching to
// another, and naming one, against the server double.

#include <QLabel>
#include <QLineEdit>

#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/tests/table_terminal_fixture.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Starts the tests from two bills on one table. `first` and `second` keep the bills as the server
// gave them, so a test can pass them to the controller or build later answers from them, while the
// engine's own order may have moved on.
class TerminalBillsTest : public TableTerminalTest {
 protected:
  // "o1" ("Hisob 1", one saved line) on screen with its lock, "o2"
  // ("Hisob 2") beside it.
  void openFirstOfTwo(std::vector<core::OrderItem> lines = {lineOf("l1", 30000)}) {
    first = billOf("o1", "Hisob 1", std::move(lines));
    second = billOf("o2", "Hisob 2", {lineOf("l2", 12000)});
    second.createdAt = first.createdAt.add(1min);
    // Listed newest first: o2 was created a minute after o1, so the order of the list is not the
    // order of creation.
    listBills({second, first});
    showAtTable();
    waitForBills(2);
    // Version 3 with the lock already held, so a later lock request for o1 can only be a retaking.
    open(first, 3, true);
    settle();
  }

  // A line added on this till and not saved yet.
  void addUnsavedLine() {
    core::Order local = *current().order;
    local.items = local.items.added(lineOf("new", 5000));
    // Only the engine's state changes and nothing is sent, so the order now differs from the saved
    // one. The assertion below stops a test that would otherwise go on with a bill that has
    // nothing to lose.
    engine().setState(current().copyWith({.order = local}));
    settle();
    ASSERT_TRUE(terminal->parts().saves._isDirty());
  }

  core::Order first;
  core::Order second;
};

TEST_F(TerminalBillsTest, ANewBillOnABillWithoutLinesIsRefusedAndTheLockStays) {
  // No lines at all: the refusal has to come before the lock is released, or the waiter would be
  // left on a bill without its lock.
  openFirstOfTwo({});
  cell(QStringLiteral("headerNewBillCell"))->click();
  settle();

  EXPECT_EQ(nextBarText(), QStringLiteral("Add an item to the current bill first"));
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_TRUE(sent("DELETE", "/orders/o1/lock").empty());
  EXPECT_TRUE(current().lockHeld);
  EXPECT_EQ(current().order->id, "o1");
}

TEST_F(TerminalBillsTest, TwoQuickTapsOpenOneBillWithTheNextLabelOnTheOccupiedTable) {
  openFirstOfTwo();
  core::Order third = billOf("o3", "Hisob 3");
  third.status = core::OrderStatus::draft;
  // The answer is held for two seconds of the test's timers, which keeps the first creation
  // running while the second tap arrives.
  server.route("POST", api("/orders")).answer(orderAnswer(third, 1).after(2s));

  cell(QStringLiteral("headerNewBillCell"))->click();
  // Waits until the first request is out, so the second tap surely falls inside the running
  // creation.
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("POST", "/orders").size() == 1; }));
  cell(QStringLiteral("headerNewBillCell"))->click();
  EXPECT_TRUE(terminal->parts().bills.billActionBusy());
  timers->advance(2s);
  ASSERT_TRUE(test_support::waitUntil([&] { return current().order->id == "o3"; }));
  settle();

  const auto created = sent("POST", "/orders");
  ASSERT_EQ(created.size(), 1U) << "one bill for two taps";
  // "Hisob 1" and "Hisob 2" are taken on this table, so the new bill gets the number after them.
  EXPECT_EQ(textIn(created[0], "label"), "Hisob 3");
  EXPECT_EQ(textIn(created[0], "tableId"), "t1");
  EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 1U) << "the old bill's lock given back";
  EXPECT_EQ(fakeFloorPlan->lines(), std::vector<std::string>{"t1 occupied o3 -"});
  EXPECT_FALSE(terminal->parts().bills.billActionBusy());
  // The clean signature belonged to o1; kept for o3, it would compare the new bill with another
  // bill's saved lines.
  EXPECT_FALSE(terminal->parts().saves.cleanSignature().has_value());
}

TEST_F(TerminalBillsTest, ARefusedCreationKeepsTheBillOnScreenAndTakesItsLockAgain) {
  openFirstOfTwo();
  server.route("POST", api("/orders")).answer(detailAnswer(409, "Stol yopilgan"));

  cell(QStringLiteral("headerNewBillCell"))->click();
  // The lock is given back before the bill is created, so a refusal must take it again. That
  // request is the last sign of the recovery and is what the test waits for.
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("POST", "/orders/o1/lock").size() == 1; }));
  settle();

  EXPECT_EQ(current().order->id, "o1");
  EXPECT_TRUE(current().lockHeld);
  EXPECT_TRUE(nextBarText().contains(QStringLiteral("Stol yopilgan"))) << barText().toStdString();
  EXPECT_TRUE(fakeFloorPlan->lines().empty());
  EXPECT_FALSE(terminal->parts().bills.billActionBusy());
}

// The unsaved lines of the bill on screen would go with a new bill unasked.
TEST_F(TerminalBillsTest, ANewBillWithUnsavedLinesAsksFirst) {
  openFirstOfTwo();
  addUnsavedLine();
  server.route("POST", api("/orders")).answer(orderAnswer(billOf("o3", "Hisob 3"), 1));

  cell(QStringLiteral("headerNewBillCell"))->click();
  settle();
  QWidget* question = shown(QStringLiteral("confirm-dialog"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("confirm-dialog-title"))->text(),
            QStringLiteral("Unsaved changes"));
  EXPECT_TRUE(sent("POST", "/orders").empty()) << "nothing before the answer";

  // Closing the dialog without an answer counts as staying, and the busy flag must drop as well,
  // or the next tap would be ignored.
  navigator->pop();  // dismissed: the bill stays
  settle();
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_FALSE(terminal->parts().bills.billActionBusy());

  cell(QStringLiteral("headerNewBillCell"))->click();
  settle();
  // The cancel button is an answer, unlike the dismissal above: it lets the unsaved line go and
  // opens the new bill. The total of one request also shows that the dismissed attempt sent none
  // later.
  press(shown(QStringLiteral("confirm-dialog")), QStringLiteral("confirm-dialog-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return current().order->id == "o3"; }));
  EXPECT_EQ(sent("POST", "/orders").size(), 1U);
}

TEST_F(TerminalBillsTest, SaveAndSwitchWhoseSaveDoesNotGoThroughStaysOnTheBill) {
  openFirstOfTwo();
  // The test sets no answer for saving the items of o1, so the save chosen in the dialog does not
  // go through.
  addUnsavedLine();

  // Started without being awaited, since the task stops at the dialog until the test presses a
  // button.
  auto switching = test_support::startTask(terminal->parts().bills._switchToBill(second));
  settle();
  press(shown(QStringLiteral("confirm-dialog")), QStringLiteral("confirm-dialog-confirm"));
  ASSERT_TRUE(test_support::waitUntil([&] { return switching->done; }));

  EXPECT_EQ(current().order->id, "o1");
  EXPECT_EQ(current().order->items.size(), 2U) << "the unsaved line kept";
  // The other bill must not even be requested before the save has succeeded; otherwise the unsaved
  // line could be replaced by o2.
  EXPECT_TRUE(sent("GET", "/orders/o2").empty());
  EXPECT_TRUE(current().lockHeld);
}

TEST_F(TerminalBillsTest, SwitchingLoadsTheOtherBillAndIgnoresTapsMeanwhile) {
  openFirstOfTwo();
  core::Order third = billOf("o3", "Hisob 3");
  // The delay keeps the switch to o2 under way while a switch to o3 is tried.
  server.route("GET", api("/orders/o2")).answer(orderAnswer(second, 8).after(2s));

  cell(QStringLiteral("headerBill_o2"))->click();
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("GET", "/orders/o2").size() == 1; }));
  auto again = test_support::startTask(terminal->parts().bills._switchToBill(third));
  // Checked with no wait in between: the refused switch ends at once instead of queueing behind
  // the first.
  EXPECT_TRUE(again->done) << "a tap during a switch does nothing";
  timers->advance(2s);
  ASSERT_TRUE(test_support::waitUntil([&] { return current().order->id == "o2"; }));

  EXPECT_EQ(current().version, 8);
  EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 1U);
  EXPECT_TRUE(sent("GET", "/orders/o3").empty());
  // `second` is on screen by now, so this switch ends without a load and the count stays at the
  // one request from before.
  auto same = test_support::startTask(terminal->parts().bills._switchToBill(second));
  ASSERT_TRUE(test_support::waitUntil([&] { return same->done; }));
  EXPECT_EQ(sent("GET", "/orders/o2").size(), 1U) << "the bill on screen is not loaded again";
}

TEST_F(TerminalBillsTest, AnOtherBillThatCannotLoadLeavesTheCurrentOneWithItsLock) {
  openFirstOfTwo();
  server.route("GET", api("/orders/o2")).answer(downAnswer());

  auto switching = test_support::startTask(terminal->parts().bills._switchToBill(second));
  ASSERT_TRUE(test_support::waitUntil([&] { return switching->done; }));
  settle();

  EXPECT_EQ(current().order->id, "o1");
  EXPECT_TRUE(current().lockHeld);
  // The switch gives the lock of o1 back before it loads o2, so a failed load has to take it
  // again. The fixture opened o1 with its lock held, which makes this one request the retaking.
  EXPECT_EQ(sent("POST", "/orders/o1/lock").size(), 1U) << "taken again";
  EXPECT_FALSE(nextBarText().isEmpty());
}

TEST_F(TerminalBillsTest, LeavingAJustOpenedEmptyBillAbandonsItAndFreesItsTableLinkFirst) {
  core::Order empty = billOf("o1", "Hisob 2");
  // A draft without lines and with a total of zero is what counts as just opened; leaving it
  // cancels it instead of keeping it on the table.
  empty.status = core::OrderStatus::draft;
  empty.total = 0;
  core::Order other = billOf("o2", "Hisob 1", {lineOf("l2", 12000)});
  listBills({empty, other});
  showAtTable();
  waitForBills(2);
  open(empty, 1, true);
  // Abandoning works against the server's copy: o1 is served at version 1 and its cancellation is
  // answered at version 2.
  server.route("GET", api("/orders/o1")).answer(orderAnswer(empty, 1));
  server.route("PATCH", api("/orders/o1/status"))
      .answer(orderAnswer(
          [&] {
            core::Order cancelled = empty;
            cancelled.status = core::OrderStatus::cancelled;
            return cancelled;
          }(),
          2));
  // The other bill arrives only after the floor plan was told.
  size_t patchesWhenLoaded = 99;
  server.route("GET", api("/orders/o2")).handle([&](const PosRequest&) {
    // Notes how many plan changes had been made when o2 was asked for. A count of 1 proves that
    // the table was linked to o2 before the load, not after it.
    patchesWhenLoaded = fakeFloorPlan->patches().size();
    return orderAnswer(other, 4);
  });

  auto switching = test_support::startTask(terminal->parts().bills._switchToBill(other));
  ASSERT_TRUE(test_support::waitUntil([&] { return switching->done; }));

  EXPECT_EQ(current().order->id, "o2");
  EXPECT_FALSE(sent("PATCH", "/orders/o1/status").empty()) << "the empty bill abandoned";
  ASSERT_FALSE(fakeFloorPlan->lines().empty());
  EXPECT_EQ(fakeFloorPlan->lines().front(), "t1 occupied o2 -");
  EXPECT_EQ(patchesWhenLoaded, 1U);
}

TEST_F(TerminalBillsTest, ARenameSendsTheFetchedVersionAndABlankAnswerRemovesTheLabel) {
  openFirstOfTwo();
  // Version 11 differs from the 3 on screen, so the If-Match checked below can only come from this
  // fetch.
  server.route("GET", api("/orders/o2")).answer(orderAnswer(second, 11));
  server.route("PATCH", api("/orders/o2/label"))
      .answer(orderAnswer(billOf("o2", std::nullopt), 12));

  auto renaming = test_support::startTask(terminal->parts().bills._renameBill(second));
  settle();
  QWidget* dialog = shown(QStringLiteral("bill-name-dialog"));
  ASSERT_NE(dialog, nullptr);
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("bill-name-field"));
  EXPECT_EQ(field->text(), QStringLiteral("Hisob 2"));
  EXPECT_EQ(field->maxLength(), 60);
  // Spaces alone are trimmed to nothing, and the label is then sent as an explicit null, which
  // removes it, not as an empty string.
  field->setText(QStringLiteral("   "));
  press(dialog, QStringLiteral("bill-name-save"));
  ASSERT_TRUE(test_support::waitUntil([&] { return renaming->done; }));

  const auto patches = sent("PATCH", "/orders/o2/label");
  ASSERT_EQ(patches.size(), 1U);
  EXPECT_EQ(patches[0].header("If-Match"), QByteArray("11"));
  EXPECT_TRUE(nullIn(patches[0], "label"));
  EXPECT_EQ(textIn(patches[0], "employeeId"), "w1");
  EXPECT_EQ(current().order->id, "o1") << "another bill's rename leaves the screen alone";
  // Version 12 belongs to o2; taken over by the screen, it would make the next save of o1
  // conflict.
  EXPECT_EQ(current().version, 3);
}

// A rename of the bill on screen used to leave its version behind, and the
// next save met a false conflict.
TEST_F(TerminalBillsTest, RenamingTheBillOnScreenKeepsItsUnsavedLinesAndItsNextSaveCurrent) {
  openFirstOfTwo();
  addUnsavedLine();
  server.route("GET", api("/orders/o1")).answer(orderAnswer(first, 3));
  // The answer to the rename carries only the saved line. The screen may take its label and
  // version but not its items, or the unsaved line would be lost.
  core::Order renamed = first;
  renamed.label = "Deraza";
  server.route("PATCH", api("/orders/o1/label")).answer(orderAnswer(renamed, 4));
  server.route("PATCH", api("/orders/o1/items")).handle([&](const PosRequest& request) {
    // Accepts a save only at the version the rename produced. The bill opens at 3, the rename
    // moves it to 4 and the save sends 4; a save still sending 3 would get the stale answer and
    // set the conflict flag.
    return request.header("If-Match") == "4" ? orderAnswer(renamed, 5) : staleAnswer(4);
  });

  auto renaming = test_support::startTask(terminal->parts().bills._renameBill(first));
  settle();
  QWidget* dialog = shown(QStringLiteral("bill-name-dialog"));
  ASSERT_NE(dialog, nullptr);
  // The spaces around the name are trimmed, so the label that ends up on the order is "Deraza".
  dialog->findChild<QLineEdit*>(QStringLiteral("bill-name-field"))
      ->setText(QStringLiteral("  Deraza "));
  press(dialog, QStringLiteral("bill-name-save"));
  ASSERT_TRUE(test_support::waitUntil([&] { return renaming->done; }));

  EXPECT_EQ(current().version, 4);
  EXPECT_EQ(current().order->label, "Deraza");
  EXPECT_EQ(current().order->items.size(), 2U) << "the unsaved line kept";
  EXPECT_TRUE(finish(engine().saveItems()));
  EXPECT_FALSE(current().conflictedRecently);
  EXPECT_EQ(sent("PATCH", "/orders/o1/items").size(), 1U);
}

TEST_F(TerminalBillsTest, AnotherWaitersBillIsNotRenamedWithoutTheRightToEditIt) {
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  // The employees are set before the rebuild so that the new container is made with them; the
  // refusal needs the name of w2.
  rebuild();
  openFirstOfTwo();
  // The bill as passed belongs to w2, and the refusal comes before anything else: no dialog and no
  // fetch of the bill.
  const core::Order foreign = billOf("o2", "Hisob 2", {}, "w2");

  auto renaming = test_support::startTask(terminal->parts().bills._renameBill(foreign));
  ASSERT_TRUE(test_support::waitUntil([&] { return renaming->done; }));

  EXPECT_EQ(shown(QStringLiteral("bill-name-dialog")), nullptr);
  EXPECT_EQ(nextBarText(), QStringLiteral("Aziz's order — view only"));
  EXPECT_TRUE(sent("GET", "/orders/o2").empty());
}

}  // namespace
}  // namespace cashier
