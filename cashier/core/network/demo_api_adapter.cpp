#include "cashier/core/network/demo_api_adapter.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_aggregator_orders.h"
#include "cashier/core/network/demo_body_reads.h"
#include "cashier/core/network/demo_branch.h"
#include "cashier/core/network/demo_cash_movements.h"
#include "cashier/core/network/demo_customers.h"
#include "cashier/core/network/demo_debts.h"
#include "cashier/core/network/demo_fiscal.h"
#include "cashier/core/network/demo_reports.h"
#include "cashier/core/network/demo_reservations.h"
#include "core/enums/wire_enum.h"
#include "core/models/order.h"
#include "core/models/order_item.h"
#include "core/models/payment.h"
#include "core/records/lenient_json.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/order_policies.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using demo_body::valueOf;
using demo_body::wholeNumberOf;
using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kDemo = "demo";
constexpr const char* kEmployeeId = "demo-emp-1";
constexpr std::chrono::seconds kLockTime{300};

// The path's non-empty parts between "/"; a missing one is the empty text.
class Segments {
 public:
  explicit Segments(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      if (end > start) m_parts.emplace_back(path.substr(start, end - start));
      start = end + 1;
    }
  }
  [[nodiscard]] std::string at(size_t k) const {
    return k < m_parts.size() ? std::string(m_parts[k]) : std::string();
  }
  [[nodiscard]] std::string beforeLast() const {
    return m_parts.size() >= 2 ? std::string(m_parts[m_parts.size() - 2]) : std::string();
  }
  [[nodiscard]] size_t size() const { return m_parts.size(); }

 private:
  std::vector<std::string_view> m_parts;
};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexDigit(text[i + 1]);
      const int lo = hexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i] == '+' ? ' ' : text[i];
  }
  return out;
}

// The query's pairs; a key given twice keeps its last value.
std::map<std::string, std::string> queryOf(std::string_view query) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  while (start < query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    const size_t eq = pair.find('=');
    if (!pair.empty()) {
      out[percentDecoded(pair.substr(0, eq))] =
          eq == std::string_view::npos ? std::string() : percentDecoded(pair.substr(eq + 1));
    }
    start = end + 1;
  }
  return out;
}

// Only a JSON object is a body; no bytes, other values and text that is not
// UTF-8 JSON give none.
std::optional<json> readBody(const std::optional<std::string>& bytes) {
  if (!bytes || bytes->empty()) return std::nullopt;
  json parsed = core::parseJsonOrDiscarded(*bytes);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// Stable across runs and builds, unlike std::hash.
uint32_t hashOf(std::string_view text) {
  uint32_t h = 2166136261U;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619U;
  }
  return h;
}

std::string orderNumberOf(std::string_view id) {
  std::string digits = std::to_string(hashOf(id) % 1000);
  return std::string(3 - digits.size(), '0') + digits;
}

template <core::WireEnum E>
std::optional<E> wireAt(const std::optional<json>& body, std::string_view key) {
  if (!body) return std::nullopt;
  const json* v = core::lenient::present(*body, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return core::enumFromWire<E>(v->get<std::string>());
}

bool has(const std::optional<json>& body, std::string_view key) {
  return body && body->contains(key);
}

core::List<core::OrderItem> linesOf(const std::optional<json>& body) {
  if (!body) return {};
  const json* items = core::lenient::present(*body, "items");
  if (items == nullptr || !items->is_array()) return {};
  std::vector<core::OrderItem> lines;
  for (const json& line : *items) {
    core::lenient::expectObject(line, core::OrderItem::kTypeName);
    lines.push_back(core::OrderItem::fromJson(line));
  }
  return lines;
}

double sumOf(const core::List<core::OrderItem>& lines) {
  double sum = 0.0;
  for (const auto& line : lines) sum += line.totalPrice;
  return sum;
}

ordered_json listOf(const auto& records) {
  ordered_json out = ordered_json::array();
  for (const auto& r : records) out.push_back(r.toJson());
  return out;
}

}  // namespace

struct DemoApiAdapter::Kept {
  struct Answer {
    int status = 200;
    ordered_json value;
  };

  // An order as the server holds it: its version counts every change.
  struct KeptOrder {
    core::Order order;
    int64_t version = 1;
    ordered_json events = ordered_json::array();
    ordered_json returns = ordered_json::array();
  };

  explicit Kept(core::DateTime start)
      : branch(seededDemoBranch(start)),
        debts(start, branch.employee.id, branch.employee.name),
        fiscal(start),
        customers(start) {
    shift = branch.shift;
  }

  DemoBranch branch;
  DemoDebts debts;
  DemoFiscal fiscal;
  DemoCustomers customers;
  core::Shift shift;  // the shift now: the seeded one until it is closed
  std::optional<core::Shift> lastClosed;
  std::vector<KeptOrder> orders;
  std::vector<core::Payment> payments;
  std::map<std::string, int64_t> tableVersions;
  DemoReservations reservations;
  DemoCashMovements cashMovements;
  int64_t orderCount = 0;
  int64_t paymentCount = 0;
  int64_t eventCount = 0;
  int64_t returnCount = 0;
  int64_t shiftCount = 1;

  Answer route(const std::string& method, std::string_view path, std::string_view query,
               const std::optional<json>& body, core::DateTime now);

  KeptOrder* findOrder(std::string_view id) {
    for (auto& kept : orders) {
      if (kept.order.id == id) return &kept;
    }
    return nullptr;
  }

  core::Order builtOrder(const std::optional<json>& body, std::optional<std::string> id,
                         core::DateTime now) {
    core::Order order;
    order.items = linesOf(body);
    order.orderType = wireAt<core::OrderType>(body, "orderType").value_or(core::OrderType::dineIn);
    order.tableId = valueOf<std::string>(body, "tableId");
    order.guestCount = wholeNumberOf(body, "guestCount");
    // Numbered only once the body was read: a refused one takes no number.
    order.id = id ? std::move(*id) : "demo-order-" + std::to_string(++orderCount);
    order.orderNumber = orderNumberOf(order.id);
    order.subtotal = sumOf(order.items);
    order.total = order.subtotal;
    order.deviceId = kDemo;
    order.source = core::OrderSource::own;
    order.status = core::OrderStatus::draft;
    order.cashierSessionId = shift.id;
    // Kept orders are listed newest first by this time.
    order.createdAt = now;
    order.updatedAt = now;
    return order;
  }

  KeptOrder made(core::Order order, core::DateTime now) {
    KeptOrder added{std::move(order)};
    addEvent(added, std::nullopt, added.order.status, now);
    return added;
  }

  void addEvent(KeptOrder& kept, std::optional<core::OrderStatus> from, core::OrderStatus to,
                core::DateTime at) {
    kept.events.push_back(ordered_json{
        {"id", "demo-event-" + std::to_string(++eventCount)},
        {"orderId", kept.order.id},
        {"fromStatus", from ? ordered_json(std::string(core::enumWire(*from))) : nullptr},
        {"toStatus", std::string(core::enumWire(to))},
        {"occurredAt", at.toIso8601()},
        {"employeeId", kEmployeeId}});
  }

  static ordered_json versioned(const KeptOrder& kept) {
    return ordered_json{{"order", kept.order.toJson()}, {"version", kept.version}};
  }

  // One aspect of an order changed as the body says; false for an aspect
  // that no change names.
  bool change(KeptOrder& kept, std::string_view aspect, const std::optional<json>& body,
              core::DateTime now);

  Answer ordersPage(const std::map<std::string, std::string>& query) const;
  ordered_json builtPayment(const std::optional<json>& body, core::DateTime now);
  ordered_json changedTable(std::string_view id, const std::optional<json>& body,
                            core::DateTime now);
  static void keepReturn(KeptOrder& kept, const std::string& returnId,
                         const std::optional<json>& body);
  ordered_json closedShift(const std::optional<json>& body, core::DateTime now);
  ordered_json openedShift(const std::optional<json>& body, core::DateTime now);
  [[nodiscard]] ordered_json activeShifts() const;
  [[nodiscard]] static ordered_json branchSettings();
  [[nodiscard]] ordered_json lock(std::string_view orderId, core::DateTime now) const;
};

DemoApiAdapter::DemoApiAdapter(std::string apiBase, std::shared_ptr<TimerFactory> timers)
    : m_apiBase(std::move(apiBase)), m_timers(std::move(timers)) {
  m_kept = std::make_unique<Kept>(now());
}

DemoApiAdapter::~DemoApiAdapter() = default;

core::DateTime DemoApiAdapter::now() const {
  return m_timers->clock().now();
}

QCoro::Task<TransportReply> DemoApiAdapter::send(TransportRequest request) {
  co_return fetch(request);
}

TransportReply DemoApiAdapter::fetch(const TransportRequest& request) {
  const std::string method = core::toUpperForMatch(request.method);
  std::string_view path = request.url;
  const size_t mark = path.find('?');
  const std::string_view query =
      mark == std::string_view::npos ? std::string_view() : path.substr(mark + 1);
  path = path.substr(0, mark);
  if (path.starts_with(m_apiBase)) path.remove_prefix(m_apiBase.size());
  const std::optional<json> body = readBody(request.body);

  Kept::Answer answer;
  try {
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
  const Segments segments(path);
  const bool get = method == "GET";
  const bool post = method == "POST";
  const bool patch = method == "PATCH";

  if (Answer moved; cashMovements.route(method, path, body, now, moved.status, moved.value)) {
    return moved;
  }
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
    const auto count = static_cast<int64_t>(branch.products.size());
    return {200, ordered_json{{"items", listOf(branch.products)},
                              {"page", 0},
                              {"pageSize", count},
                              {"total", count}}};
  }
  if (path == "/menu/combos") return {200, listOf(branch.combos)};
  // A product's own lists, as its record carries them.
  if (path.ends_with("/variants")) {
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
  if (patch && path.starts_with("/reservations/") && segments.size() == 3) {
    return {200, reservations.changed(segments.at(1), segments.at(2), body, now)};
  }
  if (path == "/sessions/active") return {200, activeShifts()};
  if (post && path == "/sessions/open") return {200, openedShift(body, now)};
  if (post && path.ends_with("/close")) return {200, closedShift(body, now)};
  if (get && path == "/sessions/last-closed") {
    return {200, lastClosed ? ordered_json(lastClosed->toJson()) : ordered_json(nullptr)};
  }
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
      const json* given = body ? core::lenient::present(*body, "id") : nullptr;
      const std::string returnId = given ? core::record::jsonTextForm(*given)
                                         : "demo-return-" + std::to_string(++returnCount);
      if (found != nullptr) keepReturn(*found, returnId, body);
      return {200, ordered_json{{"id", returnId}}};
    }
    if (patch || (post && aspect == "fire")) {
      // Changed on a copy, so that a body refused halfway changes nothing.
      if (found == nullptr) {
        KeptOrder next = made(builtOrder(body, id, now), now);
        change(next, aspect, body, now);
        orders.push_back(std::move(next));
        return {200, versioned(orders.back())};
      }
      KeptOrder next = *found;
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
    if (auto report = demoReport(path, queryOf(query), made, branch)) {
      return {200, std::move(*report)};
    }
  }
  if (get) return {200, ordered_json::array()};
  return {200, ordered_json::object()};
}

// A return is kept once by its id, so that a repeated request records nothing new.
void DemoApiAdapter::Kept::keepReturn(KeptOrder& kept, const std::string& returnId,
                                      const std::optional<json>& body) {
  for (const auto& keptReturn : kept.returns) {
    if (keptReturn.value("id", std::string()) == returnId) return;
  }
  const json* lines = body ? core::lenient::present(*body, "lines") : nullptr;
  const double refund = valueOf<double>(body, "cashRefund").value_or(0.0) +
                        valueOf<double>(body, "cardRefund").value_or(0.0);
  kept.returns.push_back(
      ordered_json{{"id", returnId},
                   {"lines", lines != nullptr && lines->is_array() ? ordered_json(*lines)
                                                                   : ordered_json::array()},
                   {"refundAmount", refund}});
}

bool DemoApiAdapter::Kept::change(KeptOrder& kept, std::string_view aspect,
                                  const std::optional<json>& body, core::DateTime now) {
  core::Order& order = kept.order;
  // A figure the till sent, else what the lines add up to.
  const auto figure = [&](std::string_view key, double otherwise) {
    return valueOf<double>(body, key).value_or(otherwise);
  };
  if (aspect == "items") {
    order.items = linesOf(body);
    const double sum = sumOf(order.items);
    order.subtotal = figure("subtotal", sum);
    order.discount = figure("discount", 0.0);
    order.serviceCharge = figure("serviceCharge", 0.0);
    order.roomCharge = figure("roomCharge", 0.0);
    order.deliveryFee = figure("deliveryFee", 0.0);
    order.roomTimeMinutes = wholeNumberOf(body, "roomTimeMinutes").value_or(0);
    order.total = figure("total", sum);
    return true;
  }
  if (aspect == "fire") {
    std::vector<core::OrderItem> fired = order.items.items();
    for (auto& line : fired) {
      line.firedQuantity = line.quantity;
      line.firedWeight = line.weight;
    }
    order.items = std::move(fired);
    return true;
  }
  if (aspect == "status") {
    const auto to = wireAt<core::OrderStatus>(body, "status");
    if (!to || *to == order.status) return false;
    addEvent(kept, order.status, *to, now);
    order.status = *to;
    return true;
  }
  if (aspect == "notes") {
    order.note = valueOf<std::string>(body, "notes");
    return true;
  }
  if (aspect == "customer") {
    order.customerId = valueOf<std::string>(body, "customerId");
    order.customerName = valueOf<std::string>(body, "customerName");
    order.customerPhone = valueOf<std::string>(body, "customerPhone");
    order.customerAddress = valueOf<std::string>(body, "customerAddress");
    return true;
  }
  if (aspect == "waiter") {
    order.waiterId = valueOf<std::string>(body, "waiterId");
    return true;
  }
  if (aspect == "table") {
    order.tableId = valueOf<std::string>(body, "tableId");
    order.serviceCharge = figure("serviceCharge", order.serviceCharge);
    order.roomCharge = figure("roomCharge", order.roomCharge);
    order.total = figure("total", order.total);
    return true;
  }
  if (aspect == "guests") {
    order.guestCount = wholeNumberOf(body, "guestCount");
    return true;
  }
  if (aspect == "label") {
    order.label = valueOf<std::string>(body, "label");
    return true;
  }
  return false;
}

// All on the first page, newest first; the filters of the till's reads.
DemoApiAdapter::Kept::Answer DemoApiAdapter::Kept::ordersPage(
    const std::map<std::string, std::string>& query) const {
  const auto given = [&](const char* key) -> const std::string* {
    const auto found = query.find(key);
    return found == query.end() ? nullptr : &found->second;
  };
  const std::string* active = given("active");
  const std::string* status = given("status");
  const std::string* table = given("tableId");
  const std::string* page = given("page");
  ordered_json items = ordered_json::array();
  if (page == nullptr || *page == "0") {
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      const core::Order& order = it->order;
      if (active && *active == "true" && core::isFinishedStatus(order.status)) continue;
      if (status && std::string(core::enumWire(order.status)) != *status) continue;
      if (table && order.tableId != *table) continue;
      items.push_back(order.toJson());
    }
  }
  const auto count = static_cast<int64_t>(items.size());
  return {200, ordered_json{{"items", std::move(items)},
                            {"page", page ? std::strtoll(page->c_str(), nullptr, 10) : 0},
                            {"pageSize", count},
                            {"total", count}}};
}

ordered_json DemoApiAdapter::Kept::builtPayment(const std::optional<json>& body,
                                                core::DateTime now) {
  core::Payment payment;
  payment.id = "demo-pay-" + std::to_string(++paymentCount);
  const json* orderId = body ? core::lenient::present(*body, "orderId") : nullptr;
  payment.orderId = orderId ? core::record::jsonTextForm(*orderId) : "demo-order-1";
  payment.amount = valueOf<double>(body, "amount").value_or(0.0);
  payment.method = wireAt<core::PaymentType>(body, "method").value_or(core::PaymentType::cash);
  payment.receivedAmount = valueOf<double>(body, "receivedAmount");
  payment.changeAmount = valueOf<double>(body, "changeAmount");
  payment.deviceId = kDemo;
  payment.cashierSessionId = shift.id;
  payment.createdAt = now;
  if (payment.method == core::PaymentType::debt) {
    if (const auto debtorId = valueOf<std::string>(body, "debtorId")) {
      debts.charge(*debtorId, core::parseDebtorType(valueOf<std::string>(body, "debtorType")),
                   payment.amount, payment.orderId, now);
    }
  }
  payments.push_back(payment);
  return payment.toJson();
}

ordered_json DemoApiAdapter::Kept::changedTable(std::string_view id,
                                                const std::optional<json>& body,
                                                core::DateTime now) {
  core::RestaurantTable* table = &branch.tables.front();
  bool known = false;
  for (auto& candidate : branch.tables) {
    if (candidate.id == id) {
      table = &candidate;
      known = true;
    }
  }
  int64_t& version = tableVersions.try_emplace(table->id, 1).first->second;
  if (!known) return ordered_json{{"table", table->toJson()}, {"version", version}};
  if (const auto status = wireAt<core::TableStatus>(body, "status")) {
    if (*status != table->status) {
      table->occupiedAt = *status == core::TableStatus::occupied
                              ? std::optional<core::DateTime>(now)
                              : std::nullopt;
    }
    table->status = *status;
  }
  if (has(body, "currentOrderId"))
    table->currentOrderId = valueOf<std::string>(body, "currentOrderId");
  if (has(body, "currentGuests")) table->currentGuests = wholeNumberOf(body, "currentGuests");
  if (valueOf<bool>(body, "clearCurrentOrderId").value_or(false)) table->currentOrderId.reset();
  if (valueOf<bool>(body, "clearCurrentGuests").value_or(false)) table->currentGuests.reset();
  table->updatedAt = now;
  ++version;
  return ordered_json{{"table", table->toJson()}, {"version", version}};
}

ordered_json DemoApiAdapter::Kept::activeShifts() const {
  ordered_json list = ordered_json::array();
  if (shift.status == core::ShiftStatus::open) list.push_back(shift.toJson());
  return list;
}

// Opening while a shift is open answers that one; after a close, a new shift.
ordered_json DemoApiAdapter::Kept::openedShift(const std::optional<json>& body,
                                               core::DateTime now) {
  if (shift.status == core::ShiftStatus::open) {
    return ordered_json{{"session", shift.toJson()}, {"alreadyOpen", true}};
  }
  core::Shift opened = branch.shift;
  ++shiftCount;
  opened.id = "demo-shift-" + std::to_string(shiftCount);
  opened.shiftNumber = std::to_string(shiftCount);
  opened.startTime = now;
  opened.beginningCash = valueOf<double>(body, "openingCash")
                             .value_or(valueOf<double>(body, "beginningCash").value_or(0.0));
  opened.createdAt = now;
  opened.updatedAt = now;
  shift = std::move(opened);
  return ordered_json{{"session", shift.toJson()}, {"alreadyOpen", false}};
}

// The count the till sent, else the float; the demo keeps no shift totals, so
// the drawer is expected to hold the float.
ordered_json DemoApiAdapter::Kept::closedShift(const std::optional<json>& body,
                                               core::DateTime now) {
  if (shift.status == core::ShiftStatus::closed) return shift.toJson();
  const double counted = valueOf<double>(body, "actualCash").value_or(shift.beginningCash);
  shift.endTime = now;
  shift.endingCash = counted;
  shift.expectedCash = shift.beginningCash;
  shift.actualCash = counted;
  shift.variance = counted - shift.beginningCash;
  shift.leftInDrawer = valueOf<double>(body, "leftInDrawer");
  shift.closeNote = valueOf<std::string>(body, "notes");
  shift.status = core::ShiftStatus::closed;
  shift.updatedAt = now;
  lastClosed = shift;
  return shift.toJson();
}

// The branch settings' own defaults, spelled out.
ordered_json DemoApiAdapter::Kept::branchSettings() {
  return ordered_json{{"serviceMode", "RESTAURANT"},
                      {"multiTill", true},
                      {"showCurrency", true},
                      {"currency", "UZS"},
                      {"serviceChargeEnabled", false},
                      {"serviceChargeRate", 0},
                      {"takeawayServiceChargeRate", 0},
                      {"takeawayFixedPrice", 0},
                      {"vatRate", 12},
                      {"kitchenCancelWindowMinutes", 5},
                      {"allowKitchenItemCancel", false},
                      {"sessionTimeoutMinutes", 5},
                      {"cashWarningThreshold", 0},
                      {"carryOverDrawerCash", false}};
}

ordered_json DemoApiAdapter::Kept::lock(std::string_view orderId, core::DateTime now) const {
  return ordered_json{{"orderId", orderId},
                      {"deviceId", kDemo},
                      {"employeeId", kEmployeeId},
                      {"acquiredAt", now.toIso8601()},
                      {"expiresAt", now.add(kLockTime).toIso8601()},
                      {"lastHeartbeatAt", now.toIso8601()}};
}

}  // namespace cashier
