// The bodies of the orders repository's writes. Their steps, and the readings
// of the answers, are in orders_repository.cpp.

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/data/orders_repository_steps.h"

namespace cashier {

namespace {

using Body = detail::OrderBody;
using detail::createdOrder;
using detail::firedOrder;
using detail::lockRequest;
using detail::patchOrder;
using detail::returnRequest;

template <typename T>
void putIfGiven(Body& body, const char* key, const std::optional<T>& value) {
  if (value) body[key] = *value;
}

template <typename T>
Body orNull(const std::optional<T>& value) {
  return value ? Body(*value) : Body(nullptr);
}

std::string utcNow(const detail::SharedOrdersDeps& deps) {
  return deps->now().toUtc().toIso8601();
}

}  // namespace

QCoro::Task<Result<VersionedOrder>> OrdersRepository::createOrder(
    NewOrder order, std::optional<std::string> idempotencyKey) {
  Body body;
  body["orderType"] = std::string(core::enumWire(order.orderType));
  const std::string now = utcNow(m_deps);
  body["createdAt"] = now;
  body["updatedAt"] = now;
  putIfGiven(body, "tableId", order.tableId);
  putIfGiven(body, "customerName", order.customerName);
  putIfGiven(body, "customerPhone", order.customerPhone);
  putIfGiven(body, "guestCount", order.guestCount);
  putIfGiven(body, "reservationId", order.reservationId);
  putIfGiven(body, "employeeId", order.employeeId);
  putIfGiven(body, "waiterId", order.waiterId);
  putIfGiven(body, "cashierSessionId", order.cashierSessionId);
  putIfGiven(body, "label", order.label);
  body["items"] = Body::array();
  return createdOrder(m_deps, std::move(body), std::move(idempotencyKey));
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchItems(
    std::string orderId, int64_t version, ItemsPatch patch,
    std::optional<std::string> idempotencyKey) {
  Body items = Body::array();
  for (const auto& item : patch.items) items.push_back(item.toJson());
  Body body;
  body["items"] = std::move(items);
  putIfGiven(body, "employeeId", patch.employeeId);
  putIfGiven(body, "authorizedByEmployeeId", patch.authorizedByEmployeeId);
  body["subtotal"] = patch.subtotal;
  body["tax"] = 0.0;
  body["discount"] = patch.discount;
  body["total"] = patch.total;
  body["serviceCharge"] = patch.serviceCharge;
  body["roomCharge"] = patch.roomCharge;
  body["roomTimeMinutes"] = patch.roomTimeMinutes;
  body["deliveryFee"] = patch.deliveryFee;
  putIfGiven(body, "discountPercent", patch.discountPercent);
  if (patch.cancellationReason && !patch.cancellationReason->empty()) {
    body["cancellationReason"] = *patch.cancellationReason;
  }
  return patchOrder(m_deps, std::move(orderId), "/items", std::move(body), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchNotes(
    std::string orderId, int64_t version, std::optional<std::string> notes,
    std::optional<std::string> employeeId, std::optional<std::string> idempotencyKey) {
  Body body;
  body["notes"] = orNull(notes);
  putIfGiven(body, "employeeId", employeeId);
  return patchOrder(m_deps, std::move(orderId), "/notes", std::move(body), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchCustomer(
    std::string orderId, int64_t version, CustomerPatch patch,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["customerId"] = orNull(patch.customerId);
  putIfGiven(body, "customerName", patch.customerName);
  putIfGiven(body, "customerPhone", patch.customerPhone);
  putIfGiven(body, "customerAddress", patch.customerAddress);
  putIfGiven(body, "employeeId", patch.employeeId);
  return patchOrder(m_deps, std::move(orderId), "/customer", std::move(body), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchWaiter(
    std::string orderId, int64_t version, std::optional<std::string> waiterId,
    std::optional<std::string> employeeId, std::optional<std::string> idempotencyKey) {
  Body body;
  body["waiterId"] = orNull(waiterId);
  putIfGiven(body, "employeeId", employeeId);
  return patchOrder(m_deps, std::move(orderId), "/waiter", std::move(body), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchTable(
    std::string orderId, int64_t version, TablePatch patch,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["tableId"] = orNull(patch.tableId);
  putIfGiven(body, "employeeId", patch.employeeId);
  putIfGiven(body, "serviceCharge", patch.serviceCharge);
  putIfGiven(body, "roomCharge", patch.roomCharge);
  putIfGiven(body, "total", patch.total);
  return patchOrder(m_deps, std::move(orderId), "/table", std::move(body), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchGuests(
    std::string orderId, int64_t version, int64_t guestCount, std::optional<std::string> employeeId,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["guestCount"] = guestCount;
  putIfGiven(body, "employeeId", employeeId);
  return patchOrder(m_deps, std::move(orderId), "/guests", std::move(body), version,
                    std::move(idempotencyKey), false);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchStatus(
    std::string orderId, int64_t version, core::OrderStatus status,
    std::optional<std::string> employeeId, std::optional<std::string> cashierSessionId,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["status"] = std::string(core::enumWire(status));
  body["occurredAt"] = utcNow(m_deps);
  putIfGiven(body, "employeeId", employeeId);
  putIfGiven(body, "cashierSessionId", cashierSessionId);
  return patchOrder(m_deps, std::move(orderId), "/status", std::move(body), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::updateLabel(
    std::string orderId, int64_t version, std::optional<std::string> label,
    std::optional<std::string> employeeId) {
  Body body;
  body["label"] = orNull(label);
  body["employeeId"] = orNull(employeeId);
  return patchOrder(m_deps, std::move(orderId), "/label", std::move(body), version, std::nullopt,
                    true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::fireItems(
    std::string orderId, std::optional<std::string> employeeId,
    std::optional<std::string> idempotencyKey) {
  Body body = Body::object();
  putIfGiven(body, "employeeId", employeeId);
  return firedOrder(m_deps, std::move(orderId), std::move(body), std::move(idempotencyKey));
}

QCoro::Task<Result<OrderLockInfo>> OrdersRepository::acquireLock(
    std::string orderId, std::optional<std::string> employeeId, bool force) {
  Body body = Body::object();
  putIfGiven(body, "employeeId", employeeId);
  if (force) body["force"] = true;
  return lockRequest(m_deps, std::move(orderId), "/lock", std::move(body));
}

QCoro::Task<Result<OrderLockInfo>> OrdersRepository::heartbeatLock(std::string orderId) {
  return lockRequest(m_deps, std::move(orderId), "/lock/heartbeat", Body::object());
}

QCoro::Task<Result<core::OrderReturnResult>> OrdersRepository::createReturn(
    NewReturn request, std::optional<std::string> idempotencyKey) {
  Body lines = Body::array();
  for (const auto& line : request.lines) {
    Body entry;
    entry["orderItemId"] = line.orderItemId;
    entry["quantity"] = line.quantity;
    putIfGiven(entry, "weight", line.weight);
    lines.push_back(std::move(entry));
  }
  Body body;
  body["id"] = request.returnId;
  if (!request.reason.empty()) body["reason"] = request.reason;
  body["returnedBy"] = request.returnedBy;
  body["restock"] = request.restock;
  putIfGiven(body, "cashierSessionId", request.cashierSessionId);
  body["refundAmount"] = request.cashRefund + request.cardRefund;
  body["cashRefund"] = request.cashRefund;
  body["cardRefund"] = request.cardRefund;
  body["lines"] = std::move(lines);
  return returnRequest(m_deps, std::move(request.orderId), std::move(body),
                       std::move(idempotencyKey));
}

}  // namespace cashier
