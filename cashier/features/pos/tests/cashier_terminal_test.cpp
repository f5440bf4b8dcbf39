// The terminal's money figures as the lines stand, the currency text and a
// table's room fee.
#include <gtest/gtest.h>

#include <QLabel>
#include <optional>

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/cashier_terminal_parts.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

using core::OrderType;
using core::UserRole;
using terminal_parts::orderOf;

// The no-break space that groups the digits of an amount. A plain space looks the same in a
// failure message but does not compare equal.
const QString kNbsp = QString(QChar(0x00A0));

// --- Money ------------------------------------------------------------------

struct FiguresCase {
  const char* name;
  const char* settings;
  std::optional<core::Order> order;
  double subtotal;
  // The whole charge, takeaway part included; the next field is a share of it and must not be
  // added again.
  double serviceCharge;
  double takeawayServiceCharge;
  // The dine-in rate, not an effective one: it stays 10 with no order and when every line is
  // takeaway, and is 0 for an order of the takeaway type.
  double servicePercent;
  // Never below zero: 10000 plus a charge of 1000 less a discount of 50000 gives 0.
  double total;
  // Reported beside the total, not inside it: a delivery of 30000 with a fee of 5000 still totals
  // 30000.
  double deliveryFee;
  std::optional<QString> warning;
};

class TerminalFigures : public TerminalTest, public ::testing::WithParamInterface<FiguresCase> {};

TEST_P(TerminalFigures, FollowTheLinesAsTheyStand) {
  const FiguresCase& c = GetParam();
  // The settings have to be in place before the rebuild that takes them up.
  setSettings(c.settings);
  rebuild();
  if (c.order) open(*c.order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  // One snapshot serves all the figures, so they are compared for the same state.
  const CurrentOrderState state = current();
  EXPECT_DOUBLE_EQ(t.parts().facts._subtotalOf(state), c.subtotal);
  EXPECT_DOUBLE_EQ(t.parts().facts._serviceChargeOf(state), c.serviceCharge);
  EXPECT_DOUBLE_EQ(t.parts().facts._takeawayServiceChargeOf(state), c.takeawayServiceCharge);
  EXPECT_DOUBLE_EQ(t.parts().facts._servicePercentOf(state), c.servicePercent);
  EXPECT_DOUBLE_EQ(t.parts().facts._totalOf(state), c.total);
  EXPECT_DOUBLE_EQ(t.parts().facts._deliveryFeeOf(state), c.deliveryFee);
  EXPECT_EQ(t.parts().facts._deliveryMinWarningOf(state), c.warning);
  // The two parts must cover every line exactly once, whatever the order type; a line counted in
  // neither or in both breaks this sum.
  EXPECT_DOUBLE_EQ(
      t.parts().facts._dineInSubtotalOf(state) + t.parts().facts._takeawaySubtotalOf(state),
      c.subtotal);
}

const char* const kService =
    R"({"serviceChargeEnabled": true, "serviceChargeRate": 10, "takeawayServiceChargeRate": 5})";

core::Order discounted(core::Order order, double discount) {
  order.discount = discount;
  return order;
}

// Sets the weight alone; the quantity stays as lineOf made it, so a minimum by weight can be told
// from one by pieces.
core::OrderItem weighed(core::OrderItem item, double kg) {
  item.weight = kg;
  return item;
}

// With 10 percent for dine-in and 5 for takeaway lines, 100000 and 20000 give 10000 + 1000 =
// 11000, hence 131000 in total. The takeaway type drops both charges. Delivery minimums are
// compared by amount (30000 against 50000), pieces (2 against 3) or kilograms (1 against 2.5). An
// empty delivery gets neither fee nor warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalFigures,
    ::testing::Values(
        FiguresCase{"NoOrderIsAllZero", kService, std::nullopt, 0, 0, 0, 10, 0, 0, std::nullopt},
        FiguresCase{"DineInChargesBothParts", kService,
                    orderOf({lineOf("a", 100000), lineOf("b", 20000, 1, std::nullopt, true)}),
                    120000, 11000, 1000, 10, 131000, 0, std::nullopt},
        FiguresCase{"TakeawayHasNoServiceCharge", kService,
                    orderOf({lineOf("a", 100000), lineOf("b", 20000, 1, std::nullopt, true)},
                            OrderType::takeaway),
                    120000, 0, 0, 0, 120000, 0, std::nullopt},
        FiguresCase{"AllTakeawayDineInKeepsTheTakeawayCharge", kService,
                    orderOf({lineOf("b", 20000, 2, std::nullopt, true)}), 40000, 2000, 2000, 10,
                    42000, 0, std::nullopt},
        FiguresCase{"DiscountAboveEverythingGivesZero", kService,
                    discounted(orderOf({lineOf("a", 10000)}), 50000), 10000, 1000, 0, 10, 0, 0,
                    std::nullopt},
        FiguresCase{"DeliveryBelowTheMinimumAmount",
                    R"({"deliveryFee": 5000, "minOrderAmount": 50000})",
                    orderOf({lineOf("a", 30000)}, OrderType::delivery), 30000, 0, 0, 0, 30000, 5000,
                    QStringLiteral("Minimum order: 50") + kNbsp + QStringLiteral("000 UZS")},
        FiguresCase{"DeliveryShortOfPieces", R"({"minOrderItems": 3})",
                    orderOf({lineOf("a", 30000, 2)}, OrderType::delivery), 60000, 0, 0, 0, 60000, 0,
                    QStringLiteral("Minimum order: 3 pcs")},
        FiguresCase{"DeliveryShortOfWeight",
                    R"({"minOrderItems": 2.5, "deliveryQuantityUnit": "WEIGHT"})",
                    orderOf({weighed(lineOf("a", 30000), 1.0)}, OrderType::delivery), 30000, 0, 0,
                    0, 30000, 0, QStringLiteral("Minimum order: 2.5 kg")},
        FiguresCase{"DeliveryWithoutLinesHasNoFeeNorWarning",
                    R"({"deliveryFee": 5000, "minOrderAmount": 50000})",
                    orderOf({}, OrderType::delivery), 0, 0, 0, 0, 0, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, TheCurrencyTextIsTheOneOfTheLinesWhateverTheBranchShows) {
  struct Case {
    double amount;
    bool shown;
    const char* text;
  };
  // Decimals appear only when there is a fraction: 2500.5 gets two digits, 1000 gets none. The
  // currency stays in the text even where shown is false.
  for (const Case& c : {Case{2500.5, true, "2\u00A0500.50 UZS"}, Case{1000, true, "1\u00A0000 UZS"},
                        Case{1234567, false, "1\u00A0234\u00A0567 UZS"}, Case{0, true, "0 UZS"}}) {
    SCOPED_TRACE(c.text);
    // A process-wide switch that outlives the test; the last case leaves it on.
    core::AppConstants::setShowCurrency(c.shown);
    EXPECT_EQ(TerminalOrderFacts::_formatCurrency(c.amount), QString::fromUtf8(c.text));
  }
}

TEST_F(TerminalTest, ATableWithoutRoomIdFindsItsRoomBySectionAndChargesItsFee) {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 7;
  // The section holds the room's id while roomId stays unset, so the room can be found through the
  // section alone.
  table.section = "r1";
  core::Room room;
  room.id = "r1";
  room.name = "Terrace";
  // No service settings are given in this test, so the 5 percent expected below comes from the
  // room: 5000 on 100000.
  room.serviceFeePercent = 5;
  tables = std::vector{table};
  rooms = std::vector{room};
  rebuild();
  core::Order order = orderOf({lineOf("a", 100000)});
  // The link to the table runs through the order; the inputs name no table.
  order.tableId = "t1";
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  ASSERT_TRUE(t.parts().facts._currentRoom());
  EXPECT_EQ(t.parts().facts._currentRoom()->id, "r1");
  EXPECT_DOUBLE_EQ(t.parts().facts._servicePercentOf(current()), 5);
  EXPECT_DOUBLE_EQ(t.parts().facts._serviceChargeOf(current()), 5000);
  EXPECT_EQ(t.parts().facts._placeBreadcrumb(), QStringLiteral("Terrace → Table 7"));
}

}  // namespace
}  // namespace cashier
