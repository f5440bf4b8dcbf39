/*
 * Checks the rules that decide what the till does around payment: the footer's action, the save
 * before paying, the cash limit and presets, the split of a refund, and the reaction to another
 * device closing the bill. The rules are plain functions called with values, so no engine or
 * server is involved. The currency is the exception: it is set globally, and the tests that change
 * it set UZS again at their end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::ServiceMode;

TEST(OrderRules, FooterPhaseByStatusReadOnlyTypeAndServiceMode) {
  struct Case {
    bool readOnly;
    ServiceMode mode;
    OrderType type;
    OrderStatus status;
    TerminalFooterPhase phase;
  };
  // A bill waiting for payment gives unfreezeAndPay in both rows, read-only or not. Of the others
  // only the editable dine-in bill in restaurant mode gets saveAndBill; the rows that are
  // read-only, fast food or takeaway get saveAndPay.
  const std::vector<Case> cases = {
      {false, ServiceMode::fastfood, OrderType::delivery, OrderStatus::paymentWaiting,
       TerminalFooterPhase::unfreezeAndPay},
      {true, ServiceMode::restaurant, OrderType::dineIn, OrderStatus::paymentWaiting,
       TerminalFooterPhase::unfreezeAndPay},
      {true, ServiceMode::restaurant, OrderType::dineIn, OrderStatus::confirmed,
       TerminalFooterPhase::saveAndPay},
      {false, ServiceMode::restaurant, OrderType::dineIn, OrderStatus::draft,
       TerminalFooterPhase::saveAndBill},
      {false, ServiceMode::fastfood, OrderType::dineIn, OrderStatus::confirmed,
       TerminalFooterPhase::saveAndPay},
      {false, ServiceMode::restaurant, OrderType::takeaway, OrderStatus::confirmed,
       TerminalFooterPhase::saveAndPay},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(terminalFooterPhase(c.readOnly, c.mode, c.type, c.status), c.phase) << "case " << i;
  }
}

TEST(OrderRules, TheGateBeforePaymentSavesOnlyAChangedCartOfAnOrderNotTakenAway) {
  core::OrderItem line;
  line.id = "l1";
  line.productId = "p1";
  line.quantity = 1;
  const core::List<core::OrderItem> cart{line};
  // The signature is computed, not written out, so the test depends on no format; raising the
  // quantity from 1 to 2 is enough to make it differ.
  const std::string saved = cartSignatureOf(cart);
  core::OrderItem raised = line;
  raised.quantity = 2;
  struct Case {
    const char* name;
    OrderType type;
    core::List<core::OrderItem> lines;
    std::optional<std::string> saved;
    TerminalGate gate;
  };
  // Without a saved signature a cart with lines is saved automatically, while one that no longer
  // matches its signature asks first. An empty cart never saved goes straight on, and so does a
  // takeaway order even when it has changed.
  const std::vector<Case> cases = {
      {"never saved", OrderType::dineIn, cart, std::nullopt, TerminalGate::autoSave},
      {"changed since saved", OrderType::delivery, {raised}, saved, TerminalGate::confirmThenSave},
      {"unchanged", OrderType::dineIn, cart, saved, TerminalGate::proceed},
      {"empty and never saved", OrderType::dineIn, {}, std::nullopt, TerminalGate::proceed},
      {"takeaway", OrderType::takeaway, {raised}, saved, TerminalGate::proceed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminalGate(c.type, c.lines, c.saved), c.gate) << c.name;
  }
}

TEST(OrderRules, PresetsAndTheCashLimitHoldOnlyForMoneyInSum) {
  core::AppConstants::setCurrencyCode("UZS");
  EXPECT_EQ(quickCashPresets(), (std::vector<double>{50000, 100000, 200000}));
  EXPECT_EQ(weightedPricePresets(), (std::vector<double>{10000, 25000, 50000, 100000}));
  struct Case {
    bool integration;
    double tendered;
    double added;
    bool blocked;
  };
  // The sum of both amounts counts, and the limit itself is still allowed: 20,000,000 + 5,000,000
  // = 25,000,000 passes, and one more is blocked, whether it comes on top or in a single payment.
  // Without the integration the same sum goes through.
  const std::vector<Case> cases = {
      {true, 20'000'000, 5'000'000, false},
      {true, 25'000'000, 1, true},
      {true, 0, 25'000'001, true},
      {false, 25'000'000, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shouldBlockCashPayment(c.integration, c.tendered, c.added), c.blocked)
        << c.tendered << " + " << c.added;
  }

  core::AppConstants::setCurrencyCode("USD");
  EXPECT_TRUE(quickCashPresets().empty());
  EXPECT_TRUE(weightedPricePresets().empty());
  // The sum of 26,000,000 would be blocked in UZS, so it is the currency that lets it through.
  EXPECT_FALSE(shouldBlockCashPayment(true, 25'000'000, 1'000'000));
  // The code is global, so a later test in the same process would otherwise run in USD.
  core::AppConstants::setCurrencyCode("UZS");
}

TEST(OrderRules, ARefundFollowsTheShareOfCashInThePayments) {
  struct Case {
    const char* currency;
    double cashPaid;
    double refund;
    double totalPaid;
    RefundSplit split;
  };
  // Cash takes refund x cashPaid / totalPaid, rounded to the currency, and the card gets the rest,
  // so the two add up to the refund: 10000 x 50000 / 150000 gives 3333 in cash and 6667 by card.
  // USD keeps cents: 3.33 and 6.67.
  const std::vector<Case> cases = {
      {"UZS", 30, 100, 100, {.card = 70, .cash = 30}},
      {"UZS", 50000, 10000, 150000, {.card = 6667, .cash = 3333}},
      {"USD", 10, 10, 30, {.card = 6.67, .cash = 3.33}},
      {"UZS", 500, 100, 100, {.card = 0, .cash = 100}},
      {"UZS", 0, 100, 0, {.card = 0, .cash = 100}},
      {"UZS", 30, 0, 100, {}},
      {"UZS", 30, -5, 100, {}},
  };
  for (const auto& c : cases) {
    core::AppConstants::setCurrencyCode(c.currency);
    // When more cash than the total was paid, as in 500 of 100, the cash part stops at the refund
    // itself. A total of zero leaves no share to work out and also gives cash; a refund of zero or
    // less gives an empty split.
    const RefundSplit split = splitRefundByPayments(c.cashPaid, c.refund, c.totalPaid);
    EXPECT_NEAR(split.cash, c.split.cash, 1e-9) << c.cashPaid << "/" << c.refund;
    EXPECT_NEAR(split.card, c.split.card, 1e-9) << c.cashPaid << "/" << c.refund;
  }
  core::AppConstants::setCurrencyCode("UZS");
}

TEST(OrderRules, OnlyAnotherDevicesClosureOfTheOpenOrderCounts) {
  const auto event = [](nlohmann::ordered_json payload) {
    return core::makeWsPayload(std::move(payload));
  };
  const auto from = [&](const char* device, const char* status) {
    return event({{"orderId", "o1"}, {"deviceId", device}, {"toStatus", status}});
  };
  struct Case {
    const char* name;
    // Empty when no bill is open; an event then counts for nothing.
    std::string openOrder;
    core::WsPayload payload;
    const char* type;
    std::optional<OrderStatus> status;
  };
  // The status has to match exactly, so COMPLETED in capitals is no closure. An event without a
  // sender is taken as another device's, and a status sent as a number gives no result instead of
  // an error.
  const std::vector<Case> cases = {
      {"completed elsewhere", "o1", from("till-2", "completed"), "order.statusChanged",
       OrderStatus::completed},
      {"cancelled elsewhere", "o1", from("till-2", "cancelled"), "order.statusChanged",
       OrderStatus::cancelled},
      {"without a sender", "o1", event({{"orderId", "o1"}, {"toStatus", "completed"}}),
       "order.statusChanged", OrderStatus::completed},
      {"sent by this till", "o1", from("till-1", "completed"), "order.statusChanged", std::nullopt},
      {"in capitals", "o1", from("till-2", "COMPLETED"), "order.statusChanged", std::nullopt},
      {"not a closure", "o1", from("till-2", "ready"), "order.statusChanged", std::nullopt},
      {"another order", "o2", from("till-2", "completed"), "order.statusChanged", std::nullopt},
      {"no open order", "", from("till-2", "completed"), "order.statusChanged", std::nullopt},
      {"another event", "o1", from("till-2", "completed"), "order.updated", std::nullopt},
      {"a status that is no text", "o1",
       event({{"orderId", "o1"}, {"deviceId", "till-2"}, {"toStatus", 5}}), "order.statusChanged",
       std::nullopt},
      {"no payload", "o1", nullptr, "order.statusChanged", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(remoteTerminalClosure("till-1", c.openOrder, c.payload, c.type), c.status) << c.name;
  }
  EXPECT_EQ(
      remoteTerminalClosure(std::nullopt, "o1", from("till-1", "completed"), "order.statusChanged"),
      OrderStatus::completed)
      << "a till without a device id never recognises its own change";

  using core::OrderSource;
  using M = RemoteClosureMessage;
  // The source matters only for a cancelled order. A completed one gives closedElsewhere even when
  // it came through an aggregator, while a cancelled one gives cancelledByAggregator for the two
  // aggregator sources and cancelledElsewhere for own and telegram.
  EXPECT_EQ(remoteClosureMessage(OrderStatus::completed, OrderSource::yandexEats),
            M::closedElsewhere);
  EXPECT_EQ(remoteClosureMessage(OrderStatus::cancelled, OrderSource::own), M::cancelledElsewhere);
  EXPECT_EQ(remoteClosureMessage(OrderStatus::cancelled, OrderSource::telegram),
            M::cancelledElsewhere);
  EXPECT_EQ(remoteClosureMessage(OrderStatus::cancelled, OrderSource::uzumTezkor),
            M::cancelledByAggregator);
  EXPECT_EQ(remoteClosureMessage(OrderStatus::cancelled, OrderSource::yandexEats),
            M::cancelledByAggregator);
}

}  // namespace
}  // namespace cashier
