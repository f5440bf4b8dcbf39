// The bodies of the orders repository's writes. Their steps, and the readings
// of the answers, are in orders_repository.cpp.

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/data/orders_repository_steps.h"
#include "core/records/record_json_text.h"

namespace cashier {

namespace {

using Body = detail::OrderBody;
using detail::createdOrder;
using detail::firedOrder;
using detail::lockRequest;
using detail::patchOrder;
using detail::returnRequest;
using detail::treeText;

// Leaves the key out of the body when there is no value, which the server can tell apart from the
// explicit null that orNull writes. The test is on presence, not content, so an optional holding
// "" or 0 is still sent.
template <typename T>
void putIfGiven(Body& body, const char* key, const std::optional<T>& value) {
  if (value) body[key] = *value;
}

// For keys that must appear in the body either way: with no value, "tableId" goes out as null
// rather than being left out. The parentheses in Body(*value) matter, since braces would make the
// JSON library build a one-element array.
template <typename T>
Body orNull(const std::optional<T>& value) {
  return value ? Body(*value) : Body(nullptr);
}

// The clock is the database's, reached through the shared dependencies, and the time is turned to
// UTC before it is formatted, so the text does not depend on the till's time zone.
std::string utcNow(const detail::SharedOrdersDeps& deps) {
  return deps->now().toUtc().toIso8601();
}

// The text counterpart of putIfGiven. `first` is passed by reference because it carries the state
// between the members of one object: each call for that object must be given the same flag,
// starting at true.
template <typename T>
void appendIfGiven(std::string& out, bool& first, std::string_view key,
                   const std::optional<T>& value) {
  if (!value) return;
  core::record::appendKey(out, first, key);
  core::record::appendJsonValue(out, *value, core::record::WriteForm::wire,
                                core::record::Nones::asDeclared);
}

// Wraps a copy of the value in an optional that is always set, so that both kinds of member go
// through the one writer.
template <typename T>
void appendAlways(std::string& out, bool& first, std::string_view key, const T& value) {
  appendIfGiven(out, first, key, std::optional<T>(value));
}

// The whole line list written straight as text, byte for byte what the tree
// of the other bodies would give: a long order's tree costs as much again as
// writing it.
detail::BodyText itemsPatchText(ItemsPatch patch) {
  // The closure owns the patch because the text is made when the function is called, which may be
  // after patchItems has returned. It does not alter the patch, so calling it again gives the same
  // text.
  return [patch = std::move(patch)] {
    std::string out;
    // Room set aside to avoid regrowing the string: 10 lines give 256 + 10 * 640 = 6656 bytes. It
    // is an estimate and not a limit, and a longer text still fits.
    out.reserve(256 + patch.items.size() * 640);
    out += '{';
    bool first = true;
    appendAlways(out, first, "items", patch.items);
    appendIfGiven(out, first, "employeeId", patch.employeeId);
    appendIfGiven(out, first, "authorizedByEmployeeId", patch.authorizedByEmployeeId);
    appendAlways(out, first, "subtotal", patch.subtotal);
    // Tax is a constant zero here and is not read from the patch.
    appendAlways(out, first, "tax", 0.0);
    appendAlways(out, first, "discount", patch.discount);
    appendAlways(out, first, "total", patch.total);
    appendAlways(out, first, "serviceCharge", patch.serviceCharge);
    appendAlways(out, first, "roomCharge", patch.roomCharge);
    appendAlways(out, first, "roomTimeMinutes", patch.roomTimeMinutes);
    appendAlways(out, first, "deliveryFee", patch.deliveryFee);
    appendIfGiven(out, first, "discountPercent", patch.discountPercent);
    // An empty reason counts as none and its key is left out. The other optional texts of this
    // body are sent even when they are empty.
    if (patch.cancellationReason && !patch.cancellationReason->empty()) {
      appendIfGiven(out, first, "cancellationReason", patch.cancellationReason);
    }
    out += '}';
    return out;
  };
}

}  // namespace

// Creates the order with no lines; patchItems is the method here that sends them. The body is
// complete, timestamps included, before createdOrder is called, as this is a plain function that
// hands back that step's task.
QCoro::Task<Result<VersionedOrder>> OrdersRepository::createOrder(
    NewOrder order, std::optional<std::string> idempotencyKey) {
  Body body;
  body["orderType"] = std::string(core::enumWire(order.orderType));
  // The clock is read once so that createdAt and updatedAt are exactly equal on a new order.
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
  // Set explicitly as an array, since a default-made Body would be sent as null instead of [].
  body["items"] = Body::array();
  return createdOrder(m_deps, std::move(body), std::move(idempotencyKey));
}

// Replaces the whole line list together with the sums. The sums are sent as the caller gives them,
// so they must already match the lines.
QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchItems(
    std::string orderId, int64_t version, ItemsPatch patch,
    std::optional<std::string> idempotencyKey) {
  return patchOrder(m_deps, std::move(orderId), "/items", itemsPatchText(std::move(patch)), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchNotes(
    std::string orderId, int64_t version, std::optional<std::string> notes,
    std::optional<std::string> employeeId, std::optional<std::string> idempotencyKey) {
  Body body;
  // Missing notes are sent as null, so a call without them still names the field.
  body["notes"] = orNull(notes);
  putIfGiven(body, "employeeId", employeeId);
  return patchOrder(m_deps, std::move(orderId), "/notes", treeText(std::move(body)), version,
                    std::move(idempotencyKey), true);
}

// Only customerId is written in every case. A patch holding just the name "Ali" gives
// {"customerId":null,"customerName":"Ali"}, so a caller changing the name alone must pass the
// current customerId as well.
QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchCustomer(
    std::string orderId, int64_t version, CustomerPatch patch,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["customerId"] = orNull(patch.customerId);
  putIfGiven(body, "customerName", patch.customerName);
  putIfGiven(body, "customerPhone", patch.customerPhone);
  putIfGiven(body, "customerAddress", patch.customerAddress);
  putIfGiven(body, "employeeId", patch.employeeId);
  return patchOrder(m_deps, std::move(orderId), "/customer", treeText(std::move(body)), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchWaiter(
    std::string orderId, int64_t version, std::optional<std::string> waiterId,
    std::optional<std::string> employeeId, std::optional<std::string> idempotencyKey) {
  Body body;
  body["waiterId"] = orNull(waiterId);
  putIfGiven(body, "employeeId", employeeId);
  return patchOrder(m_deps, std::move(orderId), "/waiter", treeText(std::move(body)), version,
                    std::move(idempotencyKey), true);
}

// The charges and the total travel with the table when the caller gives them. Nothing is computed
// here, so a move that changes a charge needs the matching total in the same patch.
QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchTable(
    std::string orderId, int64_t version, TablePatch patch,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["tableId"] = orNull(patch.tableId);
  putIfGiven(body, "employeeId", patch.employeeId);
  putIfGiven(body, "serviceCharge", patch.serviceCharge);
  putIfGiven(body, "roomCharge", patch.roomCharge);
  putIfGiven(body, "total", patch.total);
  return patchOrder(m_deps, std::move(orderId), "/table", treeText(std::move(body)), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchGuests(
    std::string orderId, int64_t version, int64_t guestCount, std::optional<std::string> employeeId,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["guestCount"] = guestCount;
  putIfGiven(body, "employeeId", employeeId);
  // The last argument is false, unlike in the other PATCH methods here: a change of guest count is
  // not kept for the outbox when the network fails.
  return patchOrder(m_deps, std::move(orderId), "/guests", treeText(std::move(body)), version,
                    std::move(idempotencyKey), false);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::patchStatus(
    std::string orderId, int64_t version, core::OrderStatus status,
    std::optional<std::string> employeeId, std::optional<std::string> cashierSessionId,
    std::optional<std::string> idempotencyKey) {
  Body body;
  body["status"] = std::string(core::enumWire(status));
  // Stamped when the change is made, so a copy kept for the outbox carries the time of the change
  // and not the time it is finally sent.
  body["occurredAt"] = utcNow(m_deps);
  putIfGiven(body, "employeeId", employeeId);
  putIfGiven(body, "cashierSessionId", cashierSessionId);
  return patchOrder(m_deps, std::move(orderId), "/status", treeText(std::move(body)), version,
                    std::move(idempotencyKey), true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::updateLabel(
    std::string orderId, int64_t version, std::optional<std::string> label,
    std::optional<std::string> employeeId) {
  Body body;
  body["label"] = orNull(label);
  // Here a missing employee is sent as null, where the other methods leave the key out. The method
  // takes no idempotency key and passes none on.
  body["employeeId"] = orNull(employeeId);
  return patchOrder(m_deps, std::move(orderId), "/label", treeText(std::move(body)), version,
                    std::nullopt, true);
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::fireItems(
    std::string orderId, std::optional<std::string> employeeId,
    std::optional<std::string> idempotencyKey) {
  // Starts as an object so that a call without an employee sends {}; a default-made Body that gets
  // no key stays null.
  Body body = Body::object();
  putIfGiven(body, "employeeId", employeeId);
  return firedOrder(m_deps, std::move(orderId), std::move(body), std::move(idempotencyKey));
}

QCoro::Task<Result<OrderLockInfo>> OrdersRepository::acquireLock(
    std::string orderId, std::optional<std::string> employeeId, bool force) {
  Body body = Body::object();
  putIfGiven(body, "employeeId", employeeId);
  // The key appears only when the lock is forced; an ordinary request does not mention it.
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
    // The weight is sent only for lines that have one; the quantity is sent for each line.
    putIfGiven(entry, "weight", line.weight);
    lines.push_back(std::move(entry));
  }
  Body body;
  // The caller supplies the id of the return, so repeating a request with the same NewReturn names
  // the same return.
  body["id"] = request.returnId;
  if (!request.reason.empty()) body["reason"] = request.reason;
  body["returnedBy"] = request.returnedBy;
  body["restock"] = request.restock;
  putIfGiven(body, "cashierSessionId", request.cashierSessionId);
  // Derived from the two parts rather than taken from the caller, so the three amounts agree:
  // 30000 in cash and 20000 by card give a refundAmount of 50000.
  body["refundAmount"] = request.cashRefund + request.cardRefund;
  body["cashRefund"] = request.cashRefund;
  body["cardRefund"] = request.cardRefund;
  body["lines"] = std::move(lines);
  return returnRequest(m_deps, std::move(request.orderId), std::move(body),
                       std::move(idempotencyKey));
}

}  // namespace cashier
