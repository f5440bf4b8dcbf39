#pragma once

// The steps that the orders repository's writes, reads and event handling
// share. Each of those lives in a file of its own, since their coroutine
// bodies together made one file too heavy to compile.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "cashier/core/db/db_future_await.h"
#include "cashier/core/network/api_call.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

namespace core {
class Logger;
}

namespace cashier::detail {

struct OrdersRepositoryDeps {
  std::shared_ptr<ApiClient> api;
  std::shared_ptr<local_db::AppDatabase> db;
  OrdersRepository::Enqueue enqueue;

  [[nodiscard]] local_db::OrdersDao& orders() const { return db->ordersDao(); }
  [[nodiscard]] core::DateTime now() const { return db->clock().now(); }
};

using SharedOrdersDeps = std::shared_ptr<const OrdersRepositoryDeps>;

const core::Logger& ordersLog();

std::string orderPath(const std::string& orderId, std::string_view rest = {});

// An error whose text is the message of the UnknownFailure it becomes.
[[noreturn]] void refuse(const char* message);

// The readings of the server's answers, made in orders_repository_answers.cpp,
// the one file of these that compiles the JSON library's readers.
int64_t versionIn(const nlohmann::json& body, int64_t whenMissing);
std::vector<core::Order> ordersIn(const nlohmann::json& body);
// None for a 200 without a body or without "order".
std::optional<OrderDetails> detailsIn(const ApiResponse& answer);

struct OrdersPage {
  std::vector<core::Order> orders;
  std::optional<int64_t> total;
};
// None for an answer without a body.
std::optional<OrdersPage> ordersPageIn(const ApiResponse& answer);

OrdersRepository::AggregatorInfos aggregatorInfosIn(const ApiResponse& answer);
VersionedOrder versionedIn(const ApiResponse& answer, int64_t whenMissing);
// The same read straight from the answer's text (order_answer_read.cpp); none
// where only the tree reader can read it or say why not.
std::optional<VersionedOrder> versionedDirectly(const ApiResponse& answer, int64_t whenMissing);
// The order of an answer to a fire, counted from version 0 when it holds none.
VersionedOrder firedIn(const ApiResponse& answer);
OrderLockInfo lockIn(const ApiResponse& answer);
core::OrderReturnResult returnIn(const ApiResponse& answer);
void sortNewestFirst(std::vector<core::Order>& orders);

QCoro::Task<Result<OrderDetails>> readDetails(SharedOrdersDeps deps, std::string orderId);

// The writes' steps, made in orders_repository.cpp; their bodies are built in
// orders_repository_bodies.cpp.
using OrderBody = nlohmann::ordered_json;
// A body's JSON text, written as its request is made: what the writing throws
// (a real that is not finite) fails the call like any error of the request.
using BodyText = std::function<std::string()>;
// The text of a body built as a tree.
BodyText treeText(OrderBody body);

// The one step of every PATCH; `captureOffline` keeps a copy for the outbox
// when the network fails.
QCoro::Task<Result<VersionedOrder>> patchOrder(SharedOrdersDeps deps, std::string orderId,
                                               std::string_view rest, BodyText body,
                                               int64_t version,
                                               std::optional<std::string> idempotencyKey,
                                               bool captureOffline);
QCoro::Task<Result<VersionedOrder>> createdOrder(SharedOrdersDeps deps, OrderBody body,
                                                 std::optional<std::string> idempotencyKey);
QCoro::Task<Result<VersionedOrder>> firedOrder(SharedOrdersDeps deps, std::string orderId,
                                               OrderBody body,
                                               std::optional<std::string> idempotencyKey);
QCoro::Task<Result<OrderLockInfo>> lockRequest(SharedOrdersDeps deps, std::string orderId,
                                               std::string_view rest, OrderBody body);
QCoro::Task<Result<core::OrderReturnResult>> returnRequest(
    SharedOrdersDeps deps, std::string orderId, OrderBody body,
    std::optional<std::string> idempotencyKey);

// Says at WARNING that the answer to `call` ("POST /orders/o1/fire") was not
// taken, and why.
void warnRefused(std::string_view call, const std::string& reason);

// The result; an answer that could not be read is said first.
template <typename T>
Result<T> toldIfRefused(std::string_view call, Result<T> result) {
  if (!result) {
    if (const auto* refused = result.template failureAs<UnknownFailure>()) {
      warnRefused(call, refused->message());
    }
  }
  return result;
}

template <typename T>
Result<T> failed(const std::exception_ptr& error) {
  return Result<T>(failureOfError(error));
}

inline const core::Order& orderOf(const VersionedOrder& v) {
  return v.order;
}
inline const core::Order& orderOf(const OrderDetails& d) {
  return d.order;
}

// Says at WARNING that the answered order `orderId` did not reach the local
// table, and why.
void warnNotStored(const std::string& orderId, const std::exception_ptr& error);

// The result, its order handed to the local table. The caller does not wait
// for the write: the database runs its calls in arrival order, so every read
// made after this one returns sees the order. A write that fails is logged;
// the server has the change, and the next read of the orders brings it back.
template <typename T>
Result<T> upserted(const SharedOrdersDeps& deps, Result<T> result) {
  if (!result) return result;
  const core::Order& order = orderOf(result.value());
  try {
    deps->orders().upsert(order).then([id = order.id](const local_db::Result<void>& written) {
      if (written.hasError()) warnNotStored(id, written.error());
    });
  } catch (...) {
    warnNotStored(order.id, std::current_exception());
  }
  return result;
}

}  // namespace cashier::detail
