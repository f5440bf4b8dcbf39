#pragma once

#include <cstdint>
#include <string>

#include "core/models/order.h"

namespace core {

/// Which orders a queue board shows: `takeaway` shows takeaway and kiosk orders.
enum class QueueKind { takeaway, dineIn, delivery };

/// The board's columns, fed by the order statuses confirmed, preparing and ready.
enum class QueueColumn { newOrders, preparing, ready };

/// The orders of one queue board by column, each column oldest first.
struct QueueBoard {
  List<Order> newOrders;
  List<Order> preparing;
  List<Order> ready;

  [[nodiscard]] const List<Order>& column(QueueColumn c) const;
  [[nodiscard]] int64_t totalCount() const;
};

/// Sorts the orders of `kind` that are confirmed, preparing or ready into the
/// board's columns; every other order is left off the board.
QueueBoard buildQueueBoard(const List<Order>& orders, QueueKind kind);

/// The short ticket a guest waits by: the digits after the last "-" of the
/// order number (leading zeros kept), else the whole trimmed order number, else
/// the first four characters of the id without dashes, upper-cased.
std::string queueTicketOf(const Order& order);

}  // namespace core
