#pragma once

// The orders repository against the POS-server double, over a real database
// file and the real API client, on virtual time.

#include "cashier/features/pos/tests/pos_server_fixture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/errors/result.h"
#include "cashier/core/outbox/outbox_entry.h"
#include "core/models/order.h"
#include "core/ws/ws_message.h"

namespace local_db {
class OrdersDao;
}

namespace core {
struct OrderReturnResult;
}

namespace cashier {

class OrdersRepository;
struct OrderDetails;
struct OrderLockInfo;
struct VersionedOrder;

inline core::Order sampleOrder(const std::string& id,
                               core::OrderStatus status = core::OrderStatus::confirmed,
                               core::DateTime createdAt = core::DateTime::utc(2025, 3, 5, 8, 0,
                                                                              0)) {
  core::Order o;
  o.id = id;
  o.deviceId = "till-1";
  o.status = status;
  o.createdAt = createdAt;
  o.updatedAt = createdAt;
  o.total = 45000;
  return o;
}

inline core::OrderItem sampleLine(const std::string& id, int64_t quantity = 2) {
  core::OrderItem item;
  item.id = id;
  item.productId = "p-" + id;
  item.productName = "Osh";
  item.unitPrice = 30000;
  item.quantity = quantity;
  item.totalPrice = 30000.0 * static_cast<double>(quantity);
  return item;
}

/// The server's list of open orders, holding `orders`.
PosAnswer ordersListAnswer(const std::vector<core::Order>& orders);

/// The kitchen's pushes of an order's status and of a line's, as the server
/// sends them over the socket.
void pushStatusChanged(test_support::PosServerDouble& server, const std::string& orderId,
                       const std::string& toStatus);
void pushItemStatusChanged(test_support::PosServerDouble& server, const std::string& orderId,
                           const std::string& itemId, const std::string& itemStatus,
                           int64_t readyQuantity);
/// The server's page of active orders, with `total` when it gives one.
PosAnswer ordersPageAnswer(const std::vector<core::Order>& orders, std::optional<int> total);
/// `order` as JSON text.
std::string orderText(const core::Order& order);
/// `line` as the JSON text the client writes.
std::string lineText(const core::OrderItem& line);
/// The JSON object text `object` as a socket event's payload.
core::WsPayload wsPayloadOf(const std::string& object);
/// The push of the event `type` whose payload is `order`.
void pushWithOrder(test_support::PosServerDouble& server, const std::string& type,
                   const core::Order& order);

// "ok", or the text of the failure the call answered.
template <typename T>
QCoro::Task<std::string> outcome(QCoro::Task<Result<T>> call) {
  const Result<T> result = co_await std::move(call);
  co_return result ? std::string("ok") : result.failure().toString();
}

// What the repository's calls answer, made once in orders_fixture.cpp
// instead of in every suite that runs them.
#define CASHIER_ORDERS_FIXTURE_RESULTS(X) \
  X(Unit)                                 \
  X(VersionedOrder)                       \
  X(OrderLockInfo)                        \
  X(OrderDetails)                         \
  X(core::Order)                          \
  X(std::optional<core::Order>)           \
  X(std::vector<core::Order>)             \
  X(core::OrderReturnResult)
#define CASHIER_ORDERS_FIXTURE_EXTERN(T)                                    \
  extern template QCoro::Task<std::string> outcome(QCoro::Task<Result<T>>); \
  extern template Result<T> PosServerTest::finish(QCoro::Task<Result<T>>);
CASHIER_ORDERS_FIXTURE_RESULTS(CASHIER_ORDERS_FIXTURE_EXTERN)
#undef CASHIER_ORDERS_FIXTURE_EXTERN

class OrdersTest : public PosServerTest {
 protected:
  // Out of line, so that a suite which only reaches the repository through
  // the engine need not parse it nor the database's tables.
  OrdersTest();
  ~OrdersTest() override;

  void SetUp() override;

  local_db::OrdersDao& orders();
  std::optional<core::Order> stored(const std::string& id);
  // The ids of the rows marked deleted, in order, joined by commas.
  std::string deletedIds();

  std::shared_ptr<OrdersRepository> repo;
  std::vector<OutboxEntry> outbox;
};

}  // namespace cashier
