// The sheet of a table's bills over the real open orders, fed by the server
// double's list and its pushes over the real socket.

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/panels/bill_switcher_sheet.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/order_views_fixture.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

// `minute` sets both the time and the order number, so 30 gives "1030", and later bills also carry
// higher numbers. A null label leaves the field unset, which makes the sheet fall back to "#1030".
core::Order bill(const std::string& id, const char* label, int minute,
                 std::vector<core::OrderItem> items, double total) {
  core::Order order =
      sampleOrder(id, core::OrderStatus::confirmed, core::DateTime::utc(2025, 3, 5, 8, minute, 0));
  // Every bill belongs to the table that start() waits on and open() shows, so a bill made here
  // counts in both.
  order.tableId = "t1";
  if (label != nullptr) order.label = label;
  order.orderNumber = "10" + std::to_string(minute);
  order.items = core::List<core::OrderItem>(std::move(items));
  order.total = total;
  return order;
}

// Which callback of the sheet ran last; none means that no choice has come since the last reset.
enum class Chosen { none, switched, renamed, created };

class BillSheetTest : public OrderViewsTest {
 protected:
  // Serves the orders before the provider is watched, then waits until the table's bills match
  // them in number, so each order passed must count as an open bill of t1. The asserts here return
  // from start() alone: a test goes on to its next line after a failure.
  void start(const std::vector<core::Order>& orders) {
    serveActive(orders);
    startWatching(activeOrdersProvider, client);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container->read(tableBillsProvider("t1")).size() == orders.size(); }));
    navigator = std::make_unique<Navigator>(timers);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    page = new QWidget;
    // The page has to be on the navigator before a sheet is opened, since sheet() and note() tell
    // the sheet from the page by what is on top.
    spawn(discard(navigator->push(pageRoute(page))));
    navigator->resize(1366, 768);
    navigator->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
  }
  // Awaits the push and drops its RouteResult, which leaves a task without a value for spawn().
  // The task is taken by value so that it lives in the coroutine's own frame while it is
  // suspended; a reference would outlive the temporary passed in.
  static QCoro::Task<> discard(QCoro::Task<RouteResult> task) { co_await std::move(task); }

  void TearDown() override {
    // The widgets go first, while the base fixture's container and client still stand, and the
    // loop is left to run quiet before the base takes those down.
    navigator.reset();
    test_support::waitUntilQuiet();
    OrderViewsTest::TearDown();
  }

  // Opens the sheet for the current bill `current`; each choice is noted
  // with whether the sheet was still up when it came.
  QCoro::Task<> open(std::optional<std::string> current,
                     std::optional<QString> blocked = std::nullopt) {
    // This is a plain function and not a coroutine: it blocks in the waits below and hands back
    // the task still pending. The test keeps that task and checks isReady() once the sheet has
    // gone.
    BillSwitcherOptions options;
    options.currentOrderId = std::move(current);
    options.tableId = "t1";
    options.newBillBlockedReason = std::move(blocked);
    // The callbacks hold `this`, and each records the choice through note() without acting on it,
    // so what a test sees afterwards comes from the sheet itself.
    options.onSwitch = [this](const core::Order& o) { note(Chosen::switched, o.id); };
    options.onRename = [this](const core::Order& o) { note(Chosen::renamed, o.id); };
    options.onNewBill = [this] { note(Chosen::created, ""); };
    auto task = showBillSwitcherSheet(page, *container, std::move(options));
    EXPECT_TRUE(test_support::waitUntil([&] { return sheet() != nullptr; }));
    // Waits out the opening animation as well, so that rows have their final places before a test
    // sorts, measures or taps them.
    EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    return task;
  }
  // Runs inside the sheet's callback, so the top of the navigator is read at the moment of the
  // choice. A page on top means that the sheet was popped before the action ran.
  void note(Chosen what, const std::string& id) {
    chosen = what;
    chosenId = id;
    sheetUpWhenChosen = !navigator->top()->isPage();
  }

  // Null as soon as the sheet is off the top of the navigator, even if its widget has not been
  // deleted yet. rows() and listed() use the result unchecked, so call them while the sheet is
  // open.
  QWidget* sheet() const {
    return navigator->top()->isPage()
               ? nullptr
               : navigator->findChild<QWidget*>(QStringLiteral("bill-sheet"));
  }
  std::vector<QWidget*> rows() const {
    std::vector<QWidget*> out;
    for (QWidget* row : sheet()->findChildren<QWidget*>(QStringLiteral("bill-sheet-row"))) {
      out.push_back(row);
    }
    // findChildren follows the object tree, which need not match the layout, so the rows are put
    // in the order seen on screen from top to bottom.
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return out;
  }
  // Each row as "label | detail", the current one marked "✓ ".
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (QWidget* row : rows()) {
      std::string text;
      for (auto* icon : row->findChildren<ui_kit::IconView*>()) {
        if (icon->icon() == ui_kit::Icon::check) text += "✓ ";
      }
      // Goes over the labels twice, first for the name and then for the rest, so the text reads
      // "name | detail" whatever order the children were made in.
      const auto labels = row->findChildren<QLabel*>();
      for (QLabel* label : labels) {
        if (label->objectName() == QStringLiteral("bill-sheet-row-label")) {
          text += label->text().toStdString();
        }
      }
      for (QLabel* label : labels) {
        if (label->objectName() != QStringLiteral("bill-sheet-row-label")) {
          text += " | " + label->text().toStdString();
        }
      }
      out.push_back(text);
    }
    return out;
  }
  // A null target fails the test and skips the click, but the assert returns from tap() alone, so
  // the caller's checks still run.
  void tap(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  std::unique_ptr<Navigator> navigator;
  QWidget* page = nullptr;
  Chosen chosen = Chosen::none;
  std::string chosenId;
  // Starts as true so that a check for false passes only after note() has run with the sheet gone;
  // a callback that did not come leaves it true.
  bool sheetUpWhenChosen = true;
};

std::string money(double amount) {
  return core::formatCurrency(amount);
}

// The newest bill is listed first: minutes 30, 20 and 10 give o3, o2, o1. The bill without a label
// shows its number, "Hisob 03" stays as stored because of its zero, and "Hisob 1" reads "Bill 1".
// The count is of lines: o1 has a single line made with 5 and still reads "1 items".
TEST_F(BillSheetTest, ListsTheTablesBillsLiveAndMarksTheCurrentOne) {
  start({bill("o1", "Hisob 1", 10, {sampleLine("a", 5)}, 150000),
         bill("o2", "Hisob 03", 20, {sampleLine("b", 1), sampleLine("c", 2)}, 90000),
         bill("o3", nullptr, 30, {}, 0)});
  auto task = open("o1");
  EXPECT_EQ(listed(), (std::vector<std::string>{
                          "#1030 | 0 items · " + money(0),
                          "Hisob 03 | 2 items · " + money(90000),
                          "✓ Bill 1 | 1 items · " + money(150000),
                      }));
  // The least height a row may have, checked on each row whatever its text.
  for (QWidget* row : rows()) EXPECT_GE(row->height(), 60);
  EXPECT_NE(sheet()->findChild<QWidget*>(QStringLiteral("bill-rename-o2")), nullptr);
  // open() was given no reason, so the label for one must be absent altogether.
  EXPECT_EQ(sheet()->findChild<QWidget*>(QStringLiteral("bill-sheet-new-bill-blocked-reason")),
            nullptr);
  test_support::saveScreenshot(*navigator, "bill_sheet_three_bills");

  // A bill opened at the table elsewhere shows at once; one paid goes.
  connect();
  // Minute 40 is the latest, so the pushed bill must come in at the top and not at the end of the
  // list.
  pushWithOrder(server, "order.created", bill("o4", "Hisob 2", 40, {sampleLine("d", 1)}, 30000));
  EXPECT_TRUE(test_support::waitUntil([&] { return rows().size() == 4; }));
  EXPECT_EQ(listed().front(), "Bill 2 | 1 items · " + money(30000));
  // The status push takes o2 out of the open orders, and the sheet drops from four rows to three
  // without being opened again. The check mark must stay on o1 while rows come and go around it.
  pushStatusChanged(server, "o2", "completed");
  EXPECT_TRUE(test_support::waitUntil([&] { return rows().size() == 3; }));
  EXPECT_EQ(listed(), (std::vector<std::string>{"Bill 2 | 1 items · " + money(30000),
                                                "#1030 | 0 items · " + money(0),
                                                "✓ Bill 1 | 1 items · " + money(150000)}));

  // A tap on the current bill's row switches to it too, the sheet gone first.
  tap(rows().back());
  // tap() delivers the click synchronously, so the choice is checked with no wait; the sheet's
  // task may finish later and is waited for.
  EXPECT_EQ(chosen, Chosen::switched);
  EXPECT_EQ(chosenId, "o1");
  EXPECT_FALSE(sheetUpWhenChosen);
  EXPECT_TRUE(test_support::waitUntil([&] { return task.isReady(); }));
}

TEST_F(BillSheetTest, EachChoiceClosesTheSheetBeforeItsActionRuns) {
  start({bill("o1", "Hisob 1", 10, {sampleLine("a", 1)}, 30000),
         bill("o2", "Guests by the window", 20, {}, 0)});
  struct Case {
    const char* name;
    // Looks up the widget in the sheet passed to it, because each case opens a new sheet and a
    // pointer kept from an earlier one would be stale.
    std::function<QWidget*(QWidget*)> target;
    Chosen chosen;
    std::string id;
  };
  const std::vector<Case> cases{
      {"a row",
       [](QWidget* s) {
         return s->findChildren<QWidget*>(QStringLiteral("bill-sheet-row")).front();
       },
       Chosen::switched, ""},
      {"a pencil",
       [](QWidget* s) { return s->findChild<QWidget*>(QStringLiteral("bill-rename-o2")); },
       Chosen::renamed, "o2"},
      {"new bill",
       [](QWidget* s) { return s->findChild<QWidget*>(QStringLiteral("bill-sheet-new-bill")); },
       Chosen::created, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets what the last case left behind; otherwise an old choice could satisfy the checks of a
    // case whose callback did not run. chosenId is not reset, but the one case that checks it is
    // the first to choose o2.
    chosen = Chosen::none;
    sheetUpWhenChosen = true;
    auto task = open("o1");
    tap(c.target(sheet()));
    EXPECT_EQ(chosen, c.chosen);
    // An empty id means that the id is not checked: the row case takes the first row in tree
    // order, which may be either bill, and a new bill has no id.
    if (!c.id.empty()) {
      EXPECT_EQ(chosenId, c.id);
    }
    EXPECT_FALSE(sheetUpWhenChosen);
    EXPECT_TRUE(test_support::waitUntil([&] { return task.isReady(); }));
  }
}

// Covers both states of the new bill button with one fixture: first blocked with a reason, then
// free on a table whose last bill has gone. The first sheet is popped and its task finished before
// the second opens.
TEST_F(BillSheetTest, ABlockedNewBillShowsWhyAndDoesNothingAndAnEmptyTableStillOffersOne) {
  start({bill("o1", "Hisob 1", 10, {}, 0)});
  auto task = open("o1", QStringLiteral("The current bill has no items yet"));
  QWidget* reason =
      sheet()->findChild<QWidget*>(QStringLiteral("bill-sheet-new-bill-blocked-reason"));
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->isVisible());
  auto* button = sheet()->findChild<ui_kit::PosButton*>(QStringLiteral("bill-sheet-new-bill"));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->height(), 52);
  test_support::saveScreenshot(*navigator, "bill_sheet_blocked");
  // Qt does not let a disabled button be clicked, so the callback must not run and the sheet must
  // stay up.
  tap(button);
  EXPECT_EQ(chosen, Chosen::none);
  ASSERT_NE(sheet(), nullptr) << "still open";
  // Closes the sheet without a choice, which must finish the task just as a choice does.
  navigator->pop();
  EXPECT_TRUE(test_support::waitUntil([&] { return task.isReady(); }));

  // The only bill closes elsewhere: the sheet keeps its title, an empty list
  // and the button.
  auto empty = open(std::nullopt);
  connect();
  // A cancelled order leaves the table's open bills just as a completed one does, so the list
  // falls to zero rows while the sheet stays open.
  pushStatusChanged(server, "o1", "cancelled");
  EXPECT_TRUE(test_support::waitUntil([&] { return rows().empty(); }));
  const auto labels = sheet()->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](QLabel* l) { return l->text() == QStringLiteral("Bills"); }));
  auto* create = sheet()->findChild<ui_kit::PosButton*>(QStringLiteral("bill-sheet-new-bill"));
  ASSERT_NE(create, nullptr);
  EXPECT_TRUE(create->isEnabled());
  // With no current bill and no rows, the button still has to report a new bill through its
  // callback.
  tap(create);
  EXPECT_EQ(chosen, Chosen::created);
  EXPECT_TRUE(test_support::waitUntil([&] { return empty.isReady(); }));
}

}  // namespace
}  // namespace cashier
