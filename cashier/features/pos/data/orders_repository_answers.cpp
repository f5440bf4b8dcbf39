/*
 * Turns the server's answers about orders into records. Answers with one order first go through
 * the direct text reader, and only when that yields nothing through the JSON tree. What a missing
 * part means depends on the reader: an empty list, no value, a default version, or a refusal by
 * exception. The readers touch neither the network nor the local table, so a throw leaves nothing
 * half done.
 */
#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/data/orders_repository_steps.h"
#include "core/records/lenient_json.h"

namespace cashier::detail {

using Json = nlohmann::json;

// The default is the caller's choice: a PATCH of version 7 passes 8, a create 1 and a fire 0. It
// also applies when the body is no object.
int64_t versionIn(const Json& body, int64_t whenMissing) {
  const Json* v = body.is_object() ? core::lenient::present(body, "version") : nullptr;
  return v ? core::record::readWholeNumber(*v) : whenMissing;
}

// No "items" means no orders, but "items" of another type fails. One order that cannot be read
// fails the whole list, so a caller never gets a part of it as if it were complete.
std::vector<core::Order> ordersIn(const Json& body) {
  std::vector<core::Order> orders;
  const Json* items = body.is_object() ? core::lenient::present(body, "items") : nullptr;
  if (items == nullptr) return orders;
  if (!items->is_array()) core::lenient::fail("items", "a list", *items);
  orders.reserve(items->size());
  for (const Json& item : *items) orders.push_back(core::Order::fromJson(item));
  return orders;
}

// No "order" gives no value rather than an exception, while absent events or returns just leave
// their lists empty.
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
      // Entries that are not objects are skipped here, whereas each status event above goes to its
      // reader whatever its type.
      if (r.is_object()) details.returns.push_back(core::OrderReturn::fromJson(r));
    }
  }
  return details;
}

// A null body gives no page at all, which differs from a page whose list is empty.
std::optional<OrdersPage> ordersPageIn(const ApiResponse& answer) {
  const Json& body = answer.data();
  if (body.is_null()) return std::nullopt;
  core::lenient::expectObject(body, "a page of orders");
  OrdersPage page;
  page.orders = ordersIn(body);
  page.total = core::lenient::valueAt<int64_t>(body, "total");
  return page;
}

// Orders created at the same moment keep their incoming order: A 10:00, B 10:05, C 10:00 becomes
// B, A, C.
void sortNewestFirst(std::vector<core::Order>& orders) {
  std::stable_sort(orders.begin(), orders.end(), [](const core::Order& a, const core::Order& b) {
    return a.createdAt.isAfter(b.createdAt);
  });
}

OrdersRepository::AggregatorInfos aggregatorInfosIn(const ApiResponse& answer) {
  OrdersRepository::AggregatorInfos infos;
  const Json& body = answer.data();
  const Json* items = body.is_object() ? core::lenient::present(body, "items") : nullptr;
  if (items == nullptr) return infos;
  if (!items->is_array()) {
    core::lenient::fail("items", "a list", *items);
  }
  for (const Json& item : *items) {
    AggregatorInfo info = AggregatorInfo::fromJson(item);
    // When two items name the same order, the later one replaces the earlier.
    infos.insert_or_assign(info.orderId, std::move(info));
  }
  return infos;
}

VersionedOrder versionedIn(const ApiResponse& answer, int64_t whenMissing) {
  // No value here is not yet an error: the tree below reads the same answer again and decides
  // whether to refuse it.
  if (auto direct = versionedDirectly(answer, whenMissing)) return std::move(*direct);
  const Json& body = answer.data();
  const Json* order = body.is_object() ? core::lenient::present(body, "order") : nullptr;
  if (order == nullptr) refuse("the answer holds no \"order\"");
  return {core::Order::fromJson(*order), versionIn(body, whenMissing)};
}

VersionedOrder firedIn(const ApiResponse& answer) {
  // The request carried no version to count on from.
  if (auto direct = versionedDirectly(answer, 0)) return std::move(*direct);
  const Json& data = answer.data();
  const auto order = data.find("order");
  // find() gives end() for anything but an object, so an empty answer is refused here too.
  if (order == data.end() || !order->is_object()) refuse("fire response missing order");
  return VersionedOrder{core::Order::fromJson(*order), versionIn(data, 0)};
}

OrderLockInfo lockIn(const ApiResponse& answer) {
  // An empty answer reads as an empty object, which is no lock.
  const Json& data = answer.data();
  // With the empty object, fromJson reports "employeeId" as missing.
  return OrderLockInfo::fromJson(data.is_null() ? Json::object() : data);
}

// Only the id is read from the answer; a missing or non-text id is refused.
core::OrderReturnResult returnIn(const ApiResponse& answer) {
  const Json& data = answer.data();
  const auto id = data.find("id");
  if (id == data.end() || !id->is_string()) refuse("return response missing id");
  return core::OrderReturnResult{id->get<std::string>()};
}

}  // namespace cashier::detail
