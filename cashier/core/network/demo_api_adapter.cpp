/*
 * Answers REST requests from memory: `send` passes the request to `fetch`, which cuts the URL into
 * path and query, reads the body and leaves the choice of answer to `Kept::route`. What requests
 * change is held in `Kept`, so it lasts as long as the adapter. The rows of `route` are tried from
 * top to bottom and some overlap, so their order is part of the behaviour. A body value that
 * cannot be read leaves as a TransportError; other requests come back as a status with JSON.
 */
#include "cashier/core/network/demo_api_adapter.h"

#include <exception>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_aggregator_orders.h"
#include "cashier/core/network/demo_kept.h"
#include "cashier/core/network/demo_reports.h"
#include "cashier/core/network/demo_request.h"
#include "core/records/lenient_json.h"
#include "core/utils/json_text.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using demo_request::contains;
using demo_request::listOf;
using demo_request::queryOf;
using demo_request::readBody;
using demo_request::Segments;
using nlohmann::json;
using nlohmann::ordered_json;

}  // namespace

// `timers` must not be null: its clock is read here at once, through `now()`, to stamp the seeded
// records. The state is made in the body, when `m_timers` is already set.
DemoApiAdapter::DemoApiAdapter(std::string apiBase, std::shared_ptr<TimerFactory> timers)
    : m_apiBase(std::move(apiBase)), m_timers(std::move(timers)) {
  m_kept = std::make_unique<Kept>(now());
}

// Defined here, where `Kept` is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
DemoApiAdapter::~DemoApiAdapter() = default;

core::DateTime DemoApiAdapter::now() const {
  return m_timers->clock().now();
}

// Nothing is awaited, so the request is answered in one go; what `fetch` throws reaches the
// awaiting caller through the task.
QCoro::Task<TransportReply> DemoApiAdapter::send(TransportRequest request) {
  co_return fetch(request);
}

TransportReply DemoApiAdapter::fetch(const TransportRequest& request) {
  const std::string method = core::toUpperForMatch(request.method);
  // Path and query are views into `request.url`, not copies. With the base "/api",
  // "/api/orders?limit=5" has its mark at 11, which gives the query "limit=5" and, once the base
  // is removed, the path "/orders". A URL that does not start with the base keeps its whole path.
  std::string_view path = request.url;
  const size_t mark = path.find('?');
  const std::string_view query =
      mark == std::string_view::npos ? std::string_view() : path.substr(mark + 1);
  path = path.substr(0, mark);
  if (path.starts_with(m_apiBase)) path.remove_prefix(m_apiBase.size());
  const std::optional<json> body = readBody(request.body);

  Kept::Answer answer;
  try {
    // The clock is read once per request, so all the stamps one request makes agree. Nothing is
    // rolled back when a row throws: one that must change all or nothing works on a copy, as the
    // order changes do.
    answer = m_kept->route(method, path, query, body, now());
  } catch (const core::RecordReadError& e) {
    throw TransportError(TransportError::Kind::badResponse, "demo: " + e.describe());
  } catch (const json::exception& e) {
    throw TransportError(TransportError::Kind::badResponse, std::string("demo: ") + e.what());
  }
  return TransportReply{answer.status, HttpHeaders{{"content-type", "application/json"}},
                        core::dumpJson(answer.value)};
}

DemoApiAdapter::Kept::Answer DemoApiAdapter::Kept::route(const std::string& method,
                                                         std::string_view path,
                                                         std::string_view query,
                                                         const std::optional<json>& body,
                                                         core::DateTime now) {
  // The leading slash makes no segment: "/orders/7/fire" has "7" at 1 and "fire" at 2.
  const Segments segments(path);
  const bool get = method == "GET";
  const bool post = method == "POST";
  const bool patch = method == "PATCH";

  // The call fills the status and value of `moved` through references, and its result tells
  // whether the request was one of its own.
  if (Answer moved; cashMovements.route(method, path, body, now, moved.status, moved.value)) {
    return moved;
  }
  // A row that tests only the path, like this one, answers whatever the method.
  if (path == "/employees") return {200, ordered_json::array({branch.employee.toJson()})};
  if (post && path == "/employees/verify-pin") {
    // Any PIN opens demo mode.
    return {200, ordered_json{{"valid", true},
                              {"user", branch.employee.toJson()},
                              {"employeeId", branch.employee.id},
                              {"employeeName", branch.employee.name},
                              {"role", "cashier"}}};
  }
  if (path == "/menu/categories") return {200, listOf(branch.categories)};
  if (path == "/menu/products") {
    // The whole menu is one page, so page size and total are the same count, 9 for the seeded
    // branch.
    const auto count = static_cast<int64_t>(branch.products.size());
    return {200, ordered_json{{"items", listOf(branch.products)},
                              {"page", 0},
                              {"pageSize", count},
                              {"total", count}}};
  }
  if (path == "/menu/combos") return {200, listOf(branch.combos)};
  // A product's own lists, as its record carries them.
  if (path.ends_with("/variants")) {
    // The id is the segment before the last: a path ending in "/demo-p-shashlik/variants" lists
    // two variants. An unknown product, or one without variants, gives an empty list.
    const core::Product* product = branch.product(segments.beforeLast());
    return {200, product && product->variants ? listOf(*product->variants) : ordered_json::array()};
  }
  if (path.ends_with("/modifier-groups")) {
    const core::Product* product = branch.product(segments.beforeLast());
    return {200,
            product && product->modifiers ? listOf(*product->modifiers) : ordered_json::array()};
  }
  if (path == "/rooms") return {200, listOf(branch.rooms)};
  if (path == "/tables") return {200, listOf(branch.tables)};
  // An order's status change goes on to the order rows below.
  if (patch && path.starts_with("/tables/") && path.ends_with("/status")) {
    return {200, changedTable(segments.beforeLast(), body, now)};
  }
  if (get && path == "/customers") return {200, customers.listed(queryOf(query))};
  if (post && path == "/customers") {
    Answer made;
    made.status = customers.made(body, now, made.value);
    return made;
  }
  if (get && path == "/reservations") return {200, reservations.listed(queryOf(query))};
  if (post && path == "/reservations") return {200, reservations.made(body, now)};
  // The count is checked because `at(2)` is read below.
  if (patch && path.starts_with("/reservations/") && segments.size() == 3) {
    return {200, reservations.changed(segments.at(1), segments.at(2), body, now)};
  }
  if (path == "/sessions/active") return {200, activeShifts()};
  if (post && path == "/sessions/open") return {200, openedShift(body, now)};
  // The id in the path is not read, since there is only one current shift to close.
  if (post && path.ends_with("/close")) return {200, closedShift(body, now)};
  if (get && path == "/sessions/last-closed") {
    return {200, lastClosed ? ordered_json(lastClosed->toJson()) : ordered_json(nullptr)};
  }
  // Must stay above the order rows, which would take a GET or PATCH of "/orders/7/lock" for one of
  // the order itself.
  if (contains(path, "/lock")) {
    if (method == "DELETE") return {204, ordered_json::object()};
    return {200, lock(segments.at(1), now)};
  }
  if (get && path == "/orders") return ordersPage(queryOf(query));
  if (post && path == "/orders") {
    orders.push_back(made(builtOrder(body, std::nullopt, now), now));
    return {200, versioned(orders.back())};
  }
  if (path.starts_with("/orders/")) {
    const std::string id = segments.at(1);
    const std::string aspect = segments.size() > 2 ? segments.at(2) : std::string();
    // Null for an unknown id, and each row below treats that in its own way: a read answers a
    // draft that is not kept, a return is given an id but not kept, and a change creates the order
    // and keeps it.
    KeptOrder* found = findOrder(id);
    if (get) {
      if (found == nullptr) {
        // An order this server never saw reads as an empty draft.
        return {200, ordered_json{{"order", builtOrder(std::nullopt, id, now).toJson()},
                                  {"version", 1},
                                  {"statusEvents", ordered_json::array()}}};
      }
      ordered_json answer = versioned(*found);
      answer["statusEvents"] = found->events;
      answer["returns"] = found->returns;
      return {200, std::move(answer)};
    }
    if (post && aspect == "returns") {
      // An id sent by the till is used in its text form; the counter moves only when there is
      // none.
      const json* given = body ? core::lenient::present(*body, "id") : nullptr;
      const std::string returnId = given ? core::record::jsonTextForm(*given)
                                         : "demo-return-" + std::to_string(++returnCount);
      if (found != nullptr) keepReturn(*found, returnId, body);
      return {200, ordered_json{{"id", returnId}}};
    }
    if (patch || (post && aspect == "fire")) {
      // Changed on a copy, so that a body refused halfway changes nothing.
      if (found == nullptr) {
        // The new order takes its id from the path, is built from the body and then changed by the
        // same body. It is kept only after both steps succeed, with the version `made` gave it.
        KeptOrder next = made(builtOrder(body, id, now), now);
        change(next, aspect, body, now);
        orders.push_back(std::move(next));
        return {200, versioned(orders.back())};
      }
      KeptOrder next = *found;
      // Only a reported change raises the version: an order at 3 goes to 4, while a request that
      // changes nothing answers 3 again and drops the copy.
      if (change(next, aspect, body, now)) {
        ++next.version;
        next.order.updatedAt = now;
        *found = std::move(next);
      }
      return {200, versioned(*found)};
    }
  }
  if (get && path.starts_with("/payments/order/")) {
    const std::string orderId = segments.at(2);
    ordered_json list = ordered_json::array();
    for (const auto& payment : payments) {
      if (payment.orderId == orderId) list.push_back(payment.toJson());
    }
    return {200, std::move(list)};
  }
  if (post && path == "/payments") return {200, builtPayment(body, now)};
  ordered_json debt;
  // No status means the request is not about debts and the next rows are tried; otherwise the
  // answer's value is in `debt`. The fiscal row below works the same way.
  if (const auto status = debts.route(method, path, queryOf(query), body, now, debt)) {
    return {*status, std::move(debt)};
  }
  if (get && path == "/settings") return {200, branchSettings()};
  if (get && path == "/settings/tax-integration") {
    return {200, ordered_json{{"taxIntegrationEnabled", false}}};
  }
  if (get && path == "/aggregator/orders") return {200, demoAggregatorOrders()};
  ordered_json fiscalAnswer;
  if (const auto status = fiscal.route(method, path, body, now, fiscalAnswer)) {
    return {*status, std::move(fiscalAnswer)};
  }
  if (get && path.starts_with("/reports/")) {
    std::vector<core::Order> made;
    made.reserve(orders.size());
    for (const KeptOrder& kept : orders) made.push_back(kept.order);
    // Computed from the orders kept at this moment; a path that gives no report falls through to
    // the empty list.
    if (auto report = demoReport(path, queryOf(query), made, branch)) {
      return {200, std::move(*report)};
    }
  }
  // Requests no row has taken still succeed, a read with an empty list and other methods with an
  // empty object.
  if (get) return {200, ordered_json::array()};
  return {200, ordered_json::object()};
}

}  // namespace cashier
