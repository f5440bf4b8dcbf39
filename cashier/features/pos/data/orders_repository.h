#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/core/outbox/outbox_entry.h"
#include "cashier/core/providers/stream.h"
#include "cashier/features/pos/data/order_lock_info.h"
#include "cashier/features/pos/data/order_status_event.h"
#include "cashier/features/pos/domain/aggregator_info.h"
#include "cashier/features/pos/domain/versioned_order.h"
#include "core/models/order.h"
#include "core/models/order_return.h"
#include "core/ws/ws_message.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

class ApiClient;

/// An order with its version, status history and returns.
struct OrderDetails {
  core::Order order;
  int64_t version = 0;
  std::vector<OrderStatusEvent> statusEvents;
  std::vector<core::OrderReturn> returns;
};

/// What `createOrder` sends besides the type; each key only when given.
struct NewOrder {
  core::OrderType orderType = core::OrderType::dineIn;
  std::optional<std::string> tableId = std::nullopt;
  std::optional<std::string> customerName = std::nullopt;
  std::optional<std::string> customerPhone = std::nullopt;
  std::optional<int64_t> guestCount = std::nullopt;
  std::optional<std::string> reservationId = std::nullopt;
  std::optional<std::string> employeeId = std::nullopt;
  std::optional<std::string> waiterId = std::nullopt;
  std::optional<std::string> cashierSessionId = std::nullopt;
  std::optional<std::string> label = std::nullopt;
};

/// The whole line list of an order with the amounts computed for it.
struct ItemsPatch {
  core::List<core::OrderItem> items = {};
  std::optional<std::string> employeeId = std::nullopt;
  std::optional<std::string> authorizedByEmployeeId = std::nullopt;
  double subtotal = 0;
  double discount = 0;
  double total = 0;
  double serviceCharge = 0;
  double roomCharge = 0;
  int64_t roomTimeMinutes = 0;
  double deliveryFee = 0;
  std::optional<double> discountPercent = std::nullopt;
  std::optional<std::string> cancellationReason = std::nullopt;  // sent only when not empty
};

/// The customer of an order; no `customerId` detaches it.
struct CustomerPatch {
  std::optional<std::string> customerId = std::nullopt;
  std::optional<std::string> customerName = std::nullopt;
  std::optional<std::string> customerPhone = std::nullopt;
  std::optional<std::string> customerAddress = std::nullopt;
  std::optional<std::string> employeeId = std::nullopt;
};

/// The table of an order, with the charges that moving it changes.
struct TablePatch {
  std::optional<std::string> tableId = std::nullopt;
  std::optional<std::string> employeeId = std::nullopt;
  std::optional<double> serviceCharge = std::nullopt;
  std::optional<double> roomCharge = std::nullopt;
  std::optional<double> total = std::nullopt;
};

struct ReturnLine {
  std::string orderItemId = {};
  int64_t quantity = 0;
  std::optional<double> weight = std::nullopt;
};

/// A return the till records on an order; its id is made by the caller.
struct NewReturn {
  std::string orderId = {};
  std::string returnId = {};
  std::string reason = {};  // sent only when not empty
  std::string returnedBy = {};
  bool restock = false;
  std::optional<std::string> cashierSessionId = std::nullopt;
  double cashRefund = 0;
  double cardRefund = 0;
  std::vector<ReturnLine> lines = {};
};

namespace detail {
struct OrdersRepositoryDeps;
}

/// The till's client of the server's orders resource. Every order the server
/// answers to a create, a change, a fire or a single read is written into the
/// local orders table before the call returns. A change of the PATCH family
/// that fails for lack of network is handed to the outbox to be replayed,
/// and its caller still sees the NetworkFailure.
///
/// No call throws: each answers a Result. Calls may overlap; the repository
/// keeps no state between them, and calls in flight finish when it is dropped.
class OrdersRepository {
 public:
  using Enqueue = OutboxEnqueue;
  using Orders = core::List<core::Order>;
  using AggregatorInfos = std::map<std::string, AggregatorInfo>;

  /// "Now" comes from the database's clock.
  OrdersRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<local_db::AppDatabase> db,
                   Enqueue enqueue);
  ~OrdersRepository();
  OrdersRepository(const OrdersRepository&) = delete;
  OrdersRepository& operator=(const OrdersRepository&) = delete;

  // --- Creating and the versioned changes ---

  /// A missing "version" in the answer counts as 1.
  QCoro::Task<Result<VersionedOrder>> createOrder(
      NewOrder order, std::optional<std::string> idempotencyKey = std::nullopt);
  /// The PATCH family: `version` goes out as If-Match; an answer without
  /// "version" counts as `version` + 1.
  QCoro::Task<Result<VersionedOrder>> patchItems(
      std::string orderId, int64_t version, ItemsPatch patch,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<VersionedOrder>> patchNotes(
      std::string orderId, int64_t version, std::optional<std::string> notes,
      std::optional<std::string> employeeId = std::nullopt,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<VersionedOrder>> patchCustomer(
      std::string orderId, int64_t version, CustomerPatch patch,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<VersionedOrder>> patchWaiter(
      std::string orderId, int64_t version, std::optional<std::string> waiterId,
      std::optional<std::string> employeeId = std::nullopt,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<VersionedOrder>> patchTable(
      std::string orderId, int64_t version, TablePatch patch,
      std::optional<std::string> idempotencyKey = std::nullopt);
  /// Never kept for a replay: a guest count sent late would undo a newer one.
  QCoro::Task<Result<VersionedOrder>> patchGuests(
      std::string orderId, int64_t version, int64_t guestCount,
      std::optional<std::string> employeeId = std::nullopt,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<VersionedOrder>> patchStatus(
      std::string orderId, int64_t version, core::OrderStatus status,
      std::optional<std::string> employeeId = std::nullopt,
      std::optional<std::string> cashierSessionId = std::nullopt,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<VersionedOrder>> updateLabel(std::string orderId, int64_t version,
                                                  std::optional<std::string> label,
                                                  std::optional<std::string> employeeId);

  // --- The kitchen and the edit lock (online only) ---

  /// The answer carries no version of the request's, so a missing one is 0.
  QCoro::Task<Result<VersionedOrder>> fireItems(
      std::string orderId, std::optional<std::string> employeeId = std::nullopt,
      std::optional<std::string> idempotencyKey = std::nullopt);
  QCoro::Task<Result<OrderLockInfo>> acquireLock(
      std::string orderId, std::optional<std::string> employeeId = std::nullopt,
      bool force = false);
  QCoro::Task<Result<OrderLockInfo>> heartbeatLock(std::string orderId);
  QCoro::Task<Result<Unit>> releaseLock(std::string orderId);

  // --- Reading (online only) ---

  QCoro::Task<Result<OrderDetails>> fetchDetails(std::string orderId);
  QCoro::Task<Result<core::Order>> fetchOne(std::string orderId);
  QCoro::Task<Result<VersionedOrder>> fetchOneWithVersion(std::string orderId);
  /// The newest open order of the table, or none; nothing is stored.
  QCoro::Task<Result<std::optional<core::Order>>> findActiveByTable(std::string tableId);
  /// Closed orders of `status`, or completed and cancelled ones, newest
  /// first; nothing is stored.
  QCoro::Task<Result<std::vector<core::Order>>> fetchHistory(
      std::optional<core::OrderStatus> status = std::nullopt);
  /// Every active order on the server, read page by page. Throws when the read
  /// fails or stops short, since its one caller reconciles the table with it.
  QCoro::Task<std::vector<core::Order>> _fetchActive();
  /// The delivery platforms' details, by order id.
  QCoro::Task<Result<AggregatorInfos>> fetchAggregatorInfo();

  // --- Returns (online only) ---

  QCoro::Task<Result<core::OrderReturnResult>> createReturn(
      NewReturn request, std::optional<std::string> idempotencyKey = std::nullopt);

  // --- Keeping the local table in step ---

  /// The local active orders, newest first, now and after every change; each
  /// call also starts one reconciliation of the table with the server's
  /// active orders, without waiting for it.
  Stream<Orders> watchActive();
  /// The reconciliation itself: the server's active orders written in one
  /// batch, then the local active orders it no longer lists and that were
  /// last changed over 120 s ago marked deleted. Logs a failure and leaves
  /// the table as it was; never throws.
  QCoro::Task<> _refreshAndReconcileActive();
  /// Applies one "order." message of the WebSocket to the local table.
  /// Never throws: what cannot be applied is logged and leaves the row alone.
  QCoro::Task<> applyOrderEvent(std::string type, core::WsPayload payload);

 private:
  using Deps = detail::OrdersRepositoryDeps;
  std::shared_ptr<const Deps> m_deps;
};

}  // namespace cashier
