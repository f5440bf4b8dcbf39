// The terminal's header: its pinned tools, the bill cells beside them and
// "More actions", on the real engine over the server double.

#include <qtestmouse.h>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cashier/core/widgets/cashier_header_cells.h"
#include "cashier/l10n/locale_notifier.h"

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/app_bar_action.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/tests/terminal_flags.h"
#include "cashier/features/pos/tests/terminal_header_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

// One case: the window's width, whether the order is at a table, and how many pinned tools should
// fit.
struct Capacity {
  int width;
  bool atTable;
  size_t tools;
};

// Both the width and the table limit the tools. With a table 1280 holds 4 and 1024 only 2, while
// without one 1024 holds 4 as well.
TEST_F(TerminalHeaderTest, ThePinnedToolsThatFitFollowTheWindowAndTheTable) {
  for (const Capacity c : {Capacity{1280, true, 4}, Capacity{1024, true, 2},
                           Capacity{1024, false, 4}, Capacity{1280, false, 4}}) {
    atTable = c.atTable;
    CashierTerminal::Inputs inputs;
    inputs.onChangeOrderType = [] {};
    showAtTable(c.width, {}, inputs);
    // tools() settles before it counts, so the number is that of the finished layout.
    EXPECT_EQ(tools().size(), c.tools) << c.width << (c.atTable ? " with a table" : "");
    close();
  }
}

// A bill cell is "whole" when all of it lies in the bill row's window, "hidden"
// when none of it does, and "cut" otherwise.
std::string cellShown(QWidget* cell) {
  // The cell sits in a row widget, and that row in the window it scrolls in, so the window is two
  // parents up. Another widget between them would make this measure against the wrong box.
  auto* viewport = cell->parentWidget()->parentWidget();
  // Mapped to the window, so the scroll position counts. In a window 300 wide, a cell 100 wide is
  // whole at x 200, cut at 250 and hidden at 300.
  const QRect box(cell->mapTo(viewport, QPoint(0, 0)), cell->size());
  if (viewport->rect().contains(box)) return "whole";
  return viewport->rect().intersects(box) ? "cut" : "hidden";
}

// When room runs short the pinned tools give way and the bills do not: with three bills the tools
// go from 4 to 2 to 0, and three whole cells remain at each width.
TEST_F(TerminalHeaderTest, TheBillsShowAsWholeCellsWithTheCurrentOneAmongThem) {
  struct Case {
    int width;
    int bills;
    size_t tools;
    size_t wholeCells;
    // The bill on screen: the oldest of six sits out of the row's first view.
    int current;
  };
  // With six bills three cells still fit. The current one is then o1, the oldest and so the last
  // in the row, which has to be scrolled into view.
  const std::vector<Case> cases = {
      {1920, 3, 4, 3, 2},
      {1280, 3, 2, 3, 2},
      {1024, 3, 0, 3, 2},
      {1024, 6, 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.bills) + " bills");
    std::vector<core::Order> bills;
    for (int i = 1; i <= c.bills; ++i) {
      core::Order bill = billOf("o" + std::to_string(i), "Hisob " + std::to_string(i),
                                {lineOf("l" + std::to_string(i), 125000)});
      bill.total = 1250000;
      // Later bills get later times, and each goes to the front of the list, so six bills are
      // listed from o6 down to o1.
      bill.createdAt = bill.createdAt.add(std::chrono::minutes(i));
      bills.insert(bills.begin(), bill);
    }
    listBills(bills);
    rebuild();
    CashierTerminal::Inputs inputs;
    inputs.onChangeOrderType = [] {};
    showAtTable(c.width, {}, inputs);
    waitForBills(static_cast<size_t>(c.bills));
    const std::string current = "o" + std::to_string(c.current);
    // The opened order has another label and another line than the listed bill; only the id ties
    // it to its cell.
    open(billOf(current, "Hisob", {lineOf("l", 12000)}), 3);
    settle();
    EXPECT_EQ(tools().size(), c.tools);
    size_t whole = 0;
    for (int i = 1; i <= c.bills; ++i) {
      // The cell must exist even when it is scrolled out of view, since "hidden" is a position and
      // not a missing widget.
      auto* bill = cell<QWidget>(QStringLiteral("headerBill_o") + QString::number(i));
      ASSERT_NE(bill, nullptr) << i;
      const std::string shown = cellShown(bill);
      // Holds for every bill, current or not: the row stops at cell borders and shows no part of a
      // cell.
      EXPECT_NE(shown, "cut") << "bill " << i;
      if (i == c.current) {
        EXPECT_EQ(shown, "whole") << "the bill on screen";
      }
      whole += shown == "whole" ? 1 : 0;
    }
    EXPECT_EQ(whole, c.wholeCells);
    // The picture is only kept for looking at; its result is not checked here.
    test_support::saveScreenshot(
        *terminal->parts().layout.header(),
        "terminal_header_bills_" + std::to_string(c.bills) + "_" + std::to_string(c.width));
    close();
  }
}

TEST_F(TerminalHeaderTest, UnknownPinnedIdsTakeNoPlaceAndTheFirstKnownOnesFit) {
  CashierTerminal::Inputs inputs;
  inputs.onChangeOrderType = [] {};
  showAtTable(
      1024,
      [](PosSettings& s) {
        // "bogus" and the empty id are passed over and take up no room. At 1024 with a table two
        // tools fit, so they are "split" and "details", the first known ids in this order, and the
        // rest stay out.
        s.appBarPinnedActions = {"bogus", "split", "", "details", "print", "note", "discount"};
      },
      inputs);
  // No order has been opened yet, and "split" is shown as off rather than left out, so it still
  // takes one of the two places.
  EXPECT_EQ(tools(), (std::vector<std::string>{"split (off)", "details"}));

  close();
  showAtTable(500, {}, inputs);
  EXPECT_TRUE(tools().empty()) << "too narrow for any tool";
  EXPECT_EQ(places().front(), "New bill") << "the actions stay in the menu";
}

// The user is "w1" and the order belongs to "w2", which makes it read-only. Tools that would
// change the order stay in the bar but are off, while print and details still work.
TEST_F(TerminalHeaderTest, AReadOnlyOrderKeepsOnlyWhatLooksAtIt) {
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  rebuild();
  // Set after rebuild(), as it lives in the container. Print depends on this flag, so without it
  // the expected "print" would not be certain to be on.
  setPreReceiptEnabled(*container, true);
  listBills({});
  CashierTerminal::Inputs inputs;
  inputs.user = employeeWith("w1", core::UserRole::cashier, "Vali");
  inputs.onCloseShift = [] {};
  showAtTable(
      1920,
      [](PosSettings& s) {
        s.appBarPinnedActions = {"discount", "split", "print", "details"};
      },
      inputs);
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}, "w2"), 3);
  settle();

  EXPECT_EQ(tools(),
            (std::vector<std::string>{"discount (off)", "split (off)", "print", "details"}));
  EXPECT_EQ(cell(QStringLiteral("headerNewBillCell")), nullptr);
  // The menu does not show disabled places: discount and split are missing here although the bar
  // lists them as off.
  EXPECT_EQ(places(),
            (std::vector<std::string>{"New bill", "Print", "Details", "--", "Scan", "--", "Shift",
                                      "Menu settings", "Close shift", "Log out"}));
  // This menu is built on its own and not put into a header, so the test owns it and deletes it
  // below. It has the same places for the order, but not the last group with the shift, the
  // settings and logging out.
  auto* compact = terminal->parts().headerTools._buildOverflowMenu(
      current(), true, current().order->items, QColor(Qt::white), true);
  EXPECT_EQ(places(compact),
            (std::vector<std::string>{"New bill", "Print", "Details", "--", "Scan"}));
  delete compact;
}

// The role decides over the inputs: onCloseShift is given, yet a waiter gets no "Close shift".
// With the pre-check off, print is off in the bar and absent from the menu.
TEST_F(TerminalHeaderTest, AWaiterGetsNoWaiterChangeNorCloseShiftAndPrintFollowsThePreCheck) {
  CashierTerminal::Inputs inputs;
  inputs.user = employeeWith("w1", core::UserRole::waiter, "Vali");
  inputs.onCloseShift = [] {};
  setPreReceiptEnabled(*container, false);
  listBills({});
  showAtTable(
      1920,
      [](PosSettings& s) {
        s.appBarPinnedActions = {"change_waiter", "print"};
      },
      inputs);
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}), 3);
  settle();

  EXPECT_EQ(tools(), (std::vector<std::string>{"change_waiter (off)", "print (off)"}));
  const auto inMenu = places();
  for (const char* absent : {"Waiter", "Close shift", "Print"}) {
    // Whole labels are compared, so a longer label that contains "Print" would not count.
    EXPECT_EQ(std::count(inMenu.begin(), inMenu.end(), absent), 0) << absent;
  }
  // One place that must be there, so the absences above cannot pass merely because the menu is
  // empty.
  EXPECT_EQ(std::count(inMenu.begin(), inMenu.end(), "Takeaway"), 1);
}

TEST_F(TerminalHeaderTest, AChosenPlaceClosesTheMenuAndRunsItsAction) {
  listBills({});
  showAtTable();
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}), 3);
  settle();
  menu()->click();
  settle();
  QWidget* popup = menu()->popup();
  ASSERT_NE(popup, nullptr);
  QWidget* takeaway = nullptr;
  for (auto* row : popup->findChildren<QWidget*>(QStringLiteral("overflow-menu-place"))) {
    // Rows share one object name and are told apart by their "label" property, which holds the
    // text in the current language, English here.
    if (row->property("label").toString() == QStringLiteral("Takeaway")) takeaway = row;
  }
  ASSERT_NE(takeaway, nullptr);
  // A real mouse click on the row, so the test covers the way from the click to the action and not
  // the action alone.
  QTest::mouseClick(takeaway, Qt::LeftButton);
  settle();
  // The popup may be gone or only hidden after the choice; either counts as closed.
  EXPECT_TRUE(menu()->popup() == nullptr || !menu()->popup()->isVisible());
  EXPECT_EQ(terminal->parts().layout.cartTab(), CartTab::takeaway);
  // An id without a label of its own is shown as the id itself.
  EXPECT_EQ(AppBarAction::label(QStringLiteral("bogus"), lookupAppLocalizations(locale)),
            QStringLiteral("bogus"));
}

// The header as it shows, or as options made anew would show it: its title,
// subtitle, tools ("id" or "id (off)", in id order), bill cells and the
// places of "More actions".
struct HeaderShown {
  QString title;
  QString subtitle;
  std::vector<std::string> tools;
  std::vector<QString> bills;
  std::vector<std::string> places;
  // Compares every field, so a difference in any one of them counts as a change of what is shown.
  bool operator==(const HeaderShown&) const = default;
};

// GoogleTest finds this function by the argument's type and uses it to print both headers when a
// comparison fails.
void PrintTo(const HeaderShown& h, std::ostream* out) {
  *out << h.title.toStdString() << " | " << h.subtitle.toStdString() << " |";
  for (const auto& tool : h.tools) *out << ' ' << tool;
  *out << " |";
  for (const auto& bill : h.bills) *out << ' ' << bill.toStdString();
  *out << " |";
  for (const auto& place : h.places) *out << ' ' << place;
}

// Checks that the header is rebuilt exactly when needed. After each step the header on screen must
// equal one built from scratch, so a skipped rebuild cannot leave old text, and the build count
// must have grown only if something shown has changed.
TEST_F(TerminalHeaderTest, ARenderMakesTheHeaderAnewOnlyWhenWhatItShowsChanged) {
  using namespace std::chrono_literals;
  setTableShowElapsed(*container, true);
  tables->front().occupiedAt = clock.now().subtract(75min);
  listBills({});
  showAtTable();
  open(billOf("o1", "Hisob 1", {}), 1);
  settle();

  const auto shownNow = [this] {
    HeaderShown h;
    for (const char* name : {"headerTitle", "headerSubtitle"}) {
      for (auto* w : terminal->findChildren<QWidget*>(QString::fromLatin1(name))) {
        auto* caption = dynamic_cast<header_parts::Caption*>(w);
        // Only visible captions count, as a search by name can also find other widgets or captions
        // not on screen.
        if (caption == nullptr || !caption->isVisible()) continue;
        (name == std::string("headerTitle") ? h.title : h.subtitle) = caption->text();
      }
    }
    h.tools = tools();
    // Tools and bills are sorted here and in `madeAnew`, since widgets are found in tree order and
    // options come in their own; the order of either is not tested.
    std::sort(h.tools.begin(), h.tools.end());
    for (auto* cell : terminal->findChildren<QWidget*>()) {
      if (cell->objectName().startsWith(QStringLiteral("headerBill_")) && cell->isVisible()) {
        h.bills.push_back(cell->objectName().mid(11));
      }
    }
    std::sort(h.bills.begin(), h.bills.end());
    h.places = places();
    return h;
  };
  const auto madeAnew = [this] {
    const CashierHeader::Options o = terminal->parts().headerTools._buildDesktopHeader();
    HeaderShown h{.title = o.title,
                  .subtitle = o.subtitle,
                  .tools = {},
                  .bills = {},
                  .places = places(static_cast<TerminalOverflowMenu*>(o.overflowMenu))};
    for (const auto& tool : o.tools) {
      // A tool without a handler is written as off, to match the disabled button that `shownNow`
      // reads from the screen.
      h.tools.push_back(tool.id.toStdString() + (tool.onTap ? "" : " (off)"));
    }
    std::sort(h.tools.begin(), h.tools.end());
    for (const auto& bill : o.bills) h.bills.push_back(bill.id);
    std::sort(h.bills.begin(), h.bills.end());
    delete o.overflowMenu;
    return h;
  };
  // Puts the change straight into the engine's state without the server; what a step does not name
  // stays as it was.
  const auto changeOrder = [this](CurrentOrderChanges changes) {
    engine().setState(current().copyWith(std::move(changes)));
  };

  struct Step {
    const char* name;
    std::function<void()> change;
    bool madeAgain;
  };
  // The steps build on one another: each starts from the state the one before left, so moving or
  // removing one changes what the later ones test.
  const std::vector<Step> steps = {
      {"a save in flight", [&] { changeOrder({.inFlight = true}); }, false},
      {"a new version", [&] { changeOrder({.version = 2, .inFlight = false}); }, false},
      {"the first line",
       [&] {
         core::Order order = *current().order;
         // The order was opened without lines, and its first line changes what the header shows.
         // The second line, in the next step, changes nothing there.
         order.items = {lineOf("l1", 30000)};
         changeOrder({.order = order});
       },
       true},
      {"another line",
       [&] {
         core::Order order = *current().order;
         order.items = {lineOf("l1", 30000), lineOf("l2", 12000)};
         changeOrder({.order = order});
       },
       false},
      {"an hour on, then a new version",
       [&] {
         // An hour more turns 1h 15m into 2h 15m. The new version only brings about a render; the
         // second step showed that a version alone makes no new header, so the rebuild here is due
         // to the time.
         clock.advance(1h);
         changeOrder({.version = 3});
       },
       true},
      {"in Russian",
       [&] {
         container->read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
       },
       true},
      {"its one bill renamed at the table",
       [&] {
         listBills({billOf("o1", "Deraza", {lineOf("l1", 30000), lineOf("l2", 12000)})});
         // Makes the container load the bills again, since changing the list alone does not reach
         // it.
         container->invalidate(activeOrdersProvider);
         // The wait makes sure the new name has arrived; otherwise "no rebuild" could pass only
         // because nothing had changed yet. A single bill has no cell, so its name is not on show.
         ASSERT_TRUE(test_support::waitUntil([&] {
           const auto bills = container->read(tableBillsProvider("t1"));
           return bills.size() == 1 && bills[0].label == "Deraza";
         }));
       },
       false},
      {"three bills at the table",
       [&] {
         // o1, the open order, is among the three, so the row of bill cells appears where there
         // was none.
         threeBills();
         container->invalidate(activeOrdersProvider);
         waitForBills(3);
       },
       true},
      {"other pinned tools",
       [&] {
         updateSettings(terminal, [](const PosSettings& stored) {
           PosSettings next = stored;
           next.appBarPinnedActions = {"note", "details"};
           return next;
         });
       },
       true},
  };
  HeaderShown last = shownNow();
  // The two ways of reading must agree before the first step, or every later comparison would be
  // meaningless.
  ASSERT_EQ(last, madeAnew());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Read just before the change and compared before madeAnew() runs, because that calls the
    // header's builder itself and must not be counted as a render's work.
    const int builds = terminal->parts().headerTools.headerBuilds();
    step.change();
    settle();
    // Only whether the count grew matters, so a step that settles over several renders may build
    // the header more than once.
    EXPECT_EQ(terminal->parts().headerTools.headerBuilds() > builds, step.madeAgain);
    const HeaderShown shown = shownNow();
    EXPECT_EQ(shown, madeAnew());
    // Compared with the step before, in both directions: a rebuild that changes nothing shown
    // fails just like a change expected to show nothing.
    EXPECT_EQ(shown != last, step.madeAgain) << "what shows changed exactly when made again";
    last = shown;
  }
}

}  // namespace
}  // namespace cashier
