/*
 * Checks the badge and receipt number that a snapshot gives for an order. One table of entries is
 * crossed with order sources and creation times around the linkable moment, and the same orders
 * are then asked of an empty snapshot and of one without that moment.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"

namespace cashier {
namespace {

using core::DateTime;
using core::OrderSource;

core::Order orderOf(std::string id, OrderSource source, DateTime createdAt) {
  core::Order order;
  order.id = std::move(id);
  order.source = source;
  order.createdAt = createdAt;
  return order;
}

TEST(FiscalOrdersSnapshot, BadgeFollowsTheStatusTheRefundAndTheLinkableTime) {
  const DateTime since = DateTime::utc(2025, 3, 1, 12);
  FiscalOrdersSnapshot snapshot;
  snapshot.linkableSince = since;
  // Each entry is positional: status, receipt number, sale amount, refunded amount. With a margin
  // of 100 the limit for a sale of 100000 is 99900, so "part" at 99899 falls one below it and "at
  // margin" sits right on it.
  snapshot.statuses = {
      {"sold", {"SUCCESS", "41", 100000, std::nullopt}},
      {"zero refund", {"SUCCESS", "42", 100000, 0}},
      {"part", {"SUCCESS", "43", 100000, 99899}},
      {"at margin", {"SUCCESS", "44", 100000, 99900}},
      {"all", {"SUCCESS", "45", 100000, 100000}},
      {"no sale sum", {"SUCCESS", std::nullopt, std::nullopt, 500}},
      {"pending", {"PENDING", std::nullopt, std::nullopt, std::nullopt}},
      {"failed", {"FAILED", std::nullopt, 100000, std::nullopt}},
      {"no status", {std::nullopt, "46", std::nullopt, std::nullopt}},
  };
  struct Case {
    std::string id;
    OrderSource source;
    DateTime createdAt;
    FiscalBadgeState expected;
  };
  // One second to either side of the linkable moment; the moment itself is tried too, and counts
  // as linkable.
  const DateTime after = since.add(std::chrono::seconds(1));
  const DateTime before = since.subtract(std::chrono::seconds(1));
  // The creation time matters only where no entry exists, so "sold" stays fiscalized even when
  // created before. The source outranks the entry: the last two "sold" rows are unknown although
  // their status is SUCCESS.
  const std::vector<Case> cases = {
      {"sold", OrderSource::own, after, FiscalBadgeState::fiscalized},
      {"sold", OrderSource::telegram, before, FiscalBadgeState::fiscalized},
      {"zero refund", OrderSource::own, after, FiscalBadgeState::fiscalized},
      {"part", OrderSource::own, after, FiscalBadgeState::partiallyRefunded},
      {"at margin", OrderSource::own, after, FiscalBadgeState::refunded},
      {"all", OrderSource::own, after, FiscalBadgeState::refunded},
      {"no sale sum", OrderSource::own, after, FiscalBadgeState::partiallyRefunded},
      {"pending", OrderSource::own, after, FiscalBadgeState::pending},
      {"failed", OrderSource::own, after, FiscalBadgeState::missing},
      {"no status", OrderSource::own, after, FiscalBadgeState::missing},
      {"sold", OrderSource::uzumTezkor, after, FiscalBadgeState::unknown},
      {"sold", OrderSource::yandexEats, after, FiscalBadgeState::unknown},
      {"absent", OrderSource::own, since, FiscalBadgeState::missing},
      {"absent", OrderSource::own, after, FiscalBadgeState::missing},
      {"absent", OrderSource::own, before, FiscalBadgeState::unknown},
      {"absent", OrderSource::yandexEats, after, FiscalBadgeState::unknown},
  };
  const FiscalOrdersSnapshot empty;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " from " + std::to_string(static_cast<int>(c.source)));
    const core::Order order = orderOf(c.id, c.source, c.createdAt);
    EXPECT_EQ(snapshot.badgeFor(order), c.expected);
    // With no entries and no linkable moment nothing can be called missing, so each of these
    // orders is unknown.
    EXPECT_EQ(empty.badgeFor(order), FiscalBadgeState::unknown);
    EXPECT_EQ(empty.receiptSeqFor(c.id), std::nullopt);
  }
  // Only the linkable moment is taken away: the same absent order was missing above and is now
  // unknown.
  FiscalOrdersSnapshot unlinked = snapshot;
  unlinked.linkableSince = std::nullopt;
  EXPECT_EQ(unlinked.badgeFor(orderOf("absent", OrderSource::own, after)),
            FiscalBadgeState::unknown);

  EXPECT_EQ(snapshot.receiptSeqFor("part"), "43");
  // "pending" has an entry without a number and "absent" has no entry; the caller gets none for
  // both.
  EXPECT_EQ(snapshot.receiptSeqFor("pending"), std::nullopt);
  EXPECT_EQ(snapshot.receiptSeqFor("absent"), std::nullopt);
}

}  // namespace
}  // namespace cashier
