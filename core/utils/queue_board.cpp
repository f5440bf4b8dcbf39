/*
 * Sorts orders into the three columns of a queue board and derives the short ticket shown for an
 * order. buildQueueBoard filters by order type first, then picks a column from the status, and
 * finally sorts each column by creation time. Orders whose status has no column are left out, so
 * totalCount covers only what the board shows.
 */
#include "core/utils/queue_board.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/utils/text.h"

namespace core {
namespace {

bool kindShows(QueueKind kind, OrderType type) {
  switch (kind) {
    case QueueKind::takeaway:
      return type == OrderType::takeaway || type == OrderType::kiosk;
    case QueueKind::dineIn:
      return type == OrderType::dineIn;
    case QueueKind::delivery:
      return type == OrderType::delivery;
  }
  return false;
}

std::optional<QueueColumn> columnOf(OrderStatus status) {
  switch (status) {
    case OrderStatus::confirmed:
      return QueueColumn::newOrders;
    case OrderStatus::preparing:
      return QueueColumn::preparing;
    case OrderStatus::ready:
      return QueueColumn::ready;
    default:
      // Any other status, such as draft, completed or cancelled, keeps the order off the board.
      return std::nullopt;
  }
}

List<Order> oldestFirst(std::vector<Order> orders) {
  // std::sort is not stable, so orders created at the same instant may come out in either order.
  std::sort(orders.begin(), orders.end(),
            [](const Order& a, const Order& b) { return a.createdAt.isBefore(b.createdAt); });
  return List<Order>(std::move(orders));
}

bool isAsciiDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const List<Order>& QueueBoard::column(QueueColumn c) const {
  switch (c) {
    case QueueColumn::newOrders:
      return newOrders;
    case QueueColumn::preparing:
      return preparing;
    case QueueColumn::ready:
      break;
  }
  return ready;
}

int64_t QueueBoard::totalCount() const {
  return static_cast<int64_t>(newOrders.size() + preparing.size() + ready.size());
}

QueueBoard buildQueueBoard(const List<Order>& orders, QueueKind kind) {
  std::vector<Order> columns[3];
  for (const Order& order : orders) {
    if (!kindShows(kind, order.orderType)) continue;
    // The enum value is the array index, so QueueColumn must number its columns 0 to 2 in the
    // order used in the return below.
    if (const auto c = columnOf(order.status)) columns[static_cast<size_t>(*c)].push_back(order);
  }
  return QueueBoard{oldestFirst(std::move(columns[0])), oldestFirst(std::move(columns[1])),
                    oldestFirst(std::move(columns[2]))};
}

std::string queueTicketOf(const Order& order) {
  // `number` and `tail` are views into this string, so it has to stay a named local.
  const std::string raw = order.orderNumber.value_or(std::string());
  const std::string_view number = trimText(raw);
  if (!number.empty()) {
    const size_t dash = number.rfind('-');
    const std::string_view tail = dash == std::string_view::npos ? number : number.substr(dash + 1);
    // "A-0042" gives "0042". "A-12b" and "A-" keep the full number, because the part after the
    // last dash is not all digits or is empty.
    return std::string(isAsciiDigits(tail) ? tail : number);
  }
  std::string head;
  size_t pos = 0;
  int taken = 0;
  const std::string& id = order.id;
  // Without a number, the first four characters of the id other than dashes are used: "3f-a9c1"
  // gives "3FA9". Decoding whole code points avoids cutting a multi-byte character.
  while (pos < id.size() && taken < 4) {
    const size_t start = pos;
    const char32_t cp = decodeUtf8(id, pos);
    if (cp == U'-') continue;
    head.append(id, start, pos - start);
    ++taken;
  }
  return toUpperForMatch(head);
}

}  // namespace core
