/*
 * Checks how a published order list becomes the three queue boards and their counts, and the two
 * plain functions that give a ticket's urgency and its item count. The provider tests replace the
 * source of open orders with a stream they feed themselves, then read the boards and counts back
 * from the container. `publish` adds a list and flushes, so the reads after it see the new list.
 * The urgency and item tests need no container and call their functions directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/queue_board_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/queue/domain/queue_urgency.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::QueueKind;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr QueueKind kKinds[] = {QueueKind::takeaway, QueueKind::dineIn, QueueKind::delivery};

// `minute` sets the creation time to that minute after 08:00 UTC, which is what decides the order
// inside a column: an order at minute 2 comes before one at minute 5.
core::Order order(const std::string& id, OrderType type, OrderStatus status, int minute = 0) {
  core::Order o = sampleOrder(id, status, core::DateTime::utc(2025, 3, 5, 8, minute, 0));
  o.orderType = type;
  return o;
}

// Each column's ids, "|" between columns: "k1 t1|t2|".
std::string shown(const core::QueueBoard& board) {
  // An empty column adds nothing between its separators, so a board with just two ready orders
  // reads "||d4 d3". The space goes between ids only, not at the start of a column.
  std::string text;
  for (const auto* column : {&board.newOrders, &board.preparing, &board.ready}) {
    if (column != &board.newOrders) text += "|";
    for (const auto& o : *column) text += (text.empty() || text.back() == '|' ? "" : " ") + o.id;
  }
  return text;
}

class QueueBoardProvidersTest : public ::testing::Test {
 protected:
  // The counts are read once before any orders exist, so later tests check that a computed count
  // changes, not just that a first read is right.
  QueueBoardProvidersTest()
      : container({activeOrdersProvider.overrideWith([this](Ref&) { return active.stream(); })}) {
    for (const auto kind : kKinds) (void)container.read(queueCountProvider(kind));
    (void)container.read(activeQueueCountProvider);
  }
  void publish(std::vector<core::Order> orders) {
    active.add(core::List<core::Order>(std::move(orders)));
    container.flush();
  }

  // Declared before the container, so it is built first and destroyed last; the override reaches
  // it through `this`.
  StreamController<core::List<core::Order>> active;
  ProviderContainer container;
};

TEST_F(QueueBoardProvidersTest, BeforeTheFirstOrdersEveryBoardIsTheSharedEmptyOneAndCountsNothing) {
  for (const auto kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const core::QueueBoard board = container.read(queueBoardProvider(kind));
    EXPECT_EQ(board.totalCount(), 0);
    EXPECT_EQ(container.read(queueCountProvider(kind)), 0);
  }
  EXPECT_EQ(container.read(activeQueueCountProvider), 0);
  // An error before any value leaves the boards empty too.
  active.addError(std::make_exception_ptr(std::runtime_error("db gone")));
  container.flush();
  EXPECT_EQ(container.read(activeQueueCountProvider), 0);
}

// Kiosk orders share the takeaway board. Draft, payment-waiting, completed and cancelled orders
// appear on no board and add to no count.
TEST_F(QueueBoardProvidersTest, OrdersLandOnTheirKindsBoardByStatusOldestFirstAndCountOnce) {
  publish({
      order("k1", OrderType::kiosk, OrderStatus::confirmed, 5),
      order("t1", OrderType::takeaway, OrderStatus::confirmed, 2),
      order("t2", OrderType::takeaway, OrderStatus::preparing),
      order("d1", OrderType::dineIn, OrderStatus::draft),
      order("d2", OrderType::dineIn, OrderStatus::paymentWaiting),
      order("d3", OrderType::dineIn, OrderStatus::ready, 9),
      order("d4", OrderType::dineIn, OrderStatus::ready, 1),
      order("v1", OrderType::delivery, OrderStatus::completed),
      order("v2", OrderType::delivery, OrderStatus::cancelled),
      order("v3", OrderType::delivery, OrderStatus::preparing),
  });
  // For takeaway, t1 (08:02) comes before k1 (08:05) although it was published later, and t2 is
  // being prepared: three in all. With two for dine-in and one for delivery, the active count is
  // 6.
  const struct {
    QueueKind kind;
    std::string board;
    int64_t count;
  } cases[] = {
      {QueueKind::takeaway, "t1 k1|t2|", 3},
      {QueueKind::dineIn, "||d4 d3", 2},
      {QueueKind::delivery, "|v3|", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(shown(container.read(queueBoardProvider(c.kind))), c.board);
    EXPECT_EQ(container.read(queueCountProvider(c.kind)), c.count);
  }
  EXPECT_EQ(container.read(activeQueueCountProvider), 6);

  // The counts follow the next list.
  publish({order("k1", OrderType::kiosk, OrderStatus::completed)});
  EXPECT_EQ(container.read(queueCountProvider(QueueKind::takeaway)), 0);
  EXPECT_EQ(container.read(activeQueueCountProvider), 0);
}

// A limit is reached at its exact value: with 15 and 8, 8:00 is already warn and 15:00 already
// late. With late 10 and warn 20, warn can't appear, as 15 minutes is late before warn is looked
// at and 9 minutes reaches neither. A negative wait stays normal even when both limits are 0.
TEST(QueueUrgencyTest, LateIsTestedFirstAndBothLimitsCountFromTheirExactValue) {
  using std::chrono::microseconds;
  const struct {
    const char* name;
    microseconds elapsed;
    int late, warn;
    QueueUrgency urgency;
  } cases[] = {
      {"7:59", minutes(7) + seconds(59), 15, 8, QueueUrgency::normal},
      {"a microsecond short of warn", minutes(8) - microseconds(1), 15, 8, QueueUrgency::normal},
      {"8:00", minutes(8), 15, 8, QueueUrgency::warn},
      {"14:59", minutes(14) + seconds(59), 15, 8, QueueUrgency::warn},
      {"15:00", minutes(15), 15, 8, QueueUrgency::late},
      {"warn above late, 15 min", minutes(15), 10, 20, QueueUrgency::late},
      {"warn above late, 9 min", minutes(9), 10, 20, QueueUrgency::normal},
      {"from the future", -minutes(3), 15, 8, QueueUrgency::normal},
      {"from the future, limits stored as 0", -seconds(1), 0, 0, QueueUrgency::normal},
      {"limits stored as 0", microseconds(0), 0, 0, QueueUrgency::late},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(queueUrgencyOf(c.elapsed, minutes(c.late), minutes(c.warn)), c.urgency);
  }
}

// The weighed line counts by its quantity of 3, not its weight of 0.35, so the sum is 2 + 1 + 3 =
// 6.
TEST(QueueItemCountTest, AddsTheQuantitiesOfEveryLineWeighedOnesByTheirQuantity) {
  core::Order o = sampleOrder("o1");
  EXPECT_EQ(queueItemCountOf(o), 0);
  core::OrderItem weighed = sampleLine("l3", 3);
  weighed.isWeighted = true;
  weighed.weight = 0.35;
  o.items = {sampleLine("l1", 2), sampleLine("l2", 1), weighed};
  EXPECT_EQ(queueItemCountOf(o), 6);
}

}  // namespace
}  // namespace cashier
