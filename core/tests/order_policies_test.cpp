/*
 * Checks the rules that decide what may happen to an order: whether a frozen order accepts a
 * patch, whether payment leaves it open, whether a paid order can be edited, and whether a draft
 * can be dropped. The rules on mode, type, source and status are checked over combinations from
 * the arrays kTypes, kSources and kModes. Expected values there come from a table or from a
 * condition written out in the test. The other rules use tables of single cases built from line()
 * and core::copyWith.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/utils/order_policies.h"

namespace {

using core::OrderItem;
using core::OrderSource;
using core::OrderStatus;
using core::OrderType;
using core::ServiceMode;

// The total follows from the quantity, so two pieces cost 20000. productId and productName are
// built from i.id because `id` has been moved from by then.
OrderItem line(std::string id, int64_t quantity = 1) {
  OrderItem i;
  i.id = std::move(id);
  i.productId = "p-" + i.id;
  i.productName = "Product " + i.id;
  i.unitPrice = 10000;
  i.quantity = quantity;
  i.totalPrice = 10000.0 * static_cast<double>(quantity);
  return i;
}

// Returns an edited copy and leaves `item` as it is, so the same base lines can serve in several
// cases.
template <class Edit>
OrderItem changed(const OrderItem& item, Edit edit) {
  return core::copyWith(item, edit);
}

TEST(FrozenPatchKeepsItems, OnlyKitchenFireProgressMayChange) {
  const OrderItem a = line("a");
  const OrderItem b = line("b", 2);
  const OrderItem bFired = changed(b, [](OrderItem& c) { c.firedQuantity = 2; });
  const OrderItem aWeighed = changed(a, [](OrderItem& c) { c.firedWeight = 0.4; });
  // Same id as `a` but another note, for the two cases with duplicate ids.
  const OrderItem a2 = changed(a, [](OrderItem& c) { c.note = "second copy"; });
  struct Case {
    const char* name;
    core::List<OrderItem> current, incoming;
    bool keeps;
  };
  // Lines are matched by id and not by position, and only firedQuantity and firedWeight may
  // differ. With two current lines of one id the later one is the line compared against. So {a2,
  // a2} is kept, while the `a` in {a, a2} meets a2, differs in its note and fails.
  const Case cases[] = {
      {"BothEmpty", {}, {}, true},
      {"SameLines", {a, b}, {a, b}, true},
      {"ReorderedWithFireProgress", {a, b}, {bFired, aWeighed}, true},
      {"QuantityChanged", {a}, {changed(a, [](OrderItem& c) { c.quantity = 2; })}, false},
      {"KitchenStatusChanged",
       {a},
       {changed(a, [](OrderItem& c) { c.itemStatus = "READY"; })},
       false},
      {"ReadyQuantityChanged", {a}, {changed(a, [](OrderItem& c) { c.readyQuantity = 1; })}, false},
      {"WeightChanged", {a}, {changed(a, [](OrderItem& c) { c.weight = 0.5; })}, false},
      {"ModifierAdded",
       {a},
       {changed(a,
                [](OrderItem& c) {
                  c.modifiers = {core::SelectedModifier{"g", "Size", "o", "L", 0}};
                })},
       false},
      {"LineRemoved", {a, b}, {a}, false},
      {"LineAdded", {a}, {a, b}, false},
      {"NewId", {a}, {line("c")}, false},
      {"DuplicateIdsIndexTheLaterLine", {a, a2}, {a2, a2}, true},
      {"DuplicateIdsDoNotMatchTheEarlierLine", {a, a2}, {a, a2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::frozenPatchKeepsItems(c.current, c.incoming), c.keeps);
  }
}

// The order matters: index t picks the column of kOwnChannelTable in the truth table below.
constexpr OrderType kTypes[] = {OrderType::dineIn, OrderType::takeaway, OrderType::delivery,
                                OrderType::kiosk};
constexpr OrderSource kSources[] = {OrderSource::own, OrderSource::uzumTezkor,
                                    OrderSource::telegram, OrderSource::yandexEats};
// The order matters here too, as index m picks the row of kOwnChannelTable.
constexpr ServiceMode kModes[] = {ServiceMode::restaurant, ServiceMode::fastfood,
                                  ServiceMode::bistro};

// Written out apart from the code under test, so that a change there in which sources count shows
// up as a failure here.
bool ownChannel(OrderSource s) {
  return s == OrderSource::own || s == OrderSource::telegram;
}

TEST(PaymentKeepsOrderOpen, TruthTableOverModeTypeAndSource) {
  // Rows: restaurant, fastfood, bistro; columns: dineIn, takeaway, delivery, kiosk.
  constexpr bool kOwnChannelTable[3][4] = {
      {false, true, false, true},
      {true, true, true, true},
      {false, false, false, false},
  };
  for (size_t m = 0; m < 3; ++m) {
    for (size_t t = 0; t < 4; ++t) {
      for (const OrderSource source : kSources) {
        SCOPED_TRACE(core::enumText(kModes[m]) + " " + core::enumText(kTypes[t]) + " " +
                     core::enumText(source));
        // The table holds for own channels alone. A takeaway order in a restaurant stays open
        // after payment when its source is own, but not when it is yandexEats.
        const bool expected = ownChannel(source) && kOwnChannelTable[m][t];
        EXPECT_EQ(core::paymentKeepsOrderOpen(kModes[m], kTypes[t], source), expected);
        // This rule takes no source, so the same result is expected again for each one. A
        // restaurant kiosk order is both kept open by payment and completed as a kept-open order.
        EXPECT_EQ(core::paymentCompletesKeptOpenOrder(kModes[m], kTypes[t]),
                  kModes[m] == ServiceMode::restaurant && kTypes[t] == OrderType::kiosk);
      }
    }
  }
}

TEST(SettledQueueOrder, NeedsPaymentAnOpenStatusAndAKeptOpenKind) {
  for (const ServiceMode mode : kModes) {
    for (const OrderType type : kTypes) {
      for (const OrderSource source : kSources) {
        // Covers the status values 0 to 6 by number. A status added after them would go untested
        // until this bound grows.
        for (int s = 0; s < 7; ++s) {
          const auto status = static_cast<OrderStatus>(s);
          for (const bool paid : {false, true}) {
            SCOPED_TRACE(core::enumText(mode) + " " + core::enumText(type) + " " +
                         core::enumText(source) + " " + core::enumText(status) +
                         (paid ? " paid" : " unpaid"));
            const bool open = status != OrderStatus::completed && status != OrderStatus::cancelled;
            // paymentKeepsOrderOpen may serve as part of the expectation because the truth table
            // above checks it separately.
            EXPECT_EQ(core::settledQueueOrder(paid, mode, type, source, status),
                      paid && open && core::paymentKeepsOrderOpen(mode, type, source));
          }
        }
      }
    }
  }
  EXPECT_TRUE(core::settledQueueOrder(true, ServiceMode::restaurant, OrderType::takeaway,
                                      OrderSource::own, OrderStatus::ready));
}

TEST(PaidOrderTypeEditable, OnlyOwnChannelTakeawayWithoutFiscalIntegration) {
  for (const bool fiscal : {false, true}) {
    for (const OrderType type : kTypes) {
      for (const OrderSource source : kSources) {
        SCOPED_TRACE(core::enumText(type) + " " + core::enumText(source) +
                     (fiscal ? " fiscal" : ""));
        const bool expected = !fiscal && type == OrderType::takeaway && ownChannel(source);
        EXPECT_EQ(core::paidOrderTypeEditable(fiscal, type, source), expected);
      }
    }
  }
}

TEST(PaidOrderEditAllowed, TheNewTotalMayNotFallBelowWhatWasPaid) {
  struct Case {
    bool fiscal;
    OrderType type;
    OrderSource source;
    double newTotal;
    bool allowed;
  };
  // The amount paid is 100 in each row. A shortfall of about 0.001 is let through: 99.999 passes
  // and 99.998 does not. As doubles, 100 - 99.999 comes out slightly above 0.001, so writing the
  // comparison another way can flip that row. The telegram row fails because of its total of 0,
  // since its source is an own channel.
  const Case cases[] = {
      {false, OrderType::takeaway, OrderSource::own, 100, true},
      {false, OrderType::takeaway, OrderSource::own, 99.9995, true},
      {false, OrderType::takeaway, OrderSource::own, 99.999, true},
      {false, OrderType::takeaway, OrderSource::own, 99.998, false},
      {false, OrderType::takeaway, OrderSource::own, 120, true},
      {false, OrderType::takeaway, OrderSource::telegram, 0, false},
      {false, OrderType::dineIn, OrderSource::own, 120, false},
      {false, OrderType::takeaway, OrderSource::yandexEats, 120, false},
      {true, OrderType::takeaway, OrderSource::own, 120, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(core::enumText(c.type) + " " + core::enumText(c.source) + " " +
                 std::to_string(c.newTotal));
    EXPECT_EQ(core::paidOrderEditAllowed(c.fiscal, c.type, c.source, c.newTotal, 100), c.allowed);
  }
}

TEST(IsAbandonableEmptyDraft, OnlyAnEmptyDraftWithNothingToPay) {
  core::Order draft;
  draft.id = "o1";
  draft.status = OrderStatus::draft;
  struct Case {
    const char* name;
    core::Order order;
    bool abandonable;
  };
  // A draft may be dropped when it has no lines and its total is not above zero, so -5 still
  // qualifies. NaN must not: `total <= 0` is false for it, whereas `!(total > 0)` would be true
  // and let the draft go.
  const Case cases[] = {
      {"EmptyDraft", draft, true},
      {"NegativeTotal", core::copyWith(draft, [](core::Order& o) { o.total = -5; }), true},
      {"ChargeOnly", core::copyWith(draft, [](core::Order& o) { o.total = 1; }), false},
      {"TotalNotANumber",
       core::copyWith(draft,
                      [](core::Order& o) { o.total = std::numeric_limits<double>::quiet_NaN(); }),
       false},
      {"HasLines", core::copyWith(draft, [](core::Order& o) { o.items = {line("a")}; }), false},
      {"Confirmed",
       core::copyWith(draft, [](core::Order& o) { o.status = OrderStatus::confirmed; }), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::isAbandonableEmptyDraft(c.order), c.abandonable);
  }
}

TEST(WeIssueFiscalReceipt, OwnChannelsOnly) {
  for (const OrderSource source : kSources) {
    SCOPED_TRACE(core::enumText(source));
    EXPECT_EQ(core::weIssueFiscalReceipt(source), ownChannel(source));
  }
}

}  // namespace
