/*
 * Builds orders in memory and checks how buildQueueBoard sorts them into columns and how
 * queueTicketOf shortens an order's number or id. The board takes a list of orders and one queue
 * kind, filters by order type, places by status and orders each column by creation time. The tests
 * compare lists of ids, so both membership and sequence count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/queue_board.h"

namespace {

using core::DateTime;
using core::Order;
using core::OrderStatus;
using core::OrderType;
using core::QueueColumn;
using core::QueueKind;

// Orders built without a time share 10:00 local, so a test about sequence has to pass its own
// times.
Order order(std::string id, OrderType type, OrderStatus status, int hour = 10, int minute = 0) {
  Order o;
  o.id = std::move(id);
  o.deviceId = "d1";
  o.orderType = type;
  o.status = status;
  o.createdAt = DateTime::local(2025, 3, 5, hour, minute);
  o.updatedAt = o.createdAt;
  return o;
}

std::vector<std::string> ids(const core::List<Order>& orders) {
  std::vector<std::string> out;
  for (const auto& o : orders) out.push_back(o.id);
  return out;
}

TEST(QueueBoard, ShowsOnlyTheKindsOrderTypesInTheirStatusColumns) {
  // Kiosk orders belong to the takeaway queue. Draft, paymentWaiting, completed and cancelled
  // orders have no column, so of the seven takeaway and kiosk orders here the takeaway board shows
  // three, one in each column.
  const core::List<Order> orders{
      order("take-new", OrderType::takeaway, OrderStatus::confirmed),
      order("kiosk-prep", OrderType::kiosk, OrderStatus::preparing),
      order("dine-ready", OrderType::dineIn, OrderStatus::ready),
      order("deliv-new", OrderType::delivery, OrderStatus::confirmed),
      order("take-draft", OrderType::takeaway, OrderStatus::draft),
      order("take-waiting", OrderType::takeaway, OrderStatus::paymentWaiting),
      order("take-done", OrderType::takeaway, OrderStatus::completed),
      order("kiosk-cancelled", OrderType::kiosk, OrderStatus::cancelled),
      order("take-ready", OrderType::takeaway, OrderStatus::ready),
  };
  struct Case {
    QueueKind kind;
    std::vector<std::string> newOrders, preparing, ready;
  };
  const Case cases[] = {
      {QueueKind::takeaway, {"take-new"}, {"kiosk-prep"}, {"take-ready"}},
      {QueueKind::dineIn, {}, {}, {"dine-ready"}},
      {QueueKind::delivery, {"deliv-new"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const auto board = core::buildQueueBoard(orders, c.kind);
    EXPECT_EQ(ids(board.column(QueueColumn::newOrders)), c.newOrders);
    EXPECT_EQ(ids(board.column(QueueColumn::preparing)), c.preparing);
    EXPECT_EQ(ids(board.column(QueueColumn::ready)), c.ready);
    // The total counts the orders placed on this board, not those passed in: 3 for takeaway and 1
    // for each other kind, out of 9.
    EXPECT_EQ(board.totalCount(),
              static_cast<int64_t>(c.newOrders.size() + c.preparing.size() + c.ready.size()));
  }
}

TEST(QueueBoard, SortsEachColumnOldestFirstByInstant) {
  // This order is created before the other three but stands third in the input. In a zone five
  // hours behind UTC its clock reads 14:55, which would sort last by its digits, yet the instant
  // is still before 10:01 local.
  Order utcEarliest = order("utc-0955", OrderType::takeaway, OrderStatus::confirmed);
  // The same wall clock as UTC would sort wrongly if times were compared as texts.
  utcEarliest.createdAt = DateTime::local(2025, 3, 5, 9, 55).toUtc();
  const core::List<Order> orders{
      order("1005", OrderType::takeaway, OrderStatus::confirmed, 10, 5),
      order("1001", OrderType::kiosk, OrderStatus::confirmed, 10, 1),
      utcEarliest,
      order("1003", OrderType::takeaway, OrderStatus::confirmed, 10, 3),
  };
  const auto board = core::buildQueueBoard(orders, QueueKind::takeaway);
  EXPECT_EQ(ids(board.newOrders), (std::vector<std::string>{"utc-0955", "1001", "1003", "1005"}));
}

TEST(QueueBoard, EmptyInputGivesAnEmptyBoard) {
  const auto board = core::buildQueueBoard({}, QueueKind::dineIn);
  EXPECT_EQ(board.totalCount(), 0);
}

// name becomes part of the test's name, so it must be unique and use only letters and digits. An
// orderNumber of nullopt means the order has none.
struct TicketCase {
  const char* name;
  std::optional<std::string> orderNumber;
  const char* id;
  const char* ticket;
};

class QueueTicketOf : public testing::TestWithParam<TicketCase> {};

TEST_P(QueueTicketOf, DerivesTheShortTicket) {
  Order o = order(GetParam().id, OrderType::takeaway, OrderStatus::ready);
  o.orderNumber = GetParam().orderNumber;
  EXPECT_EQ(core::queueTicketOf(o), GetParam().ticket);
}

// The number is trimmed first, then the part after its last dash is used if it is not empty and
// has only ASCII digits; otherwise the whole trimmed number stands. A missing or blank number
// falls back to the id: dashes go, four characters stay and ASCII letters are raised, so
// "3f2a-9c1e-44" gives "3F2A" and "a-b-c-d-e" gives "ABCD".
INSTANTIATE_TEST_SUITE_P(
    Numbers, QueueTicketOf,
    testing::Values(TicketCase{"DigitsAfterLastDash", "T-0042", "x", "0042"},
                    TicketCase{"SeveralDashes", "2025-03-0007", "x", "0007"},
                    TicketCase{"NoDash", "A12", "x", "A12"},
                    TicketCase{"AllDigits", "15", "x", "15"},
                    TicketCase{"EmptyLastPart", "2025-", "x", "2025-"},
                    TicketCase{"LettersInLastPart", "T-12B", "x", "T-12B"},
                    TicketCase{"TrimmedFirst", "  T-7  ", "x", "7"},
                    TicketCase{"NonAsciiDigits", "T-\xD9\xA1\xD9\xA2", "x", "T-\xD9\xA1\xD9\xA2"},
                    TicketCase{"BlankNumberUsesId", "   ", "3f2a-9c1e-44", "3F2A"},
                    TicketCase{"NoNumberUsesId", std::nullopt, "3f2a-9c1e-44", "3F2A"},
                    TicketCase{"DashesInsideTheFirstFour", std::nullopt, "a-b-c-d-e", "ABCD"},
                    TicketCase{"ShortId", std::nullopt, "ab", "AB"},
                    // Four characters, not four bytes: a two-byte letter is kept whole.
                    TicketCase{"MultiByteId", std::nullopt, "\xC3\xA9t-e1f", "\xC3\xA9TE1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
