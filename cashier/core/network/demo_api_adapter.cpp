#include "cashier/core/network/demo_api_adapter.h"

#include <cmath>
#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/enums/wire_enum.h"
#include "core/models/order.h"
#include "core/models/order_item.h"
#include "core/models/payment.h"
#include "core/records/lenient_json.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kDemo = "demo";
constexpr const char* kEmployeeId = "demo-emp-1";
constexpr const char* kEmployeeName = "Demo Kassir";
constexpr const char* kShiftId = "demo-shift-1";
constexpr const char* kRoomName = "Asosiy zal";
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

 private:
  std::vector<std::string_view> m_parts;
};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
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
E wireOr(const std::optional<json>& body, std::string_view key, E fallback) {
  if (!body) return fallback;
  const json* v = core::lenient::present(*body, key);
  if (v == nullptr || !v->is_string()) return fallback;
  return core::enumFromWire<E>(v->get<std::string>()).value_or(fallback);
}

template <class T>
std::optional<T> valueOf(const std::optional<json>& body, std::string_view key) {
  return body ? core::lenient::valueAt<T>(*body, key) : std::nullopt;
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

ordered_json listOf(const auto& records) {
  ordered_json out = ordered_json::array();
  for (const auto& r : records) out.push_back(r.toJson());
  return out;
}

}  // namespace

struct DemoApiAdapter::Answer {
  int status = 200;
  ordered_json value;
};

DemoApiAdapter::DemoApiAdapter(std::string apiBase, std::shared_ptr<TimerFactory> timers)
    : m_apiBase(std::move(apiBase)), m_timers(std::move(timers)), m_startTime(now()) {
  const core::DateTime t = m_startTime;

  m_employee.id = kEmployeeId;
  m_employee.deviceId = kDemo;
  m_employee.name = kEmployeeName;
  m_employee.role = core::UserRole::cashier;
  m_employee.pin = "7590";
  m_employee.createdAt = t;
  m_employee.updatedAt = t;

  const auto category = [&](const char* id, const char* name, int64_t sortOrder) {
    core::Category c;
    c.id = id;
    c.deviceId = kDemo;
    c.name = name;
    c.sortOrder = sortOrder;
    c.createdAt = t;
    c.updatedAt = t;
    return c;
  };
  m_categories = {category("demo-cat-food", "Taomlar", 1),
                  category("demo-cat-drink", "Ichimliklar", 2)};

  const auto product = [&](const char* id, const char* name, const char* categoryId,
                           int64_t sortOrder, double price) {
    core::Product p;
    p.id = id;
    p.deviceId = kDemo;
    p.name = name;
    p.categoryId = categoryId;
    p.sortOrder = sortOrder;
    p.price = price;
    p.createdAt = t;
    p.updatedAt = t;
    return p;
  };
  m_products = {
      product("demo-p-osh", "Osh", "demo-cat-food", 1, 32000),
      product("demo-p-somsa", "Somsa", "demo-cat-food", 2, 12000),
      product("demo-p-lagmon", "Lag'mon", "demo-cat-food", 3, 28000),
      product("demo-p-choy", "Ko'k choy", "demo-cat-drink", 4, 5000),
      product("demo-p-kola", "Cola 0.5", "demo-cat-drink", 5, 12000),
      product("demo-p-suv", "Suv 0.5", "demo-cat-drink", 6, 4000),
  };

  m_room.id = "demo-room-1";
  m_room.name = kRoomName;
  m_room.capacity = 40;
  m_room.displayOrder = 1;
  m_room.createdAt = t;
  m_room.updatedAt = t;

  std::vector<core::RestaurantTable> tables;
  for (int64_t i = 1; i <= 6; ++i) {
    core::RestaurantTable table;
    table.id = "demo-table-" + std::to_string(i);
    table.deviceId = kDemo;
    table.roomId = m_room.id;
    table.number = i;
    table.section = kRoomName;
    table.capacity = 4;
    table.createdAt = t;
    table.updatedAt = t;
    tables.push_back(std::move(table));
  }
  m_tables = std::move(tables);

  m_shift.id = kShiftId;
  m_shift.shiftNumber = "1";
  m_shift.userId = kEmployeeId;
  m_shift.userName = kEmployeeName;
  m_shift.startTime = t;
  m_shift.beginningCash = 100000;
  m_shift.deviceId = kDemo;
  m_shift.createdAt = t;
  m_shift.updatedAt = t;
}

core::DateTime DemoApiAdapter::now() const {
  return m_timers->clock().now();
}

QCoro::Task<TransportReply> DemoApiAdapter::send(TransportRequest request) {
  co_return fetch(request);
}

TransportReply DemoApiAdapter::fetch(const TransportRequest& request) {
  const std::string method = core::toUpperForMatch(request.method);
  std::string_view path = request.url;
  path = path.substr(0, path.find('?'));
  if (path.starts_with(m_apiBase)) path.remove_prefix(m_apiBase.size());
  const std::optional<json> body = readBody(request.body);

  Answer answer;
  try {
    answer = route(method, path, body);
  } catch (const core::RecordReadError& e) {
    throw TransportError(TransportError::Kind::badResponse, "demo: " + e.describe());
  } catch (const json::exception& e) {
    throw TransportError(TransportError::Kind::badResponse, std::string("demo: ") + e.what());
  }
  return TransportReply{answer.status, HttpHeaders{{"content-type", "application/json"}},
                        core::dumpJson(answer.value)};
}

DemoApiAdapter::Answer DemoApiAdapter::route(const std::string& method, std::string_view path,
                                             const std::optional<json>& body) {
  const Segments segments(path);
  const bool get = method == "GET";
  const bool post = method == "POST";
  const bool patch = method == "PATCH";

  if (path == "/employees") return {200, ordered_json::array({m_employee.toJson()})};
  if (post && path == "/employees/verify-pin") {
    // Any PIN opens demo mode.
    return {200, ordered_json{{"valid", true},
                              {"user", m_employee.toJson()},
                              {"employeeId", m_employee.id},
                              {"employeeName", m_employee.name},
                              {"role", "cashier"}}};
  }
  if (path == "/menu/categories") return {200, listOf(m_categories)};
  if (path == "/menu/products") {
    const auto count = static_cast<int64_t>(m_products.size());
    return {200,
            ordered_json{
                {"items", listOf(m_products)}, {"page", 0}, {"pageSize", count}, {"total", count}}};
  }
  if (path.ends_with("/variants") || path.ends_with("/modifier-groups")) {
    return {200, ordered_json::array()};
  }
  if (path == "/rooms") return {200, ordered_json::array({m_room.toJson()})};
  if (path == "/tables") return {200, listOf(m_tables)};
  // An order's status change goes on to the order rows below.
  if (patch && path.starts_with("/tables/") && path.ends_with("/status")) {
    return {200,
            ordered_json{{"table", tableById(segments.beforeLast()).toJson()}, {"version", 1}}};
  }
  if (path == "/sessions/active") return {200, ordered_json::array()};
  if (post && path == "/sessions/open") {
    return {200, ordered_json{{"session", m_shift.toJson()}, {"alreadyOpen", true}}};
  }
  if (post && path.ends_with("/close")) return {200, closedShift()};
  if (contains(path, "/lock")) {
    if (method == "DELETE") return {204, ordered_json::object()};
    return {200, lock(segments.at(1))};
  }
  if (get && path == "/orders") {
    return {200, ordered_json{
                     {"items", ordered_json::array()}, {"page", 0}, {"pageSize", 0}, {"total", 0}}};
  }
  if (post && path == "/orders") {
    return {200, ordered_json{{"order", builtOrder(body, std::nullopt, false)}, {"version", 1}}};
  }
  if (get && path.starts_with("/orders/")) {
    return {200, ordered_json{{"order", builtOrder(body, segments.at(1), false)},
                              {"version", 1},
                              {"statusEvents", ordered_json::array()}}};
  }
  if (patch && path.starts_with("/orders/")) {
    return {200,
            ordered_json{{"order", builtOrder(body, segments.at(1), path.ends_with("/status"))},
                         {"version", 1}}};
  }
  if (path.starts_with("/payments/order/")) return {200, ordered_json::array()};
  if (post && path == "/payments") return {200, builtPayment(body)};
  if (get) return {200, ordered_json::array()};
  return {200, ordered_json::object()};
}

ordered_json DemoApiAdapter::builtOrder(const std::optional<json>& body,
                                        std::optional<std::string> id, bool takesStatus) {
  core::Order order;
  order.items = linesOf(body);
  order.id = id ? std::move(*id) : "demo-order-" + std::to_string(++m_orders);
  order.orderNumber = orderNumberOf(order.id);
  order.orderType = wireOr(body, "orderType", core::OrderType::dineIn);
  order.tableId = valueOf<std::string>(body, "tableId");
  if (body) {
    if (const json* guests = core::lenient::present(*body, "guestCount")) {
      try {
        order.guestCount = core::record::readWholeNumber(*guests);
      } catch (core::RecordReadError& e) {
        e.prependPath("guestCount");
        throw;
      }
    }
  }
  double sum = 0.0;
  for (const auto& line : order.items) sum += line.totalPrice;
  order.subtotal = sum;
  order.total = sum;
  order.deviceId = kDemo;
  order.source = core::OrderSource::own;
  order.status =
      takesStatus ? wireOr(body, "status", core::OrderStatus::draft) : core::OrderStatus::draft;
  order.cashierSessionId = kShiftId;
  order.createdAt = m_startTime;
  order.updatedAt = now();
  return order.toJson();
}

ordered_json DemoApiAdapter::builtPayment(const std::optional<json>& body) {
  core::Payment payment;
  payment.id = "demo-pay-" + std::to_string(++m_payments);
  const json* orderId = body ? core::lenient::present(*body, "orderId") : nullptr;
  payment.orderId = orderId ? core::record::jsonTextForm(*orderId) : "demo-order-1";
  payment.amount = valueOf<double>(body, "amount").value_or(0.0);
  payment.method = wireOr(body, "method", core::PaymentType::cash);
  payment.receivedAmount = valueOf<double>(body, "receivedAmount");
  payment.changeAmount = valueOf<double>(body, "changeAmount");
  payment.deviceId = kDemo;
  payment.cashierSessionId = kShiftId;
  payment.createdAt = now();
  return payment.toJson();
}

ordered_json DemoApiAdapter::closedShift() const {
  core::Shift closed = m_shift;
  closed.endTime = now();
  closed.endingCash = closed.beginningCash;
  closed.expectedCash = closed.beginningCash;
  closed.actualCash = closed.beginningCash;
  closed.variance = 0.0;
  closed.status = core::ShiftStatus::closed;
  return closed.toJson();
}

ordered_json DemoApiAdapter::lock(std::string_view orderId) const {
  const core::DateTime at = now();
  return ordered_json{{"orderId", orderId},
                      {"deviceId", kDemo},
                      {"employeeId", kEmployeeId},
                      {"acquiredAt", at.toIso8601()},
                      {"expiresAt", at.add(kLockTime).toIso8601()},
                      {"lastHeartbeatAt", at.toIso8601()}};
}

const core::RestaurantTable& DemoApiAdapter::tableById(std::string_view id) const {
  for (const auto& table : m_tables) {
    if (table.id == id) return table;
  }
  return m_tables.front();
}

}  // namespace cashier
