// The terminal's header: its labels, bill cells, pinned tools and "More
// actions", on the real engine over the server double.

#include <qtestmouse.h>
#include <QLabel>
#include <algorithm>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/pos/presentation/panels/app_bar_action.h"
#include "cashier/features/pos/presentation/panels/bill_switcher_sheet.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/tests/table_terminal_fixture.h"
#include "cashier/features/pos/tests/terminal_flags.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

class TerminalHeaderTest : public TableTerminalTest {
 protected:
  // The tools shown, as "id" or "id (off)", once the header has laid any out
  // (a loaded machine may need more than one pass of the event loop).
  std::vector<std::string> tools() {
    (void)test_support::waitUntil([&] { return !toolsNow().empty(); }, std::chrono::seconds(1));
    return toolsNow();
  }
  std::vector<std::string> toolsNow() {
    std::vector<std::string> out;
    for (auto* tool : terminal->findChildren<QAbstractButton*>()) {
      const QString name = tool->objectName();
      if (!name.startsWith(QStringLiteral("headerTool_")) || !tool->isVisible()) continue;
      out.push_back(name.mid(11).toStdString() + (tool->isEnabled() ? "" : " (off)"));
    }
    return out;
  }
  TerminalOverflowMenu* menu() { return terminal->findChild<TerminalOverflowMenu*>(); }
  // The places of the menu, a divider as "--".
  std::vector<std::string> places(TerminalOverflowMenu* from = nullptr) {
    std::vector<std::string> out;
    for (const auto& place : (from ? from : menu())->visiblePlaces()) {
      if (place.dividerBefore) out.emplace_back("--");
      out.push_back(place.label.toStdString());
    }
    return out;
  }
  // What the terminal hands its header now.
  CashierHeader::Options headerOptions() {
    CashierHeader::Options options = terminal->_buildDesktopHeader();
    // The menu the header already holds is kept; only a new one is ours.
    if (options.overflowMenu != nullptr && options.overflowMenu->parent() == nullptr) {
      delete options.overflowMenu;
    }
    return options;
  }
  QString title() { return headerOptions().title; }
  QString subtitle() { return headerOptions().subtitle; }

  void threeBills() {
    core::Order a = billOf("o1", "Hisob 1", {lineOf("l1", 30000)});
    core::Order b = billOf("o2", "Hisob 2", {lineOf("l2", 12000)});
    core::Order c = billOf("o3", "Deraza", {lineOf("l3", 8000)});
    b.createdAt = a.createdAt.add(1min);
    c.createdAt = a.createdAt.add(2min);
    b.total = 12000;
    listBills({c, b, a});
  }
};

struct Capacity {
  int width;
  bool atTable;
  size_t tools;
};

TEST_F(TerminalHeaderTest, ThePinnedToolsThatFitFollowTheWindowAndTheTable) {
  for (const Capacity c : {Capacity{1280, true, 4}, Capacity{1024, true, 2},
                           Capacity{1024, false, 4}, Capacity{1280, false, 4}}) {
    atTable = c.atTable;
    CashierTerminal::Inputs inputs;
    inputs.onChangeOrderType = [] {};
    showAtTable(c.width, {}, inputs);
    EXPECT_EQ(tools().size(), c.tools) << c.width << (c.atTable ? " with a table" : "");
    close();
  }
}

// A bill cell is "whole" when all of it lies in the bill row's window, "hidden"
// when none of it does, and "cut" otherwise.
std::string cellShown(QWidget* cell) {
  auto* viewport = cell->parentWidget()->parentWidget();
  const QRect box(cell->mapTo(viewport, QPoint(0, 0)), cell->size());
  if (viewport->rect().contains(box)) return "whole";
  return viewport->rect().intersects(box) ? "cut" : "hidden";
}

TEST_F(TerminalHeaderTest, TheBillsShowAsWholeCellsWithTheCurrentOneAmongThem) {
  struct Case {
    int width;
    int bills;
    size_t tools;
    size_t wholeCells;
    // The bill on screen: the oldest of six sits out of the row's first view.
    int current;
  };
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
    open(billOf(current, "Hisob", {lineOf("l", 12000)}), 3);
    settle();
    EXPECT_EQ(tools().size(), c.tools);
    size_t whole = 0;
    for (int i = 1; i <= c.bills; ++i) {
      auto* bill = cell<QWidget>(QStringLiteral("headerBill_o") + QString::number(i));
      ASSERT_NE(bill, nullptr) << i;
      const std::string shown = cellShown(bill);
      EXPECT_NE(shown, "cut") << "bill " << i;
      if (i == c.current) {
        EXPECT_EQ(shown, "whole") << "the bill on screen";
      }
      whole += shown == "whole" ? 1 : 0;
    }
    EXPECT_EQ(whole, c.wholeCells);
    test_support::saveScreenshot(
        *terminal->header(),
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
        s.appBarPinnedActions = {"bogus", "split", "", "details", "print", "note", "discount"};
      },
      inputs);
  EXPECT_EQ(tools(), (std::vector<std::string>{"split (off)", "details"}));

  close();
  showAtTable(500, {}, inputs);
  EXPECT_TRUE(tools().empty()) << "too narrow for any tool";
  EXPECT_EQ(places().front(), "New bill") << "the actions stay in the menu";
}

TEST_F(TerminalHeaderTest, AReadOnlyOrderKeepsOnlyWhatLooksAtIt) {
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  rebuild();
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
  EXPECT_EQ(places(),
            (std::vector<std::string>{"New bill", "Print", "Details", "--", "Scan", "--", "Shift",
                                      "Menu settings", "Close shift", "Log out"}));
  auto* compact = terminal->_buildOverflowMenu(current(), true, current().order->items,
                                               QColor(Qt::white), true);
  EXPECT_EQ(places(compact),
            (std::vector<std::string>{"New bill", "Print", "Details", "--", "Scan"}));
  delete compact;
}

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
    EXPECT_EQ(std::count(inMenu.begin(), inMenu.end(), absent), 0) << absent;
  }
  EXPECT_EQ(std::count(inMenu.begin(), inMenu.end(), "Takeaway"), 1);
}

struct BillName {
  std::optional<std::string> label;
  std::optional<std::string> number;
  AppLocale locale;
  const char* shown;
};

TEST_F(TerminalHeaderTest, BillsAreNamedByTheirNumberedLabelInTheLanguage) {
  for (const BillName& c : {
           BillName{"Hisob 2", "17", {"en", std::nullopt}, "Bill 2"},
           BillName{"Hisob 2", "17", {"uz", std::nullopt}, "Hisob 2"},
           BillName{"Hisob 2", "17", {"ru", std::nullopt}, "Счёт 2"},
           BillName{"Hisob 02", "17", {"en", std::nullopt}, "Hisob 02"},
           BillName{"Deraza", "17", {"en", std::nullopt}, "Deraza"},
           BillName{std::nullopt, "17", {"en", std::nullopt}, "#17"},
           BillName{std::nullopt, std::nullopt, {"en", std::nullopt}, "#—"},
       }) {
    core::Order order = billOf("o9", c.label);
    order.orderNumber = c.number;
    const AppLocalizations& l10n = lookupAppLocalizations(c.locale);
    EXPECT_EQ(billDisplayLabel(l10n, order).toStdString(), c.shown) << c.label.value_or("none");
  }
}

TEST_F(TerminalHeaderTest, OneBillShowsOnlyTheNewBillCellAndThreeShowTheirCells) {
  listBills({billOf("o1", "Hisob 1", {lineOf("l1", 30000)})});
  showAtTable();
  waitForBills(1);
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}), 3);
  settle();
  EXPECT_EQ(cell(QStringLiteral("headerBill_o1")), nullptr);
  ASSERT_NE(cell(QStringLiteral("headerNewBillCell")), nullptr);
  EXPECT_EQ(places().front(), "New bill");
  close();

  threeBills();
  rebuild();
  showAtTable();
  waitForBills(3);
  open(billOf("o2", "Hisob 2", {lineOf("l2", 12000)}), 3);
  settle();
  const auto cells = terminal->_headerBills(current());
  ASSERT_EQ(cells.size(), 3U);
  std::vector<std::string> listed;
  for (const auto& bill : cells) {
    listed.push_back(bill.label.toStdString() + (bill.active ? " *" : "") + " " +
                     bill.amount.toStdString());
  }
  // Money groups are split by a no-break space.
  EXPECT_EQ(listed, (std::vector<std::string>{"Deraza 45\u00a0000 UZS", "Bill 2 * 12\u00a0000 UZS",
                                              "Bill 1 45\u00a0000 UZS"}));
  for (const char* id : {"headerBill_o1", "headerBill_o2", "headerBill_o3"}) {
    EXPECT_NE(cell(QString::fromLatin1(id)), nullptr) << id;
  }
  EXPECT_EQ(places().front(), "Bills");
  menu()->visiblePlaces().front().action();
  settle();
  QWidget* sheet = shown(QStringLiteral("bill-sheet"));
  ASSERT_NE(sheet, nullptr) << "the bills place opens the switcher";
  EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("bill-sheet-row")).size(), 3);
}

TEST_F(TerminalHeaderTest, WhereTheOrderBelongsAndForHowLong) {
  setTableShowElapsed(*container, true);
  tables->front().occupiedAt = clock.now().subtract(75min);
  listBills({});
  showAtTable();
  EXPECT_EQ(title(), QStringLiteral("Table 4"));
  EXPECT_EQ(subtitle(), QStringLiteral("Zal · 1h 15m"));
  close();

  // Tables and rooms not loaded: the terminal's table number and the order kind.
  tables.reset();
  rooms.reset();
  rebuild();
  showAtTable();
  EXPECT_EQ(title(), QStringLiteral("Table 4"));
  EXPECT_EQ(subtitle(), orderKindLabel(lookupAppLocalizations(locale), core::OrderType::dineIn,
                                       core::OrderSource::own));
  close();

  atTable = false;
  tables.reset();
  rooms.reset();
  rebuild();
  CashierTerminal::Inputs inputs;
  inputs.orderType = core::OrderType::takeaway;
  showAtTable(1280, {}, inputs);
  core::Order platform = sampleOrder("o1");
  platform.orderType = core::OrderType::delivery;
  platform.source = core::OrderSource::yandexEats;
  open(platform, 1);
  settle();
  EXPECT_EQ(title(), orderKindLabel(lookupAppLocalizations(locale), core::OrderType::delivery,
                                    core::OrderSource::yandexEats));
  EXPECT_EQ(subtitle(), QStringLiteral("Menu"));
  EXPECT_EQ(cell(QStringLiteral("headerNewBillCell")), nullptr);
  EXPECT_NE(places().front(), "New bill") << "no bills place without a table";
}

struct Elapsed {
  std::chrono::minutes since;
  AppLocale locale;
  const char* shown;
};

TEST_F(TerminalHeaderTest, ElapsedTimesAreWrittenInHoursAndMinutesAndNeverBelowZero) {
  const core::DateTime now = core::DateTime::utc(2025, 3, 5, 10, 0);
  for (const Elapsed& c : {Elapsed{75min, {"en", std::nullopt}, "1h 15m"},
                           Elapsed{75min, {"uz", std::nullopt}, "1 soat 15 daq"},
                           Elapsed{5min, {"en", std::nullopt}, "5 min"},
                           Elapsed{-30min, {"en", std::nullopt}, "0 min"}}) {
    const auto elapsed = tableElapsed({now.subtract(c.since)}, now, std::nullopt);
    ASSERT_TRUE(elapsed);
    EXPECT_EQ(formatTableElapsed(lookupAppLocalizations(c.locale), *elapsed).toStdString(),
              c.shown);
  }
  // The occupied-since time wins over the orders' start; without both there is none.
  const auto occupied = tableElapsed({now.subtract(3h)}, now, now.subtract(10min));
  EXPECT_EQ(occupied, std::chrono::microseconds(10min));
  const auto earliest = tableElapsed({now.subtract(5min), now.subtract(20min)}, now, std::nullopt);
  EXPECT_EQ(earliest, std::chrono::microseconds(20min));
  EXPECT_FALSE(tableElapsed({}, now, std::nullopt));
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
    if (row->property("label").toString() == QStringLiteral("Takeaway")) takeaway = row;
  }
  ASSERT_NE(takeaway, nullptr);
  QTest::mouseClick(takeaway, Qt::LeftButton);
  settle();
  EXPECT_TRUE(menu()->popup() == nullptr || !menu()->popup()->isVisible());
  EXPECT_EQ(terminal->cartTab(), CartTab::takeaway);
  EXPECT_EQ(AppBarAction::label(QStringLiteral("bogus"), lookupAppLocalizations(locale)),
            QStringLiteral("bogus"));
}

TEST_F(TerminalHeaderTest, Pictures) {
  for (const auto& [name, language] : {std::pair{"en", AppLocale{"en", std::nullopt}},
                                       std::pair{"ru", AppLocale{"ru", std::nullopt}},
                                       std::pair{"uz", AppLocale{"uz", std::nullopt}},
                                       std::pair{"uz_cyrl", AppLocale{"uz", "Cyrl"}}}) {
    locale = language;
    threeBills();
    rebuild();
    setPreReceiptEnabled(*container, true);
    for (const int width : {1280, 1024}) {
      showAtTable(width);
      waitForBills(3);
      open(billOf("o2", "Hisob 2", {lineOf("l2", 12000)}), 3);
      settle();
      auto* header = terminal->header();
      ASSERT_NE(header, nullptr);
      test_support::saveScreenshot(
          *header, std::string("terminal_header_") + name + "_" + std::to_string(width));
      if (width == 1280) {
        menu()->click();
        settle();
        ASSERT_NE(menu()->popup(), nullptr);
        test_support::saveScreenshot(*menu()->popup(), std::string("terminal_menu_") + name);
        menu()->popup()->close();
        menu()->visiblePlaces().front().action();
        settle();
        test_support::saveScreenshot(*navigator, std::string("terminal_bill_sheet_") + name);
        navigator->pop();
        settle();
        auto renaming = test_support::startTask(terminal->_renameBill(current().order.value()));
        settle();
        test_support::saveScreenshot(*navigator, std::string("terminal_bill_name_") + name);
        navigator->pop();
        ASSERT_TRUE(test_support::waitUntil([&] { return renaming->done; }));
      }
      close();
    }
    showAtTable(800, {}, {}, 1280);
    waitForBills(3);
    open(billOf("o2", "Hisob 2", {lineOf("l2", 12000)}), 3);
    settle();
    auto* bar = terminal->findChild<QWidget*>(QStringLiteral("terminal-mobile-header"));
    ASSERT_NE(bar, nullptr);
    test_support::saveScreenshot(*bar, std::string("terminal_mobile_bar_") + name);
    auto* compact = terminal->findChild<TerminalOverflowMenu*>();
    ASSERT_NE(compact, nullptr);
    compact->click();
    settle();
    ASSERT_NE(compact->popup(), nullptr);
    test_support::saveScreenshot(*compact->popup(), std::string("terminal_menu_compact_") + name);
    compact->popup()->close();
    compact->visiblePlaces().front().action();
    settle();
    test_support::saveScreenshot(*navigator, std::string("terminal_bill_sheet_phone_") + name);
    navigator->pop();
    settle();
    close();
  }
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  locale = {"en", std::nullopt};
  rebuild();
  showAtTable();
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}, "w2"), 3);
  settle();
  test_support::saveScreenshot(*terminal->header(), "terminal_header_read_only");
}

}  // namespace
}  // namespace cashier
