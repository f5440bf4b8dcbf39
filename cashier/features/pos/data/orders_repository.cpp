#include "cashier/features/pos/data/orders_repository.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/db/db_watch_stream.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_path.h"
#include "core/records/lenient_json.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/uuid.h"
#include "core/ws/kitchen_item_status_event.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace detail {

struct OrdersRepositoryDeps {
  std::shared_ptr<ApiClient> api;
  std::shared_ptr<local_db::AppDatabase> db;
  OrdersRepository::Enqueue enqueue;

  [[nodiscard]] local_db::OrdersDao& orders() const { return db->ordersDao(); }
  [[nodiscard]] core::DateTime now() const { return db->clock().now(); }
};

}  // namespace detail

namespace {

using Deps = std::shared_ptr<const detail::OrdersRepositoryDeps>;
using Json = nlohmann::json;
using Body = nlohmann::ordered_json;

constexpr size_t kPageSize = 100;
// An order this till wrote lately may not be in the server's list yet.
constexpr std::chrono::seconds kStaleAfter{120};

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.orders");
  return logger;
}

std::string orderPath(const std::string& orderId, std::string_view rest = {}) {
  std::string path = "/orders/" + apiPathSegment(orderId);
  path += rest;
  return path;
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

// An error whose text is the message of the UnknownFailure it becomes.
[[noreturn]] void refuse(const char* message) {
  throw std::runtime_error(message);
}

template <typename T>
Result<T> failed(const std::exception_ptr& error) {
  return Result<T>(detail::failureOfError(error));
}

int64_t versionIn(const Json& body, int64_t whenMissing) {
  const Json* v = body.is_object() ? core::lenient::present(body, "version") : nullptr;
  return v ? core::record::readWholeNumber(*v) : whenMissing;
}

VersionedOrder versionedIn(const ApiResponse& answer, int64_t whenMissing) {
  const Json& body = answer.data();
  const Json* order = body.is_object() ? core::lenient::present(body, "order") : nullptr;
  if (order == nullptr) refuse("the answer holds no \"order\"");
  return {core::Order::fromJson(*order), versionIn(body, whenMissing)};
}

std::vector<core::Order> ordersIn(const Json& body) {
  std::vector<core::Order> orders;
  const Json* items = body.is_object() ? core::lenient::present(body, "items") : nullptr;
  if (items == nullptr) return orders;
  if (!items->is_array()) core::lenient::fail("items", "a list", *items);
  orders.reserve(items->size());
  for (const Json& item : *items) orders.push_back(core::Order::fromJson(item));
  return orders;
}

void sortNewestFirst(std::vector<core::Order>& orders) {
  std::stable_sort(orders.begin(), orders.end(), [](const core::Order& a, const core::Order& b) {
    return a.createdAt.isAfter(b.createdAt);
  });
}

const core::Order& orderOf(const VersionedOrder& v) {
  return v.order;
}
const core::Order& orderOf(const OrderDetails& d) {
  return d.order;
}

// The result, once its order is in the local table; a failed write fails it.
template <typename T>
QCoro::Task<Result<T>> upserted(Deps deps, Result<T> result) {
  if (!result) co_return result;
  std::exception_ptr error;
  try {
    co_await deps->orders().upsert(orderOf(result.value()));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<T>(error);
  co_return result;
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

// None for a 200 without a body or without "order".
std::optional<OrderDetails> detailsIn(const ApiResponse& answer) {
  const Json& body = answer.data();
  const Json* order = body.is_object() ? core::lenient::present(body, "order") : nullptr;
  if (order == nullptr) return std::nullopt;
  OrderDetails details;
  details.order = core::Order::fromJson(*order);
  details.version = versionIn(body, 1);
  if (const Json* events = core::lenient::present(body, "statusEvents")) {
    if (!events->is_array()) core::lenient::fail("statusEvents", "a list", *events);
    for (const Json& event : *events)
      details.statusEvents.push_back(OrderStatusEvent::fromJson(event));
  }
  if (const Json* returns = core::lenient::present(body, "returns")) {
    if (!returns->is_array()) core::lenient::fail("returns", "a list", *returns);
    for (const Json& r : *returns) {
      if (r.is_object()) details.returns.push_back(core::OrderReturn::fromJson(r));
    }
  }
  return details;
}

QCoro::Task<Result<OrderDetails>> readDetails(Deps deps, std::string orderId) {
  std::string path;
  std::exception_ptr error;
  try {
    path = orderPath(orderId);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<OrderDetails>(error);
  auto read = co_await apiCall<std::optional<OrderDetails>>(deps->api->get(path), detailsIn);
  if (!read) co_return Result<OrderDetails>(read.sharedFailure());
  if (!read.value()) co_return ApiFailure("Empty order body", 200);
  co_return co_await upserted(deps, Result<OrderDetails>(*std::move(read).value()));
}

QCoro::Task<Result<core::Order>> orderOnly(Deps deps, std::string orderId) {
  auto details = co_await readDetails(std::move(deps), std::move(orderId));
  if (!details) co_return Result<core::Order>(details.sharedFailure());
  co_return std::move(details).value().order;
}

QCoro::Task<Result<VersionedOrder>> versionedOnly(Deps deps, std::string orderId) {
  auto details = co_await readDetails(std::move(deps), std::move(orderId));
  if (!details) co_return Result<VersionedOrder>(details.sharedFailure());
  OrderDetails d = std::move(details).value();
  co_return VersionedOrder{std::move(d.order), d.version};
}

// A page of the orders list the server refused: the whole read fails.
class PageRefused : public std::runtime_error {
 public:
  explicit PageRefused(std::shared_ptr<const Failure> failure)
      : std::runtime_error(failure->toString()), m_failure(std::move(failure)) {}
  [[nodiscard]] const Failure& failure() const { return *m_failure; }

 private:
  std::shared_ptr<const Failure> m_failure;
};

struct Pages {
  std::vector<core::Order> orders;
  bool complete = true;  // false when a page came without a body
};

// GET /orders with `filter`, 100 a page from page 0, until "total" is
// reached, a page is empty, or, without a "total", a page is not full or
// brings nothing new. Throws PageRefused for an answer other than 200.
QCoro::Task<Pages> readPages(Deps deps, std::pair<std::string, std::string> filter) {
  Pages pages;
  std::unordered_set<std::string> seen;
  for (int64_t page = 0;; ++page) {
    QueryParameters query{filter};
    query.emplace_back("page", std::to_string(page));
    query.emplace_back("size", std::to_string(kPageSize));
    const ApiResponse answer = co_await deps->api->get("/orders", std::move(query));
    if (answer.statusCode() != 200) throw PageRefused(ApiClient::failureFromResponse(answer));
    const Json& body = answer.data();
    if (body.is_null()) {
      pages.complete = false;
      break;
    }
    core::lenient::expectObject(body, "a page of orders");
    std::vector<core::Order> items = ordersIn(body);
    const std::optional<int64_t> total = core::lenient::valueAt<int64_t>(body, "total");
    bool bringsNew = false;
    for (const auto& order : items) bringsNew = seen.insert(order.id).second || bringsNew;
    // Without a total, a server that ignores "page" repeats its first page.
    if (!total && !items.empty() && !bringsNew) break;
    const size_t count = items.size();
    pages.orders.insert(pages.orders.end(), std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
    if (count == 0) break;
    if (total ? static_cast<int64_t>(pages.orders.size()) >= *total : count < kPageSize) break;
  }
  co_return pages;
}

QCoro::Task<std::vector<core::Order>> fetchActive(Deps deps) {
  std::pair<std::string, std::string> filter("active", "true");
  Pages pages = co_await readPages(deps, std::move(filter));
  if (!pages.complete) {
    throw std::runtime_error("a page of the active orders came without a body");
  }
  log().fine("Fetched " + std::to_string(pages.orders.size()) + " active order(s)");
  co_return std::move(pages.orders);
}

QCoro::Task<Result<std::vector<core::Order>>> readHistory(Deps deps,
                                                          std::optional<core::OrderStatus> status) {
  std::vector<core::OrderStatus> statuses;
  if (status) {
    statuses.push_back(*status);
  } else {
    statuses = {core::OrderStatus::completed, core::OrderStatus::cancelled};
  }
  std::vector<core::Order> orders;
  std::exception_ptr error;
  try {
    for (const auto s : statuses) {
      std::pair<std::string, std::string> filter("status", core::enumWire(s));
      Pages pages = co_await readPages(deps, std::move(filter));
      orders.insert(orders.end(), std::make_move_iterator(pages.orders.begin()),
                    std::make_move_iterator(pages.orders.end()));
    }
  } catch (const PageRefused& refused) {
    co_return NetworkFailure(refused.failure().message());
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<std::vector<core::Order>>(error);
  sortNewestFirst(orders);
  log().fine("Fetched " + std::to_string(orders.size()) + " historical order(s)");
  co_return orders;
}

QCoro::Task<> refreshAndReconcileActive(Deps deps) {
  std::exception_ptr error;
  try {
    std::vector<core::Order> orders = co_await fetchActive(deps);
    std::set<std::string> ids;
    for (const auto& order : orders) ids.insert(order.id);
    co_await deps->orders().upsertAll(std::move(orders));
    const core::DateTime cutoff = deps->now().subtract(kStaleAfter);
    co_await deps->orders().deactivateActiveNotIn(std::move(ids), cutoff);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) log().warning("orders.active refresh failed (using cache): " + describeError(error));
}

QCoro::Task<> fetchQuietly(Deps deps, std::string orderId) {
  // A failure leaves the row as it is until the next event or reconciliation.
  (void)co_await readDetails(std::move(deps), std::move(orderId));
}

QCoro::Task<> applyStatusChange(Deps deps, const core::WsPayload& payload) {
  const auto orderId = core::lenient::valueAt<std::string>(*payload, "orderId");
  const auto toStatus = core::lenient::valueAt<std::string>(*payload, "toStatus");
  if (!orderId || !toStatus) co_return;
  const auto status = core::enumFromWire<core::OrderStatus>(*toStatus);
  const auto local = co_await deps->orders().findById(*orderId);
  // A status this till cannot name is read from the server rather than
  // guessed: writing it as a draft would reopen a closed order.
  if (!local || !status) {
    co_await fetchQuietly(deps, *orderId);
    co_return;
  }
  core::Order order = *local;
  order.status = *status;
  order.updatedAt = deps->now();
  co_await deps->orders().upsert(std::move(order));
}

QCoro::Task<> applyKitchenProgress(Deps deps, const core::WsPayload& payload) {
  const auto event = core::KitchenItemStatusEvent::fromWire(payload);
  if (!event) co_return;
  const auto local = co_await deps->orders().findById(event->orderId);
  std::vector<core::OrderItem> items;
  if (local) items = local->items.items();
  const auto line = std::find_if(items.begin(), items.end(), [&](const core::OrderItem& item) {
    return item.id == event->itemId;
  });
  if (line == items.end()) {
    co_await fetchQuietly(deps, event->orderId);
    co_return;
  }
  core::OrderItem& changed = *line;
  changed.itemStatus = event->itemStatus;
  changed.readyQuantity = event->readyQuantity.value_or(changed.readyQuantity);
  core::Order order = *local;
  order.items = core::List<core::OrderItem>(std::move(items));
  order.updatedAt = deps->now();
  co_await deps->orders().upsert(std::move(order));
}

QCoro::Task<> applyEvent(Deps deps, const std::string& type, const core::WsPayload& payload) {
  const auto found = payload->find("order");
  if (found != payload->end() && found->is_object()) {
    co_await deps->orders().upsert(core::Order::fromJson(Json(*found)));
    co_return;
  }
  if (type == "order.statusChanged") {
    co_await applyStatusChange(deps, payload);
  } else if (type == "order.itemStatusChanged") {
    co_await applyKitchenProgress(deps, payload);
  } else if (type == "order.itemsChanged" || type == "order.updated") {
    if (const auto orderId = core::lenient::valueAt<std::string>(*payload, "orderId")) {
      co_await fetchQuietly(deps, *orderId);
    }
  }
}

QCoro::Task<> applyGuarded(Deps deps, std::string type, core::WsPayload payload) {
  if (!payload) co_return;
  std::exception_ptr error;
  try {
    co_await applyEvent(deps, type, payload);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) log().warning("applyOrderEvent(" + type + ") failed: " + describeError(error));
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

QCoro::Task<Result<OrderDetails>> OrdersRepository::fetchDetails(std::string orderId) {
  return readDetails(m_deps, std::move(orderId));
}

QCoro::Task<Result<core::Order>> OrdersRepository::fetchOne(std::string orderId) {
  return orderOnly(m_deps, std::move(orderId));
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::fetchOneWithVersion(std::string orderId) {
  return versionedOnly(m_deps, std::move(orderId));
}

QCoro::Task<Result<std::optional<core::Order>>> OrdersRepository::findActiveByTable(
    std::string tableId) {
  return apiCall<std::optional<core::Order>>(
      m_deps->api->get("/orders", {{"tableId", std::move(tableId)}, {"size", "50"}}),
      [](const ApiResponse& answer) -> std::optional<core::Order> {
        std::vector<core::Order> orders = ordersIn(answer.data());
        std::erase_if(orders, [](const core::Order& o) {
          return o.status == core::OrderStatus::completed ||
                 o.status == core::OrderStatus::cancelled;
        });
        if (orders.empty()) return std::nullopt;
        sortNewestFirst(orders);
        return orders.front();
      });
}

QCoro::Task<Result<std::vector<core::Order>>> OrdersRepository::fetchHistory(
    std::optional<core::OrderStatus> status) {
  return readHistory(m_deps, status);
}

QCoro::Task<std::vector<core::Order>> OrdersRepository::_fetchActive() {
  return fetchActive(m_deps);
}

QCoro::Task<Result<OrdersRepository::AggregatorInfos>> OrdersRepository::fetchAggregatorInfo() {
  return apiCall<AggregatorInfos>(
      m_deps->api->get("/aggregator/orders"), [](const ApiResponse& answer) {
        AggregatorInfos infos;
        const Json& body = answer.data();
        const Json* items = body.is_object() ? core::lenient::present(body, "items") : nullptr;
        if (items == nullptr) return infos;
        if (!items->is_array()) {
          core::lenient::fail("items", "a list", *items);
        }
        for (const Json& item : *items) {
          AggregatorInfo info = AggregatorInfo::fromJson(item);
          infos.insert_or_assign(info.orderId, std::move(info));
        }
        return infos;
      });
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

Stream<OrdersRepository::Orders> OrdersRepository::watchActive() {
  spawn(refreshAndReconcileActive(m_deps));
  return watchStream<Orders>([db = m_deps->db](local_db::OrdersDao::OrdersListener listener) {
    return db->ordersDao().watchActive(std::move(listener));
  });
}

QCoro::Task<> OrdersRepository::_refreshAndReconcileActive() {
  return refreshAndReconcileActive(m_deps);
}

QCoro::Task<> OrdersRepository::applyOrderEvent(std::string type, core::WsPayload payload) {
  return applyGuarded(m_deps, std::move(type), std::move(payload));
}

}  // namespace cashier
