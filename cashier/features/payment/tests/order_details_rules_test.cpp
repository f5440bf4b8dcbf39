/*
 * Checks the rules behind the order details dialog as plain functions, with no window, server or
 * container. They cover how a returned amount reads, when a line counts as returned, what the
 * header of a past order shows, which refunds an order allows, the percents and the fiscal line.
 * Where a rule has many inputs, a table of cases is walked and the current case is named in the
 * trace. The tests share no state, only the helper that builds a table record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/modals/order_details_rules.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/order_policies.h"

namespace cashier {
namespace {

TEST(OrderDetailsRulesTest, ReturnedAmountsReadAsWholeUnitsOrTrimmedKilograms) {
  const struct {
    double amount;
    bool byWeight;
    const char* text;
  } cases[] = {{0.250, true, "0.25 kg"},  {1.000, true, "1 kg"},   {10.000, true, "10 kg"},
               {1.005, true, "1.005 kg"}, {100.0, true, "100 kg"}, {1.0, false, "1"},
               {2.4, false, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The middle value stays 3 throughout, and amounts above it, such as 10 kg, still read in
    // full: the text is not capped by it.
    EXPECT_EQ(formatReturnedMagnitude({c.amount, 3, c.byWeight}), QString::fromUtf8(c.text));
  }
}

// The margin absorbs rounding on both sides: 0.0000005 returned is still nothing, and 1.9999995 of
// 2, short by the same amount, is already everything. A line whose own amount is 0 is never fully
// returned, even with 1 given back.
TEST(OrderDetailsRulesTest, ALineCountsAsReturnedAndFullyReturnedAtTheMillionthMargin) {
  const struct {
    std::optional<core::ItemReturnState> state;
    bool atAll;
    bool fully;
  } cases[] = {{std::nullopt, false, false},
               {core::ItemReturnState{0.0000005, 2, false}, false, false},
               {core::ItemReturnState{1, 2, false}, true, false},
               {core::ItemReturnState{2, 2, false}, true, true},
               {core::ItemReturnState{1.9999995, 2, false}, true, true},
               {core::ItemReturnState{0.25, 1.5, true}, true, false},
               {core::ItemReturnState{1, 0, false}, true, false}};
  for (const auto& c : cases) {
    // The trace shows -1 for the case that has no return state.
    SCOPED_TRACE(c.state ? c.state->returnedAmount : -1);
    EXPECT_EQ(returnedAtAll(c.state), c.atAll);
    EXPECT_EQ(returnedFully(c.state), c.fully);
  }
}

// The label is optional because the place text depends on it: with one the label is shown, without
// one the table's number is.
core::RestaurantTable tableOf(int64_t number, std::optional<std::string> label) {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = number;
  table.label = std::move(label);
  return table;
}

// One order is changed step by step and the header built again each time, so a later block relies
// on what the earlier ones left in it.
TEST(OrderDetailsRulesTest, TheMetaOfAPastOrderTakesItsFieldsThenTheTables) {
  core::Order order;
  order.id = "o1";
  order.orderNumber = "  15 ";
  // Read from a text with a zone: the fields stay as written, in UTC.
  order.createdAt = core::DateTime::parse("2025-03-05T09:07:00Z");
  core::RestaurantTable vip = tableOf(3, "VIP");
  vip.waiterName = " Dilnoza ";
  vip.currentGuests = 4;

  // Every source is filled here, which shows the precedence: the waiter passed in wins over the
  // table's, the label VIP wins over number 3, and the guests come from the table because the
  // order has none yet. Spaces around the texts are trimmed.
  HistoricalOrderMeta meta = buildHistoricalOrderMeta(order, " Aziz ", " Terrace ", vip);
  EXPECT_EQ(meta.numberLabel, QStringLiteral("#15"));
  EXPECT_EQ(meta.createdLabel, QStringLiteral("2025-03-05 09:07"));
  EXPECT_EQ(meta.placeLabel, QStringLiteral("Terrace · VIP"));
  EXPECT_EQ(meta.waiterName, QStringLiteral("Aziz"));
  EXPECT_EQ(meta.guestCount, 4);

  // The table's waiter without a resolved one; the order's guests first.
  order.guestCount = 0;
  // A waiter of spaces counts as none, so the table's is taken. Zero guests on the order is a
  // given value and not a missing one, so it wins over the table's 4.
  meta = buildHistoricalOrderMeta(order, "  ", std::nullopt, vip);
  EXPECT_EQ(meta.waiterName, QStringLiteral("Dilnoza"));
  EXPECT_EQ(meta.guestCount, 0);

  order.orderNumber = "   ";
  // A number of spaces gives no label at all, not a lone hash sign. Without a hall the place is
  // the table alone, with no separator before it.
  meta = buildHistoricalOrderMeta(order, std::nullopt, std::nullopt, tableOf(7, std::nullopt));
  EXPECT_EQ(meta.numberLabel, std::nullopt);
  EXPECT_EQ(meta.placeLabel, QStringLiteral("Stol 7"));
  EXPECT_EQ(meta.waiterName, std::nullopt);

  // The zero set earlier would still be shown as a count, so it is removed to reach the case where
  // no source knows the guests.
  order.guestCount.reset();
  meta = buildHistoricalOrderMeta(order, std::nullopt, "Terrace", std::nullopt);
  // A hall without a table does not make a place, although its name was passed in.
  EXPECT_EQ(meta.placeLabel, std::nullopt);
  EXPECT_EQ(meta.waiterName, std::nullopt);
  EXPECT_EQ(meta.guestCount, std::nullopt);
}

// The two refunds part ways only for the cancelled order: no full refund, but a fiscal-only one.
// An order still open, one from a delivery source and one without lines allow neither.
TEST(OrderDetailsRulesTest, TheRefundFollowsTheStatusTheSourceAndTheLines) {
  const struct {
    const char* name;
    core::OrderStatus status;
    core::OrderSource source;
    bool lines;
    bool full;
    bool fiscalOnly;
  } cases[] = {
      {"completed own", core::OrderStatus::completed, core::OrderSource::own, true, true, true},
      {"completed telegram", core::OrderStatus::completed, core::OrderSource::telegram, true, true,
       true},
      {"cancelled own", core::OrderStatus::cancelled, core::OrderSource::own, true, false, true},
      {"completed uzum", core::OrderStatus::completed, core::OrderSource::uzumTezkor, true, false,
       false},
      {"completed yandex", core::OrderStatus::completed, core::OrderSource::yandexEats, true, false,
       false},
      {"completed own without lines", core::OrderStatus::completed, core::OrderSource::own, false,
       false, false},
      {"open own", core::OrderStatus::confirmed, core::OrderSource::own, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order order;
    order.id = "o1";
    order.status = c.status;
    order.source = c.source;
    if (c.lines) {
      core::OrderItem line;
      line.id = "l1";
      order.items = {line};
    }
    EXPECT_EQ(canRefundOrder(&order), c.full);
    EXPECT_EQ(canFiscalOnlyRefundOrder(&order), c.fiscalOnly);
  }
  // Null is an accepted input that means no order, and both rules answer it with false.
  EXPECT_FALSE(canRefundOrder(nullptr));
  EXPECT_FALSE(canFiscalOnlyRefundOrder(nullptr));
}

// A tax of 15 on 100 gives 15. With a subtotal of 0 the percent is 0, where a plain division would
// have no usable result.
TEST(OrderDetailsRulesTest, PercentsAreWholeAndASubtotalOfZeroGivesNoTaxPercent) {
  EXPECT_EQ(taxPercentOf(15, 100), 15);
  EXPECT_EQ(taxPercentOf(12, 0), 0);
  core::RestaurantTable table = tableOf(1, std::nullopt);
  table.serviceFeePercent = 12.5;
  // There is no order and the settings are the defaults, so the percent can come only from the
  // table: 12.5 becomes 13. The amount of 250 passes through as given.
  const auto [amount, percent] = modalServiceChargeDisplay(nullptr, BranchSettings(), &table, 250);
  EXPECT_EQ(amount, 250);
  EXPECT_EQ(percent, 13);
}

// A receipt number is shown alone or put before the refund text, and a state without one falls
// back to its own words. Pending ignores the number even when there is one. Unknown gives no text
// at all, which differs from an empty text.
TEST(OrderDetailsRulesTest, TheFiscalLineNamesTheReceiptAndItsRefund) {
  const AppLocalizationsEn l10n;
  const std::optional<std::string> receipt = "123";
  const struct {
    FiscalBadgeState state;
    std::optional<std::string> receipt;
    std::optional<QString> text;
  } cases[] = {
      {FiscalBadgeState::fiscalized, receipt, QStringLiteral("123")},
      {FiscalBadgeState::fiscalized, std::nullopt, QStringLiteral("Fiscal ✓")},
      {FiscalBadgeState::pending, receipt, QStringLiteral("Fiscal queued")},
      {FiscalBadgeState::missing, std::nullopt, QStringLiteral("Not sent")},
      {FiscalBadgeState::refunded, receipt, QStringLiteral("123 · Fiscal refunded")},
      {FiscalBadgeState::refunded, std::nullopt, QStringLiteral("Fiscal refunded")},
      {FiscalBadgeState::partiallyRefunded, receipt, QStringLiteral("123 · Partially refunded")},
      {FiscalBadgeState::unknown, receipt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(fiscalLineText(l10n, c.state, c.receipt), c.text);
  }
}

}  // namespace
}  // namespace cashier
