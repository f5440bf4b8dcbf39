#include "cashier/features/pos/data/orders_repository.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_path.h"
#include "cashier/features/pos/data/orders_repository_steps.h"
#include "core/records/lenient_json.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/uuid.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace detail {

const core::Logger& ordersLog() {
  static const core::Logger& logger = core::Logger::get("cashier.orders");
  return logger;
}

std::string orderPath(const std::string& orderId, std::string_view rest) {
  std::string path = "/orders/" + apiPathSegment(orderId);
  path += rest;
  return path;
}

void refuse(const char* message) {
  throw std::runtime_error(message);
}

void sortNewestFirst(std::vector<core::Order>& orders) {
  std::stable_sort(orders.begin(), orders.end(), [](const core::Order& a, const core::Order& b) {
    return a.createdAt.isAfter(b.createdAt);
  });
}

}  // namespace detail

namespace {

using Deps = detail::SharedOrdersDeps;
using Json = nlohmann::json;
using Body = nlohmann::ordered_json;
using detail::failed;
using detail::orderPath;
using detail::refuse;
using detail::upserted;
using detail::versionIn;

const core::Logger& log() {
  return detail::ordersLog();
}

template <typename T>
void putIfGiven(Body& body, const char* key, const std::optional<T>& value) {
  if (value) body[key] = *value;
}

template <typename T>
Body orNull(const std::optional<T>& value) {
  return value ? Body(*value) : Body(nullptr);
}

std::string utcNow(const Deps& deps) {
  return deps->now().toUtc().toIso8601();
}

VersionedOrder versionedIn(const ApiResponse& answer, int64_t whenMissing) {
  const Json& body = answer.data();
  const Json* order = body.is_object() ? core::lenient::present(body, "order") : nullptr;
  if (order == nullptr) refuse("the answer holds no \"order\"");
  return {core::Order::fromJson(*order), versionIn(body, whenMissing)};
}

QCoro::Task<> storeOffline(Deps deps, OutboxEntry entry) {
  if (!deps->enqueue) co_return;
  std::exception_ptr error;
  try {
    co_await deps->enqueue(std::move(entry));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) log().warning("outbox enqueue failed: " + describeError(error));
}

// The one step of every PATCH; `captureOffline` keeps a copy for the outbox
// when the network fails.
QCoro::Task<Result<VersionedOrder>> patchOrder(Deps deps, std::string orderId,
                                               std::string_view rest, Body body, int64_t version,
                                               std::optional<std::string> idempotencyKey,
                                               bool captureOffline) {
  // Made before sending, so that a stored copy replays under the same key.
  const std::string key = idempotencyKey ? *idempotencyKey : core::newUuidV4();
  std::string path;
  std::string text;
  std::exception_ptr error;
  try {
    path = orderPath(orderId, rest);
    text = core::dumpJson(body);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<VersionedOrder>(error);

  MutateOptions options;
  options.idempotencyKey = key;
  options.ifMatchVersion = version;
  auto request = deps->api->mutate("PATCH", path, RequestBody::jsonText(text), std::move(options));
  auto result = co_await apiCall<VersionedOrder>(
      std::move(request),
      [version](const ApiResponse& answer) { return versionedIn(answer, version + 1); });
  if (result) co_return co_await upserted(deps, std::move(result));
  if (captureOffline && result.failureAs<NetworkFailure>() != nullptr) {
    OutboxEntry entry;
    entry.id = core::newUuidV4();
    entry.method = "PATCH";
    entry.path = path;
    entry.bodyJson = text;
    entry.headers = core::TextMap{{"If-Match", std::to_string(version)}};
    entry.idempotencyKey = key;
    entry.createdAt = deps->now();
    entry.retryCount = 0;
    entry.summary = "Order patch (" + path + ")";
    co_await storeOffline(deps, std::move(entry));
  }
  co_return result;
}

// A path under the orders resource; the order's id always as one segment.
struct OrderPath {
  std::optional<std::string> orderId;  // none: the resource itself
  std::string_view rest;

  [[nodiscard]] std::string text() const { return orderId ? orderPath(*orderId, rest) : "/orders"; }
};

// A POST or DELETE, online only.
template <typename T, typename Read>
QCoro::Task<Result<T>> send(Deps deps, std::string method, OrderPath where,
                            std::optional<Body> body, std::optional<std::string> idempotencyKey,
                            Read read, Accepts accepts = Accepts::ok) {
  std::string path;
  RequestBody data;
  std::exception_ptr error;
  try {
    path = where.text();
    if (body) data = RequestBody::jsonText(core::dumpJson(*body));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<T>(error);
  // Braced temporaries stay out of the awaited expressions: g++ 12 destroys
  // them twice.
  MutateOptions options;
  options.idempotencyKey = std::move(idempotencyKey);
  auto request = deps->api->mutate(std::move(method), path, std::move(data), std::move(options));
  co_return co_await apiCall<T>(std::move(request), std::move(read), accepts);
}

QCoro::Task<Result<VersionedOrder>> createdOrder(Deps deps, Body body,
                                                 std::optional<std::string> idempotencyKey) {
  auto request = send<VersionedOrder>(
      deps, "POST", OrderPath{}, std::move(body), std::move(idempotencyKey),
      [](const ApiResponse& answer) { return versionedIn(answer, 1); }, Accepts::okOrCreated);
  auto result = co_await std::move(request);
  co_return co_await upserted(deps, std::move(result));
}

QCoro::Task<Result<VersionedOrder>> firedOrder(Deps deps, std::string orderId, Body body,
                                               std::optional<std::string> idempotencyKey) {
  auto request = send<VersionedOrder>(
      deps, "POST", OrderPath{std::move(orderId), "/fire"}, std::move(body),
      std::move(idempotencyKey), [](const ApiResponse& answer) {
        const Json& data = answer.data();
        const auto order = data.find("order");
        if (order == data.end() || !order->is_object()) refuse("fire response missing order");
        // The request carried no version to count on from.
        return VersionedOrder{core::Order::fromJson(*order), versionIn(data, 0)};
      });
  auto result = co_await std::move(request);
  co_return co_await upserted(deps, std::move(result));
}

QCoro::Task<Result<OrderLockInfo>> lockRequest(Deps deps, std::string orderId,
                                               std::string_view rest, Body body) {
  return send<OrderLockInfo>(
      std::move(deps), "POST", {std::move(orderId), rest}, std::move(body), std::nullopt,
      [](const ApiResponse& answer) {
        // An empty answer reads as an empty object, which is no lock.
        const Json& data = answer.data();
        return OrderLockInfo::fromJson(data.is_null() ? Json::object() : data);
      });
}

}  // namespace

OrdersRepository::OrdersRepository(std::shared_ptr<ApiClient> api,
                                   std::shared_ptr<local_db::AppDatabase> db, Enqueue enqueue)
    : m_deps(
          std::make_shared<const Deps>(Deps{std::move(api), std::move(db), std::move(enqueue)})) {}

OrdersRepository::~OrdersRepository() = default;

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

QCoro::Task<Result<Unit>> OrdersRepository::releaseLock(std::string orderId) {
  return send<Unit>(
      m_deps, "DELETE", {std::move(orderId), "/lock"}, std::nullopt, std::nullopt,
      [](const ApiResponse&) { return Unit{}; }, Accepts::okOrNoContent);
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
  return send<core::OrderReturnResult>(
      m_deps, "POST", {std::move(request.orderId), "/returns"}, std::move(body),
      std::move(idempotencyKey),
      [](const ApiResponse& answer) {
        const Json& data = answer.data();
        const auto id = data.find("id");
        if (id == data.end() || !id->is_string()) refuse("return response missing id");
        return core::OrderReturnResult{id->get<std::string>()};
      },
      Accepts::okOrCreated);
}

}  // namespace cashier
