/*
 * Checks three sets of bill rules, each with a table of cases and no server or window: whether a
 * failed precheck freeze may be tried again, how bill labels are read and numbered, and what
 * becomes of a table when one of its bills ends. The orders are samples in which only the fields a
 * rule depends on are set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/bill_labels.h"
#include "cashier/features/pos/domain/precheck_freeze_retry.h"
#include "cashier/features/pos/domain/table_release_decision.h"
#include "cashier/features/pos/tests/orders_fixture.h"

namespace cashier {
namespace {

// A retry needs all three at once: a version above the 4 the precheck knew, an order that is still
// draft or confirmed, and a server total less than a cent from 100.00.
TEST(PrecheckFreezeRetry, OnlyANewerOpenOrderAtThePrecheckTotal) {
  struct Case {
    const char* name;
    core::OrderStatus status;
    int64_t currentVersion;
    double serverTotal;
    bool retry;
  };
  // Every ordered comparison with NaN is false, so a rule that only refused differences of a cent
  // or more would let it through. This row pins the refusal.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // As doubles, 100.01 - 100.00 and 100.00 - 99.99 both come out slightly above 0.01, so the rows
  // a cent apart are refused on either side, while 100.004 passes.
  const std::vector<Case> cases = {
      {"a tenth of a cent apart", core::OrderStatus::confirmed, 5, 100.004, true},
      {"the same total", core::OrderStatus::draft, 5, 100.00, true},
      {"two cents apart", core::OrderStatus::confirmed, 5, 100.02, false},
      {"exactly a cent apart", core::OrderStatus::confirmed, 5, 100.01, false},
      {"a cent below", core::OrderStatus::confirmed, 5, 99.99, false},
      {"no number", core::OrderStatus::confirmed, 5, nan, false},
      {"the version did not move", core::OrderStatus::confirmed, 4, 100.00, false},
      {"frozen already", core::OrderStatus::paymentWaiting, 5, 100.00, false},
      {"completed", core::OrderStatus::completed, 5, 100.00, false},
      {"cancelled", core::OrderStatus::cancelled, 5, 100.00, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order server = sampleOrder("o1", c.status);
    server.total = c.serverTotal;
    EXPECT_EQ(mayRetryPrecheckFreeze(4, server, c.currentVersion, 100.00), c.retry);
  }
}

TEST(BillLabels, OnlyTheWordASpaceAndANumberWithoutALeadingZero) {
  struct Case {
    std::optional<std::string> label;
    std::optional<int64_t> number;
  };
  // An accepted label is exactly what its number prints as: "Hisob 0" is read, "Hisob 00" and
  // "Hisob +2" are not. One past the largest int64_t gives no number instead of wrapping round.
  const std::vector<Case> cases = {
      {"Hisob 1", 1},
      {"Hisob 12", 12},
      {"Hisob 0", 0},
      {"Hisob 9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"Hisob 01", std::nullopt},
      {"Hisob 00", std::nullopt},
      {"hisob 2", std::nullopt},
      {"Hisob 2 ", std::nullopt},
      {" Hisob 2", std::nullopt},
      {"Hisob  2", std::nullopt},
      {"Hisob -2", std::nullopt},
      {"Hisob +2", std::nullopt},
      {"Hisob 2a", std::nullopt},
      {"Hisob ", std::nullopt},
      {"Hisob", std::nullopt},
      {"Hisob 9223372036854775808", std::nullopt},
      {"Hisob " + std::string(23, '9'), std::nullopt},
      {"Oyna", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label.value_or("(none)"));
    EXPECT_EQ(billNumberOf(c.label), c.number);
  }
}

TEST(BillLabels, TheNextLabelPassesTheHighestNumberAndTheCount) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> labels;
    std::string next;
  };
  // The next number is the larger of the highest number read and the count of bills, plus one.
  // Bills 1 and 3 give max(3, 2) + 1 = 4; "Hisob 1" beside "Terrasa" gives max(1, 2) + 1 = 3. In
  // the last row the result is past int64_t, so the sum must not be made in that type.
  const std::vector<Case> cases = {
      {"no bills", {}, "Hisob 1"},
      {"bills 1 and 3", {"Hisob 1", "Hisob 3"}, "Hisob 4"},
      {"bill 1 beside another label", {"Hisob 1", "Terrasa"}, "Hisob 3"},
      {"unlabelled bills", {std::nullopt, std::nullopt}, "Hisob 3"},
      {"bill 0 alone", {"Hisob 0"}, "Hisob 2"},
      {"a leading zero counts as another label", {"Hisob 07"}, "Hisob 2"},
      {"a number past 64 bits counts as another label",
       {"Hisob " + std::string(23, '9'), "Hisob 2"},
       "Hisob 3"},
      {"the highest 64-bit number", {"Hisob 9223372036854775807"}, "Hisob 9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<core::Order> bills;
    for (const auto& label : c.labels) {
      bills.push_back(sampleOrder("o" + std::to_string(bills.size())));
      bills.back().label = label;
    }
    EXPECT_EQ(nextBillLabel(bills), c.next);
  }
}

TEST(TableRelease, TheNewestOtherBillKeepsTheTable) {
  struct Case {
    const char* name;
    std::vector<std::string> bills;  // newest first
    TableReleaseAction action;
  };
  // The order that ends is "o1" in each row, and it may still be among the bills or already gone.
  // The first other id keeps the table; with none left the table is free.
  const std::vector<Case> cases = {
      {"the last bill", {"o1"}, TableReleaseFree{}},
      {"no bills left", {}, TableReleaseFree{}},
      {"one of two", {"o1", "o2"}, TableReleaseKeepOccupied{"o2"}},
      {"the older of two", {"o2", "o1"}, TableReleaseKeepOccupied{"o2"}},
      {"the middle of three", {"o3", "o1", "o2"}, TableReleaseKeepOccupied{"o3"}},
      {"an order not among them", {"o2", "o3"}, TableReleaseKeepOccupied{"o2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<core::Order> bills;
    // The rule relies on the caller's order, newest first, so the ids go in as listed.
    for (const auto& id : c.bills) bills.push_back(sampleOrder(id));
    EXPECT_EQ(decideTableRelease(bills, "o1"), c.action);
  }
}

}  // namespace
}  // namespace cashier
