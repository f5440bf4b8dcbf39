// The steps of the orders repository's writes: a PATCH with its offline copy,
// the online-only POSTs and DELETEs. The bodies they send are built in
// orders_repository_bodies.cpp, their answers read in orders_repository_answers.cpp.

#include "cashier/features/pos/data/orders_repository.h"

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
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/uuid.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace detail {

// The reference is bound once, on first use, and shared by the helpers here and the steps that
// call them.
const core::Logger& ordersLog() {
  static const core::Logger& logger = core::Logger::get("cashier.orders");
  return logger;
}

// `rest` is appended as it is, so it must bring its own slash: "o1" with "/fire" gives
// "/orders/o1/fire", and an empty `rest` gives the order itself.
std::string orderPath(const std::string& orderId, std::string_view rest) {
  std::string path = "/orders/" + apiPathSegment(orderId);
  path += rest;
  return path;
}

// Must not return: the answer readers dereference the very value they have just refused as
// missing.
void refuse(const char* message) {
  throw std::runtime_error(message);
}

void warnRefused(std::string_view call, const std::string& reason) {
  ordersLog().warning(std::string(call) + " answer refused: " + reason);
}

void warnNotStored(const std::string& orderId, const std::exception_ptr& error) {
  ordersLog().warning("order " + orderId + " not stored locally: " + describeError(error));
}

// The closure owns the body and turns it into text only when called. patchOrder calls it inside
// its try block, so a body that cannot be dumped becomes a failed Result instead of an exception.
BodyText treeText(OrderBody body) {
  return [body = std::move(body)] { return core::dumpJson(body); };
}

}  // namespace detail

namespace {

using Deps = detail::SharedOrdersDeps;
using Body = detail::OrderBody;
using detail::failed;
using detail::firedIn;
using detail::lockIn;
using detail::orderPath;
using detail::returnIn;
using detail::upserted;
using detail::versionedIn;

const core::Logger& log() {
  return detail::ordersLog();
}

// Hands the entry to the outbox if one was given; without one the copy is dropped silently. A
// failing enqueue is only logged, so patchOrder still answers with the network failure that led
// here.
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

// A path under the orders resource; the order's id always as one segment.
struct OrderPath {
  std::optional<std::string> orderId;  // none: the resource itself
  std::string_view rest;

  // Without an id `rest` is ignored, so OrderPath{} is the plain "/orders" that a create posts to.
  [[nodiscard]] std::string text() const { return orderId ? orderPath(*orderId, rest) : "/orders"; }
};

// A POST or DELETE, online only.
template <typename T, typename Read>
QCoro::Task<Result<T>> send(Deps deps, std::string method, OrderPath where,
                            std::optional<Body> body, std::optional<std::string> idempotencyKey,
                            Read read, Accepts accepts = Accepts::ok) {
  // Path and body are built inside the try block, so a failure there comes back as a failed Result
  // before anything is sent. With no body given, `data` stays as default-constructed.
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
  // Built before the next line moves `method` away; it names the call if the answer is refused.
  const std::string call = method + " " + path;
  auto request = deps->api->mutate(std::move(method), path, std::move(data), std::move(options));
  auto result = co_await apiCall<T>(std::move(request), std::move(read), accepts);
  co_return detail::toldIfRefused(call, std::move(result));
}

}  // namespace

namespace detail {

// The one step of every PATCH; `captureOffline` keeps a copy for the outbox
// when the network fails.
QCoro::Task<Result<VersionedOrder>> patchOrder(Deps deps, std::string orderId,
                                               std::string_view rest, BodyText body,
                                               int64_t version,
                                               std::optional<std::string> idempotencyKey,
                                               bool captureOffline) {
  // Made before sending, so that a stored copy replays under the same key.
  const std::string key = idempotencyKey ? *idempotencyKey : core::newUuidV4();
  // Both texts are kept in locals because they are used twice: for the request, and for the outbox
  // entry if the network fails. The replayed body is therefore the very text that was sent.
  std::string path;
  std::string text;
  std::exception_ptr error;
  try {
    path = orderPath(orderId, rest);
    text = body();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<VersionedOrder>(error);

  // As the request goes out: a stored copy replays to this server in this name.
  const std::optional<std::string> employee = deps->api->employeeId();
  MutateOptions options;
  options.idempotencyKey = key;
  // The version the change was based on. For version 7, an answer that names no version is read
  // below as 8.
  options.ifMatchVersion = version;
  auto request = deps->api->mutate("PATCH", path, RequestBody::jsonText(text), std::move(options));
  auto answered = co_await apiCall<VersionedOrder>(
      std::move(request),
      [version](const ApiResponse& answer) { return versionedIn(answer, version + 1); });
  auto result = toldIfRefused("PATCH " + path, std::move(answered));
  // Only a successful answer goes on to the local table; a failed one falls through to the outbox
  // check.
  if (result) co_return upserted(deps, std::move(result));
  // Only a network failure is kept for replay. Any other failure, such as an answer that could not
  // be read, goes straight back to the caller, as does every failure when `captureOffline` is
  // false.
  if (captureOffline && result.failureAs<NetworkFailure>() != nullptr) {
    OutboxEntry entry;
    // The entry's own id, separate from the idempotency key, which must stay the one already sent:
    // the first request may have reached the server although its answer was lost.
    entry.id = core::newUuidV4();
    entry.method = "PATCH";
    entry.path = path;
    entry.bodyJson = text;
    // The replay carries the version of the first attempt, not a newer one, so a change made to
    // version 7 still goes out with If-Match 7.
    entry.headers = core::TextMap{{"If-Match", std::to_string(version)}};
    entry.idempotencyKey = key;
    entry.createdAt = deps->now();
    entry.retryCount = 0;
    entry.summary = "Order patch (" + path + ")";
    entry.serverDeviceId = deps->api->config().serverDeviceId;
    // The employee read before the request was awaited, since another may be signed in by now.
    entry.employeeId = employee;
    co_await storeOffline(deps, std::move(entry));
  }
  // Still the failure, even when the copy was stored: the caller must not take a queued change for
  // one the server accepted.
  co_return result;
}

// A new order has no earlier version to count from, so an answer without one is read as version 1.
// The stored row is written only after the server has answered; a create that fails is not put in
// the outbox.
QCoro::Task<Result<VersionedOrder>> createdOrder(Deps deps, Body body,
                                                 std::optional<std::string> idempotencyKey) {
  auto request = send<VersionedOrder>(
      deps, "POST", OrderPath{}, std::move(body), std::move(idempotencyKey),
      [](const ApiResponse& answer) { return versionedIn(answer, 1); }, Accepts::okOrCreated);
  auto result = co_await std::move(request);
  co_return upserted(deps, std::move(result));
}

// Unlike a PATCH, this sends no If-Match and leaves no offline copy. The order in the answer is
// stored locally like that of any other change.
QCoro::Task<Result<VersionedOrder>> firedOrder(Deps deps, std::string orderId, Body body,
                                               std::optional<std::string> idempotencyKey) {
  auto request = send<VersionedOrder>(deps, "POST", OrderPath{std::move(orderId), "/fire"},
                                      std::move(body), std::move(idempotencyKey), firedIn);
  auto result = co_await std::move(request);
  co_return upserted(deps, std::move(result));
}

// Not a coroutine itself: it passes on the task of send, which owns the moved id and body. `rest`
// remains a view, so it must point to text that outlives the task, such as a literal. No
// idempotency key is sent.
QCoro::Task<Result<OrderLockInfo>> lockRequest(Deps deps, std::string orderId,
                                               std::string_view rest, Body body) {
  return send<OrderLockInfo>(std::move(deps), "POST", {std::move(orderId), rest}, std::move(body),
                             std::nullopt, lockIn);
}

// Passes on the task of send without a local write, as the answer yields only the return's id and
// no order to store.
QCoro::Task<Result<core::OrderReturnResult>> returnRequest(
    Deps deps, std::string orderId, Body body, std::optional<std::string> idempotencyKey) {
  return send<core::OrderReturnResult>(std::move(deps), "POST", {std::move(orderId), "/returns"},
                                       std::move(body), std::move(idempotencyKey), returnIn,
                                       Accepts::okOrCreated);
}

}  // namespace detail

// The dependencies sit in one const block, and every call is given its own shared pointer to it.
// That keeps them alive for calls still running after the repository is gone.
OrdersRepository::OrdersRepository(std::shared_ptr<ApiClient> api,
                                   std::shared_ptr<local_db::AppDatabase> db, Enqueue enqueue)
    : m_deps(
          std::make_shared<const Deps>(Deps{std::move(api), std::move(db), std::move(enqueue)})) {}

OrdersRepository::~OrdersRepository() = default;

// Sends neither body nor key. The reader ignores the answer, because a 204 has no content to read.
QCoro::Task<Result<Unit>> OrdersRepository::releaseLock(std::string orderId) {
  return send<Unit>(
      m_deps, "DELETE", {std::move(orderId), "/lock"}, std::nullopt, std::nullopt,
      [](const ApiResponse&) { return Unit{}; }, Accepts::okOrNoContent);
}

}  // namespace cashier
