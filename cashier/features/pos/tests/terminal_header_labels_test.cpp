// The terminal's header: its labels, where the order belongs and for how
// long, the bills' cells and places, and its pictures, on the real engine
// over the server double.

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/bill_switcher_sheet.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/tests/terminal_flags.h"
#include "cashier/features/pos/tests/terminal_header_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// One naming case: the label and number stored with the bill, the language, and the text expected
// on screen.
struct BillName {
  std::optional<std::string> label;
  std::optional<std::string> number;
  AppLocale locale;
  const char* shown;
};

// A label of the form "Hisob 2" is treated as a numbered default and written in the current
// language. "Hisob 02" has a leading zero and stays as it is, as does a free name such as
// "Deraza". Without a label the order number is used, "#17", and without a number a dash takes its
// place.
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

// Covers both sides of the rule for bill cells: a single bill gets none and the menu starts with
// "New bill", while three bills get a cell each and the menu starts with "Bills".
TEST_F(TerminalHeaderTest, OneBillShowsOnlyTheNewBillCellAndThreeShowTheirCells) {
  listBills({billOf("o1", "Hisob 1", {lineOf("l1", 30000)})});
  showAtTable();
  waitForBills(1);
  // The order opened is the one bill already listed, so the table still has one bill and not two.
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}), 3);
  settle();
  EXPECT_EQ(cell(QStringLiteral("headerBill_o1")), nullptr);
  ASSERT_NE(cell(QStringLiteral("headerNewBillCell")), nullptr);
  EXPECT_EQ(places().front(), "New bill");
  close();

  // The new list is set before rebuild(), so the new container loads three bills and keeps nothing
  // of the single one.
  threeBills();
  rebuild();
  showAtTable();
  waitForBills(3);
  open(billOf("o2", "Hisob 2", {lineOf("l2", 12000)}), 3);
  settle();
  const auto cells = terminal->parts().headerTools._headerBills(current());
  // A fatal check, because the texts compared below would say little if the number of cells were
  // wrong.
  ASSERT_EQ(cells.size(), 3U);
  std::vector<std::string> listed;
  for (const auto& bill : cells) {
    // The star marks the bill on screen, which is o2 here. The amounts are not sums of the lines:
    // o3 has one line of 8000 and o1 one of 30000, yet both show 45 000. threeBills() sets a total
    // of its own only for o2.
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
  // The action is run directly, without opening the menu; the clicking of a place is tested
  // elsewhere in the suite.
  menu()->visiblePlaces().front().action();
  settle();
  QWidget* sheet = shown(QStringLiteral("bill-sheet"));
  ASSERT_NE(sheet, nullptr) << "the bills place opens the switcher";
  EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("bill-sheet-row")).size(), 3);
}

TEST_F(TerminalHeaderTest, WhereTheOrderBelongsAndForHowLong) {
  setTableShowElapsed(*container, true);
  // Set against the fixture's clock, so the subtitle reads 75 minutes, "1h 15m", whatever the real
  // time is.
  tables->front().occupiedAt = clock.now().subtract(75min);
  listBills({});
  showAtTable();
  EXPECT_EQ(title(), QStringLiteral("Table 4"));
  EXPECT_EQ(subtitle(), QStringLiteral("Zal · 1h 15m"));
  close();

  // Tables and rooms not loaded: the terminal's table number and the order kind.
  tables.reset();
  rooms.reset();
  // The container was made with tables and rooms present, so a new one is needed for their absence
  // to take effect.
  rebuild();
  showAtTable();
  EXPECT_EQ(title(), QStringLiteral("Table 4"));
  // The whole subtitle is compared, so this also shows that no elapsed time is added when the
  // table is not loaded.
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
  // The terminal is started for takeaway but the order opened is a delivery from a platform. The
  // title checked below is the delivery one, so the open order decides and not the inputs.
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

// One case of elapsed time; a negative `since` puts the order's start after now.
struct Elapsed {
  std::chrono::minutes since;
  AppLocale locale;
  const char* shown;
};

TEST_F(TerminalHeaderTest, ElapsedTimesAreWrittenInHoursAndMinutesAndNeverBelowZero) {
  const core::DateTime now = core::DateTime::utc(2025, 3, 5, 10, 0);
  // 75 minutes split into 1 hour and 15 minutes, while 5 minutes show no hour part. With -30 the
  // start lies at 10:30, half an hour after now, and the result is held at 0.
  for (const Elapsed& c : {Elapsed{75min, {"en", std::nullopt}, "1h 15m"},
                           Elapsed{75min, {"uz", std::nullopt}, "1 soat 15 daq"},
                           Elapsed{5min, {"en", std::nullopt}, "5 min"},
                           Elapsed{-30min, {"en", std::nullopt}, "0 min"}}) {
    const auto elapsed = tableElapsed({now.subtract(c.since)}, now, std::nullopt);
    // The result is optional and is dereferenced next, so an empty one must end the test here.
    ASSERT_TRUE(elapsed);
    EXPECT_EQ(formatTableElapsed(lookupAppLocalizations(c.locale), *elapsed).toStdString(),
              c.shown);
  }
  // The occupied-since time wins over the orders' start; without both there is none.
  const auto occupied = tableElapsed({now.subtract(3h)}, now, now.subtract(10min));
  // The order began 3 hours ago but the table has been taken for 10 minutes, and the 10 minutes
  // are what counts.
  EXPECT_EQ(occupied, std::chrono::microseconds(10min));
  // Of several starts the earliest counts: 5 and 20 minutes ago give 20, whatever their order in
  // the list.
  const auto earliest = tableElapsed({now.subtract(5min), now.subtract(20min)}, now, std::nullopt);
  EXPECT_EQ(earliest, std::chrono::microseconds(20min));
  EXPECT_FALSE(tableElapsed({}, now, std::nullopt));
}

// Saves pictures for a person to look at. The checks only make sure that each widget exists and
// each picture was written; nothing is compared with a stored image.
TEST_F(TerminalHeaderTest, Pictures) {
  for (const auto& [name, language] : {std::pair{"en", AppLocale{"en", std::nullopt}},
                                       std::pair{"ru", AppLocale{"ru", std::nullopt}},
                                       std::pair{"uz", AppLocale{"uz", std::nullopt}},
                                       std::pair{"uz_cyrl", AppLocale{"uz", "Cyrl"}}}) {
    // The language has to be set before rebuild(), which hands it to the new container; the flag
    // below goes the other way round, since it is written into that container.
    locale = language;
    threeBills();
    rebuild();
    setPreReceiptEnabled(*container, true);
    for (const int width : {1280, 1024}) {
      // Each width gets a fresh page on the same container, so bills, language and flag carry over
      // from one to the next.
      showAtTable(width);
      waitForBills(3);
      open(billOf("o2", "Hisob 2", {lineOf("l2", 12000)}), 3);
      settle();
      auto* header = terminal->parts().layout.header();
      ASSERT_NE(header, nullptr);
      EXPECT_FALSE(test_support::saveScreenshot(*header, std::string("terminal_header_") + name +
                                                             "_" + std::to_string(width))
                       .empty());
      // The menu, the bill sheet and the name dialog are taken at one desktop width only.
      if (width == 1280) {
        menu()->click();
        settle();
        ASSERT_NE(menu()->popup(), nullptr);
        EXPECT_FALSE(
            test_support::saveScreenshot(*menu()->popup(), std::string("terminal_menu_") + name)
                .empty());
        // The popup is closed before the place is run, so that it is not left over the sheet in
        // the next picture.
        menu()->popup()->close();
        menu()->visiblePlaces().front().action();
        settle();
        EXPECT_FALSE(
            test_support::saveScreenshot(*navigator, std::string("terminal_bill_sheet_") + name)
                .empty());
        // The sheet has to leave the navigator before the renaming starts, or it would still lie
        // under the dialog.
        navigator->pop();
        settle();
        // Renaming is a task that stays open as long as its dialog does, so it is started without
        // waiting and kept in `renaming` for the check after the pop.
        auto renaming =
            test_support::startTask(terminal->parts().bills._renameBill(current().order.value()));
        settle();
        EXPECT_FALSE(
            test_support::saveScreenshot(*navigator, std::string("terminal_bill_name_") + name)
                .empty());
        navigator->pop();
        // Taking the dialog away ends the task. It has to be done before close() removes the
        // terminal whose controller runs it.
        ASSERT_TRUE(test_support::waitUntil([&] { return renaming->done; }));
      }
      close();
    }
    // At a width of 800 the terminal uses its mobile header, so the bar is looked up by that name
    // and the menu as a child of the terminal.
    showAtTable(800, {}, {}, 1280);
    waitForBills(3);
    open(billOf("o2", "Hisob 2", {lineOf("l2", 12000)}), 3);
    settle();
    auto* bar = terminal->findChild<QWidget*>(QStringLiteral("terminal-mobile-header"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(
        test_support::saveScreenshot(*bar, std::string("terminal_mobile_bar_") + name).empty());
    auto* compact = terminal->findChild<TerminalOverflowMenu*>();
    ASSERT_NE(compact, nullptr);
    compact->click();
    settle();
    ASSERT_NE(compact->popup(), nullptr);
    EXPECT_FALSE(test_support::saveScreenshot(*compact->popup(),
                                              std::string("terminal_menu_compact_") + name)
                     .empty());
    compact->popup()->close();
    compact->visiblePlaces().front().action();
    settle();
    EXPECT_FALSE(
        test_support::saveScreenshot(*navigator, std::string("terminal_bill_sheet_phone_") + name)
            .empty());
    navigator->pop();
    settle();
    close();
  }
  // An order of another waiter, "w2", for the read-only header. The loop ended on Cyrillic Uzbek,
  // so the language is put back to English before rebuild().
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  locale = {"en", std::nullopt};
  rebuild();
  showAtTable();
  open(billOf("o1", "Hisob 1", {lineOf("l1", 30000)}, "w2"), 3);
  settle();
  EXPECT_FALSE(
      test_support::saveScreenshot(*terminal->parts().layout.header(), "terminal_header_read_only")
          .empty());
}

}  // namespace
}  // namespace cashier
