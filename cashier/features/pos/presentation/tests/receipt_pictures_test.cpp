// The desktop receipt column and its kitchen and cloud badges on their own
// over the settings holder, as pictures and as the chips' states.
#include "cashier/features/pos/presentation/tests/receipt_panels_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier::receipt_panels {
namespace {

// The column as a cashier sees it, light and dark, in English and Russian, for
// people to look at; each picture also shows that the build went through.
TEST_F(ReceiptPanelsTest, DrawsTheReceiptInBothThemesAndTwoLanguages) {
  // Each amount given to line() is that line's part of the figures further down. Soup 24000, plov
  // 45000, two combos of 30000 and 5000 each, tea 6000 and the bag 9000 add up to the subtotal of
  // 154000.
  core::OrderItem soup = fired(line("soup", 24000, 1), "COOKING");
  soup.productName = "Lentil soup";
  // Two at 12000 keep to the 24000 given to line() above; change one and the other has to follow,
  // or the picture shows a line that doesn't add up.
  soup.quantity = 2;
  soup.unitPrice = 12000;
  soup.note = "No cream";
  core::OrderItem plov = fired(line("plov", 45000, 2), "READY");
  plov.productName = "Plov";
  plov.modifiers = core::List<core::SelectedModifier>(
      std::vector<core::SelectedModifier>{modifier("Extra meat")});
  core::OrderItem tea = line("tea", 6000, 3);
  tea.productName = "Green tea";
  // The bag has no guest number and is the only line outside the dine-in sum: 154000 less its 9000
  // leaves the 145000 on which service is charged.
  core::OrderItem bag = line("bag", 9000, std::nullopt, true);
  bag.productName = "Samsa to go";
  // The groups are built once and serve both looks, so the two pictures differ only in theme and
  // language. The combo parts come in pairs that share an instance id, "i1" and "i2", which makes
  // two copies of one combo to draw.
  const auto groups = guestGroups(
      3,
      listOf({soup, plov, comboLine("a1", "i1", "main", 30000),
              comboLine("a2", "i1", "drink", 5000), comboLine("b1", "i2", "main", 30000),
              comboLine("b2", "i2", "drink", 5000), tea, bag}),
      true);
  const auto noop = [](const std::string&) {};
  // The look holds the strings by reference, so it may only point at objects that outlive the
  // loop, as kEn and kRu do.
  struct Look {
    const AppLocalizations& l10n;
    bool dark;
    const char* name;
  };
  const Look looks[] = {{kEn, false, "light_en"}, {kRu, true, "dark_ru"}};
  for (const Look& look : looks) {
    setDark(look.dark);
    // The inputs are made anew for each look, because the footer loop below changes them;
    // otherwise the second look would start read-only and in the last phase.
    TerminalReceiptColumn::Inputs inputs{
        .l10n = &look.l10n,
        .header = {.openedAt = QStringLiteral("12:40"),
                   .guests = QStringLiteral("Guests: 3"),
                   .title = QStringLiteral("#128"),
                   .place = QStringLiteral("Hall → 7"),
                   .waiterName = QStringLiteral("Aziza"),
                   .ownerCaption = QStringLiteral("Waiter"),
                   .foreignWaiter = true},
        .groups = groups,
        .activeGuest = 1,
        .selectedLine = 1,
        .lineActions =
            [](size_t) {
              // Each call makes a new label without a parent, so no widget is shared between two
              // builds of the column.
              auto* bar = new QLabel(QStringLiteral("[ line actions stand-in ]"));
              bar->setAlignment(Qt::AlignCenter);
              bar->setFixedHeight(44);
              // The figures are handed over ready and have to agree among themselves: 10% of
              // 145000 is 14500, and 154000 + 14500 - 5000 gives the total of 163500.
              return bar;
            },
        .figures = {.subtotal = 154000,
                    .dineInSubtotal = 145000,
                    .takeawaySubtotal = 9000,
                    .serviceCharge = 14500,
                    .servicePercent = 10,
                    .discount = 5000,
                    .total = 163500},
        .onDiscount = [] {},
        .onSave = [] {},
        .onPay = [] {},
        .canTakePayment = true,
        .onPreCheck = [] {},
        .unsaved = true,
        .note = QStringLiteral("Birthday: bring the cake after the main course"),
        .onNoteTap = [] {},
        .onAddComboCopy = noop,
        .onRemoveComboInstance = noop,
        .onEditComboInstance = noop,
    };
    show(inputs, 1000);
    // An empty result means that no picture was saved, and the test stops there.
    ASSERT_FALSE(
        test_support::saveScreenshot(*column, std::string("receipt_order_") + look.name).empty());

    // The footer in each phase, for an editable and a read-only order.
    int shot = 0;
    // Two modes by three phases make six footer pictures for each look, all taken from the one
    // column that show() has put up.
    for (const bool readOnly : {false, true}) {
      for (const auto phase : {TerminalFooterPhase::saveAndBill, TerminalFooterPhase::saveAndPay,
                               TerminalFooterPhase::unfreezeAndPay}) {
        inputs.readOnly = readOnly;
        inputs.phase = phase;
        inputs.onUnfreeze = [] {};
        // Only the second shot is busy, the editable footer in saveAndPay. The counter starts
        // again at 0 for each look, so both languages get the same busy picture.
        inputs.busy = shot == 1;
        column->setInputs(inputs);
        // The new inputs are given time to take effect before the footer is looked up and drawn.
        QCoreApplication::processEvents();
        auto* footer = child<QWidget>(QStringLiteral("receipt-money-footer"));
        // The name carries look, mode and the phase's number, so no picture overwrites another.
        test_support::saveScreenshot(*footer, std::string("receipt_footer_") + look.name + "_" +
                                                  (readOnly ? "readonly_" : "editable_") +
                                                  std::to_string(static_cast<int>(phase)));
        ++shot;
      }
    }
  }
  // The last look is dark, so the light theme is put back for the tests that run after this one.
  setDark(false);
}

TEST_F(ReceiptPanelsTest, ChipsAndSyncBadgesShowTheirStates) {
  auto* row = new QWidget(page);
  auto* layout = new QHBoxLayout(row);
  // Without margins and spacing the first visible chip must start at x 0, which is what the check
  // on the empty chip relies on.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  struct Chip {
    OrderKitchenProgress progress;
    bool countWhenAllReady;
    const char* text;
    bool inverted;
  };
  // The three numbers count lines waiting, cooking and ready: 1, 1 and 2 read "2/4 ready", two of
  // four. With all three ready, the flag alone decides between "All ready" and "3/3 ready". The
  // checks below pick chips 2 and 3 by index, so keep this order.
  const Chip chips[] = {
      {progressOf(2, 0, 0), false, "Pending", false},
      {progressOf(1, 1, 0), false, "Cooking", false},
      {progressOf(1, 1, 2), false, "2/4 ready", false},
      {progressOf(0, 0, 3), false, "All ready", true},
      {progressOf(0, 0, 3), true, "3/3 ready", true},
  };
  // The chip with nothing fired goes in first, so any width it took would push the next one away
  // from x 0.
  auto* nothing = new KitchenProgressChip(kEn, progressOf(0, 0, 0), false, row);
  layout->addWidget(nothing);
  std::vector<KitchenProgressChip*> made;
  for (const Chip& c : chips) {
    made.push_back(new KitchenProgressChip(kEn, c.progress, c.countWhenAllReady, row));
    layout->addWidget(made.back());
  }
  core::Order reconciled;
  // This order has a reconciled time but no cloud LSN, which shows that the time alone is enough
  // for the last state.
  reconciled.reconciledAt = core::DateTime::utc(2026, 12, 30);
  core::Order acked;
  acked.cloudLsn = 7;
  std::vector<OrderSyncBadge*> badges;
  for (const core::Order& order : {core::Order{}, acked, reconciled}) {
    badges.push_back(new OrderSyncBadge(kEn, order.syncState(), row));
    layout->addWidget(badges.back());
  }
  // The stretch takes what is left of the 900 pixels, so the chips aren't spread over the row.
  layout->addStretch(1);
  row->setGeometry(0, 0, 900, 40);
  row->show();
  ASSERT_TRUE(test_support::waitUntil([&] { return made.front()->isVisible(); }));
  EXPECT_FALSE(nothing->isVisible());
  EXPECT_EQ(made.front()->x(), 0) << "nothing fired takes no space";
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->text(), QString::fromLatin1(chips[i].text));
    EXPECT_EQ(made[i]->inverted(), chips[i].inverted) << chips[i].text;
  }
  EXPECT_EQ(made[2]->ink(), QColor::fromRgb(0x15803D));
  EXPECT_EQ(made[2]->ground(), QColor::fromRgb(0xF0FDF4));
  // The pixel is read from the painted chip, 3 in from the left at half height, so this checks the
  // drawing and not just the colour the chip reports. The fill is the same green that the partly
  // ready chip uses for its text.
  EXPECT_EQ(pixel(made[3], QPoint(3, made[3]->height() / 2)), QColor::fromRgb(0x15803D))
      << "all ready fills with the dark green";
  EXPECT_EQ(badges[0]->text(), QStringLiteral("Not in cloud"));
  EXPECT_EQ(badges[1]->text(), QStringLiteral("In cloud"));
  EXPECT_EQ(badges[2]->text(), QStringLiteral("Reconciled")) << "even without a cloud LSN";
  EXPECT_EQ(badges[2]->ink(), QColor::fromRgb(0x1D4ED8));
  // The status comes in lower case with spaces around it and must still be recognised. The badge
  // goes in at the front only now, since it would have moved the chip whose x was checked above.
  auto* status = new KitchenStatusBadge(kEn, " cooking ", row);
  layout->insertWidget(0, status);
  QCoreApplication::processEvents();
  EXPECT_EQ(status->text(), QStringLiteral("Cooking"));
  test_support::saveScreenshot(*row, "kitchen_and_sync_badges");
}

}  // namespace
}  // namespace cashier::receipt_panels
