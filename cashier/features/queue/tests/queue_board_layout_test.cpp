// The board's layouts, columns and cards.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>

#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/queue/presentation/queue_card_list.h"
#include "cashier/features/queue/presentation/queue_order_card.h"
#include "cashier/features/queue/tests/queue_board_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/queue_tones.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::QueueColumn;
using core::QueueKind;
using namespace std::chrono_literals;

core::Order ticket(const std::string& id, OrderType type, OrderStatus status, int minutesAgo = 1) {
  return queueTicket(id, type, status, minutesAgo);
}

TEST_F(QueueBoardViewTest, TheUnscaledBreakpointPicksColumnsOrChips) {
  open(QueueKind::takeaway);
  publish({ticket("o1", OrderType::takeaway, OrderStatus::confirmed),
           ticket("o2", OrderType::kiosk, OrderStatus::ready),
           ticket("o3", OrderType::takeaway, OrderStatus::ready),
           ticket("o4", OrderType::takeaway, OrderStatus::ready)});
  // 840 is the default breakpoint, tried from both sides at two scales. Were it scaled too, 1.5
  // would move it to 1260 and the third case would turn narrow.
  const struct {
    int width;
    double scale;
    bool wide;
  } cases[] = {{840, 1, true}, {839, 1, false}, {840, 1.5, true}, {839, 1.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.scale));
    setScale(c.scale);
    resizeTo(c.width);
    ASSERT_TRUE(test_support::waitUntil([&] { return board->isWide() == c.wide; }));
    // Proves that the larger scale is really in force; otherwise the last two cases would just
    // repeat the first two. It is not compared with 1.5, because the scale in use also depends on
    // the window's size.
    if (c.scale > 1) {
      EXPECT_GT(s(board, 1), 1.0);
    }
  }
}

TEST_F(QueueBoardViewTest, ColumnsCountTheirOrdersAndTheChipsPickTheOneShown) {
  open(QueueKind::takeaway);
  // One new order and three ready ones, the kiosk order being counted on the takeaway board too.
  // Nothing is preparing, which leaves that column to show its empty state.
  publish({ticket("o1", OrderType::takeaway, OrderStatus::confirmed),
           ticket("o2", OrderType::kiosk, OrderStatus::ready),
           ticket("o3", OrderType::takeaway, OrderStatus::ready),
           ticket("o4", OrderType::takeaway, OrderStatus::ready)});
  resizeTo(1280);
  // Looked up inside the wide layout, because the narrow one names its columns in the same way and
  // a search from the board could find the wrong one.
  auto* preparing = board->findChild<QWidget*>(QStringLiteral("queue-board-wide"))
                        ->findChild<QWidget*>(QStringLiteral("queue-column-preparing"));
  ASSERT_NE(preparing, nullptr);
  EXPECT_EQ(
      preparing->findChild<QLabel*>(QStringLiteral("queue-column-count"))->text().toStdString(),
      "0");
  auto* empty = preparing->findChild<QLabel*>(QStringLiteral("queue-column-empty"));
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text().toStdString(), "Queue is empty");
  EXPECT_EQ(preparing->findChild<ui_kit::ElidedLabel*>(QStringLiteral("queue-column-label"))
                ->text()
                .toStdString(),
            "Preparing");

  resizeTo(600);
  auto* readyChip = board->findChild<QAbstractButton*>(QStringLiteral("queue-chip-ready"));
  EXPECT_EQ(readyChip->text(), QStringLiteral("Ready · 3"));
  EXPECT_EQ(board->findChild<QAbstractButton*>(QStringLiteral("queue-chip-new"))->text(),
            QStringLiteral("New · 1"));
  // The new orders are picked before any chip has been tapped.
  EXPECT_TRUE(board->findChild<QAbstractButton*>(QStringLiteral("queue-chip-new"))->isChecked());
  QTest::mouseClick(readyChip, Qt::LeftButton);
  EXPECT_EQ(board->selectedColumn(), QueueColumn::ready);
  EXPECT_TRUE(readyChip->isChecked());
  auto* narrow = board->findChild<QWidget*>(QStringLiteral("queue-board-narrow"));
  auto* readyColumn = narrow->findChild<QWidget*>(QStringLiteral("queue-column-ready"));
  EXPECT_TRUE(readyColumn->isVisible());
  // The narrow column has no header of its own: its name and count are already on the chip.
  EXPECT_EQ(readyColumn->findChild<QWidget*>(QStringLiteral("queue-column-header")), nullptr);
  // Oldest first; the card's ticket is the number's last part.
  ASSERT_TRUE(test_support::waitUntil([&] { return card(QueueColumn::ready, "o4") != nullptr; }));
  // Counts the rows of the list and not the cards, which are made just for what is in view.
  EXPECT_EQ(board->list(QueueColumn::ready)->rows()->rowCount(), 3);
  EXPECT_EQ(card(QueueColumn::ready, "o2")
                ->findChild<QueueCardText*>(QStringLiteral("queue-card-ticket"))
                ->text()
                .toStdString(),
            "2");
}

TEST_F(QueueBoardViewTest, TheWaitTurnsAmberAndRedWithinOneTickOfItsLimits) {
  open(QueueKind::takeaway);
  // Created 7 min 59 s before the board opened.
  auto order = ticket("o1", OrderType::takeaway, OrderStatus::preparing, 0);
  // The ticket is dated 09:00 less 7:59, that is 08:52:01, one second short of 8 minutes.
  order.createdAt = order.createdAt.subtract(7min + 59s);
  publish({order});
  // Finds the card anew on each call, since a card can be remade when the board changes and a kept
  // pointer would go stale. An empty text means it is not made yet. The icon is folded into the
  // text, so one comparison covers both.
  const auto wait = [&]() -> std::pair<std::string, QColor> {
    QueueOrderCard* made = card(QueueColumn::preparing, "o1");
    if (!made) return {};
    auto* label = made->findChild<QueueCardText*>(QStringLiteral("queue-card-wait"));
    auto* icon = made->findChild<ui_kit::IconView*>(QStringLiteral("queue-card-wait-icon"));
    return {label->text().toStdString() +
                (icon->icon() == ui_kit::Icon::schedule ? " clock" : " timer"),
            label->color()};
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return !wait().first.empty(); }));
  EXPECT_EQ(wait().first, "7 min clock");
  EXPECT_EQ(wait().second, ui_kit::AppColorTokens::light().textMuted);
  // Between ticks the time stands, also when the board changes.
  timers->advance(5s);
  // The real wait is now 8:04. Publishing another order makes the board update between ticks, and
  // the card must go on showing 7 minutes.
  publish({order, ticket("o2", OrderType::takeaway, OrderStatus::confirmed)});
  EXPECT_EQ(wait().first, "7 min clock");
  timers->advance(5s);
  // 7:59 plus 10 s is 8:09, so this tick brings the minute, the icon and the colour over the first
  // limit together.
  ASSERT_TRUE(test_support::waitUntil([&] { return wait().first == "8 min timer"; }))
      << wait().first;
  EXPECT_EQ(wait().second, ui_kit::QueueTones::waitWarn());
  // Takes the wait to 15:09, just past the second limit.
  timers->advance(7min);
  ASSERT_TRUE(test_support::waitUntil([&] { return wait().first == "15 min timer"; }));
  EXPECT_EQ(wait().second, ui_kit::QueueTones::waitLate());
}

TEST_F(QueueBoardViewTest, TheMetaLineLeavesOutWhatIsNotKnown) {
  // Filled before the board is opened, so the table list is there when the board first asks for
  // it. It holds one table, t7.
  tables = std::vector<core::RestaurantTable>{};
  core::RestaurantTable t7;
  t7.id = "t7";
  t7.number = 7;
  tables->push_back(t7);
  auto fired = ticket("o1", OrderType::dineIn, OrderStatus::preparing);
  fired.tableId = "t7";
  // Blanks around the name are expected to be trimmed, giving "Aziz".
  fired.customerName = "  Aziz  ";
  fired.source = core::OrderSource::uzumTezkor;
  // Two lines of 2 and 3 make the 5 items shown. The first is fully fired and cooking, which is
  // what brings up the kitchen entry.
  fired.items = core::List<core::OrderItem>([&] {
    std::vector<core::OrderItem> lines{sampleLine("l1", 2), sampleLine("l2", 3)};
    lines[0].firedQuantity = 2;
    lines[0].itemStatus = "COOKING";
    return lines;
  }());
  // Its table id is not in the list and its name is all blanks, so both entries have to be left
  // out, with no empty label in their place.
  auto unknownTable = ticket("o2", OrderType::dineIn, OrderStatus::preparing);
  unknownTable.tableId = "gone";
  unknownTable.customerName = "   ";
  auto emptyTable = ticket("o3", OrderType::dineIn, OrderStatus::preparing);
  emptyTable.tableId = "";
  open(QueueKind::dineIn);
  publish({fired, unknownTable, emptyTable});
  ASSERT_TRUE(
      test_support::waitUntil([&] { return card(QueueColumn::preparing, "o3") != nullptr; }));
  // Writes the entries found on a card as one string, so a single comparison also catches an entry
  // that should not be there. An entry without a text, such as the kitchen one, appears by its
  // name alone.
  const auto entries = [&](const std::string& id) {
    QueueOrderCard* made = card(QueueColumn::preparing, id);
    std::string shown;
    // The order of the string comes from this array, not from where the entries stand on the card.
    for (const char* name : {"queue-card-kitchen", "queue-card-platform", "queue-card-items",
                             "queue-card-table", "queue-card-customer"}) {
      auto* entry = made->findChild<QWidget*>(QLatin1String(name));
      if (!entry) continue;
      auto* label = entry->findChild<QueueCardText*>();
      // substr(11) cuts off "queue-card-", so "queue-card-table" is written as "table".
      shown +=
          std::string(name).substr(11) + (label ? "=" + label->text().toStdString() : "") + " ";
    }
    return shown;
  };
  EXPECT_EQ(entries("o1"), "kitchen platform items=5 items table=Table 7 customer=Aziz ");
  // The 2 items are the single line that queueTicket gives an order. Table and customer are
  // missing, as wanted.
  EXPECT_EQ(entries("o2"), "items=2 items ");
  EXPECT_EQ(entries("o3"), "items=2 items ");
}

TEST_F(QueueBoardViewTest, OnlyTheCardsInViewAreMade) {
  std::vector<core::Order> orders;
  for (int i = 0; i < 1000; ++i) {
    // Statuses rotate, giving 334 new, 333 preparing and 333 ready orders. Numbering from 1000
    // keeps the ids equally long, and ages run from 0 to 39 minutes.
    orders.push_back(ticket("o" + std::to_string(1000 + i), OrderType::takeaway,
                            i % 3 == 0   ? OrderStatus::confirmed
                            : i % 3 == 1 ? OrderStatus::preparing
                                         : OrderStatus::ready,
                            i % 40));
  }
  open(QueueKind::takeaway);
  resizeTo(1280);
  // The counter runs on over the life of the program, so just differences from this point mean
  // anything.
  const int64_t before = QueueOrderCard::madeCount();
  publish(orders);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return board->list(QueueColumn::ready)->cardAt(0) != nullptr; }));
  const int64_t made = QueueOrderCard::madeCount() - before;
  EXPECT_GT(made, 3);
  // The bound is loose because the number in view depends on card height, but it is far below the
  // 1000 orders published.
  EXPECT_LT(made, 60);
  // A scroll to the end makes the last cards, not the ones between.
  QueueCardList* list = board->list(QueueColumn::ready);
  list->scrollToBottom();
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return list->cardAt(list->rows()->rowCount() - 1) != nullptr; }));
  // Covers the first view and the end of the list together. Making the cards between them would
  // add most of the column's 333 and break the bound.
  EXPECT_LT(QueueOrderCard::madeCount() - before, 120);
}

TEST_F(QueueBoardViewTest, SettingsOutsideTheSheetsRangesAreUsedAsStored) {
  // Done before the board is opened, so it is built with these values from the start. Zeros and
  // negative sizes must neither be corrected nor keep a card from being made.
  updateSettings(navigator, [](const PosSettings& now) {
    return now.copyWith([](PosSettings& c) {
      c.queueWideBreakpoint = 0;
      c.queueTicketSize = 0;
      c.queueActionHeight = -8;
      c.queueCardPadding = -4;
      c.queueCardGap = 0;
      c.queueWarnMinutes = -5;
      c.queueLateMinutes = 0;
    });
  });
  test_support::waitUntilQuiet();
  open(QueueKind::takeaway);
  publish({ticket("o1", OrderType::takeaway, OrderStatus::confirmed, 3)});
  resizeTo(320);
  // With a breakpoint of 0 even 320 pixels count as wide, where the default of 840 would give
  // chips.
  EXPECT_TRUE(board->isWide());
  ASSERT_TRUE(test_support::waitUntil([&] { return card(QueueColumn::newOrders, "o1"); }));
  // A late limit of 0 makes every ticket that has begun waiting late.
  EXPECT_EQ(card(QueueColumn::newOrders, "o1")
                ->findChild<QueueCardText*>(QStringLiteral("queue-card-wait"))
                ->color(),
            ui_kit::QueueTones::waitLate());
}

// Checks no pixels: it saves one dark picture and four light ones, wide and narrow in two
// languages, for a person to look at.
TEST_F(QueueBoardViewTest, Screenshots) {
  open(QueueKind::takeaway);
  // Ages are chosen below, between and beyond the two wait limits, so one picture shows the
  // different stages.
  const auto aged = [](std::string id, OrderStatus status, int minutes) {
    auto o = ticket(std::move(id), OrderType::takeaway, status, minutes);
    return o;
  };
  auto platform = aged("o4", OrderStatus::preparing, 16);
  platform.source = core::OrderSource::yandexEats;
  platform.customerName = "Dilnoza";
  publish({aged("o1", OrderStatus::confirmed, 3), aged("o2", OrderStatus::confirmed, 9),
           aged("o3", OrderStatus::preparing, 12), platform, aged("o5", OrderStatus::ready, 21)});
  // The theme is changed on the open board, so the dark picture also exercises recolouring cards
  // that are already made.
  colors->setTokens(ui_kit::AppColorTokens::dark());
  resizeTo(1280);
  // Lets layout and repainting finish first; a picture taken straight after the resize could show
  // the board half arranged.
  test_support::waitUntilQuiet();
  test_support::saveScreenshot(window, "queue_board_wide_dark_en");
  colors->setTokens(ui_kit::AppColorTokens::light());
  for (const char* language : {"en", "uz"}) {
    setLanguage(language);
    resizeTo(1280);
    test_support::waitUntilQuiet();
    test_support::saveScreenshot(window, std::string("queue_board_wide_") + language);
    // 600 lies under the breakpoint, so the same orders now appear behind chips. The loop widens
    // the window again for the next language.
    resizeTo(600, 800);
    test_support::waitUntilQuiet();
    test_support::saveScreenshot(window, std::string("queue_board_narrow_") + language);
  }
}

}  // namespace
}  // namespace cashier
