/*
 * Builds and changes the demo's orders and payments from request bodies. builtOrder() makes a
 * draft, made() wraps it with its first event, and change() later replaces one aspect of it,
 * logging status moves through addEvent(). builtPayment() also charges the debts when the method
 * is debt. The counters and the current shift in Kept are shared by these methods, so ids stay
 * unique across orders and new records carry the open session's id.
 */
#include "cashier/core/network/demo_kept.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_body_reads.h"
#include "cashier/core/network/demo_request.h"
#include "core/enums/wire_enum.h"
#include "core/models/order_item.h"
#include "core/records/lenient_json.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

using demo_body::valueOf;
using demo_body::wholeNumberOf;
using demo_kept::kDemo;
using demo_kept::kEmployeeId;
using demo_kept::kLockTime;
using demo_request::linesOf;
using demo_request::orderNumberOf;
using demo_request::sumOf;
using demo_request::wireAt;
using nlohmann::json;
using nlohmann::ordered_json;

}  // namespace

// Returns the order without storing it. A given id is kept as it is and leaves orderCount
// untouched; otherwise the next number is taken, so the first becomes "demo-order-1". A missing
// order type falls back to dine-in.
core::Order DemoApiAdapter::Kept::builtOrder(const std::optional<json>& body,
                                             std::optional<std::string> id, core::DateTime now) {
  core::Order order;
  order.items = linesOf(body);
  order.orderType = wireAt<core::OrderType>(body, "orderType").value_or(core::OrderType::dineIn);
  order.tableId = valueOf<std::string>(body, "tableId");
  order.guestCount = wholeNumberOf(body, "guestCount");
  // Numbered only once the body was read: a refused one takes no number.
  order.id = id ? std::move(*id) : "demo-order-" + std::to_string(++orderCount);
  order.orderNumber = orderNumberOf(order.id);
  order.subtotal = sumOf(order.items);
  // A new order has no charges or discount yet, so its total is the sum of its lines; change()
  // takes such figures later.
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

// Wraps the order at version 1 and logs its creation as an event with no earlier status. The
// caller has to store the result, as nothing is added to orders here.
DemoApiAdapter::Kept::KeptOrder DemoApiAdapter::Kept::made(core::Order order, core::DateTime now) {
  KeptOrder added{std::move(order)};
  addEvent(added, std::nullopt, added.order.status, now);
  return added;
}

// Only writes the log: the order's status and version stay as they are. A missing from becomes a
// JSON null, and eventCount runs across all orders, so event ids do not repeat between them.
void DemoApiAdapter::Kept::addEvent(KeptOrder& kept, std::optional<core::OrderStatus> from,
                                    core::OrderStatus to, core::DateTime at) {
  kept.events.push_back(ordered_json{
      {"id", "demo-event-" + std::to_string(++eventCount)},
      {"orderId", kept.order.id},
      {"fromStatus", from ? ordered_json(std::string(core::enumWire(*from))) : nullptr},
      {"toStatus", std::string(core::enumWire(to))},
      {"occurredAt", at.toIso8601()},
      {"employeeId", kEmployeeId}});
}

// A return is kept once by its id, so that a repeated request records nothing new.
void DemoApiAdapter::Kept::keepReturn(KeptOrder& kept, const std::string& returnId,
                                      const std::optional<json>& body) {
  for (const auto& keptReturn : kept.returns) {
    if (keptReturn.value("id", std::string()) == returnId) return;
  }
  const json* lines = body ? core::lenient::present(*body, "lines") : nullptr;
  // The refund is cash plus card with a missing part as 0, so 5000 in cash and no card gives 5000.
  // The order's own figures are not touched.
  const double refund = valueOf<double>(body, "cashRefund").value_or(0.0) +
                        valueOf<double>(body, "cardRefund").value_or(0.0);
  // Lines that are missing or not an array are kept as an empty array, so readers find an array in
  // every kept return.
  kept.returns.push_back(
      ordered_json{{"id", returnId},
                   {"lines", lines != nullptr && lines->is_array() ? ordered_json(*lines)
                                                                   : ordered_json::array()},
                   {"refundAmount", refund}});
}

// Applies one aspect and tells whether it did. False also comes back for a status that is missing,
// unreadable or the one the order already has. The version is not raised here.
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
    // Sums left out of an "items" body go back to 0 instead of keeping their last value, so the
    // till has to send every charge again with the lines.
    order.discount = figure("discount", 0.0);
    order.serviceCharge = figure("serviceCharge", 0.0);
    order.roomCharge = figure("roomCharge", 0.0);
    order.deliveryFee = figure("deliveryFee", 0.0);
    order.roomTimeMinutes = wholeNumberOf(body, "roomTimeMinutes").value_or(0);
    order.total = figure("total", sum);
    return true;
  }
  if (aspect == "fire") {
    // Works on a copy of the lines and puts the whole list back. Each line is marked as fired in
    // full: with quantity 3 and 1 fired before, it becomes 3. Firing again without new lines
    // changes nothing.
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
    // The event comes before the assignment because it needs the old status as its starting point.
    addEvent(kept, order.status, *to, now);
    order.status = *to;
    return true;
  }
  if (aspect == "notes") {
    // A body without notes clears the note. The customer, waiter, guests and label aspects work
    // the same way: what is not sent is emptied, not kept.
    order.note = valueOf<std::string>(body, "notes");
    return true;
  }
  if (aspect == "customer") {
    // All four fields are replaced together, so a body with only a new phone drops the id, name
    // and address.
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
    // Unlike "items", a figure not sent here keeps its present value, so moving an order to
    // another table without figures leaves its sums alone.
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
  // Everything matching is on page 0, so any other page is empty: page "1" answers no items and a
  // total of 0.
  if (page == nullptr || *page == "0") {
    // Walks the vector backwards, so the order stored last is listed first.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      const core::Order& order = it->order;
      // Only the exact text "true" filters by activity; any other value lists finished orders as
      // well.
      if (active && *active == "true" && core::isFinishedStatus(order.status)) continue;
      if (status && std::string(core::enumWire(order.status)) != *status) continue;
      // An order without a table differs from any given table id and is left out.
      if (table && order.tableId != *table) continue;
      items.push_back(order.toJson());
    }
  }
  // Read before items is moved into the answer, since the moved-from list would no longer hold
  // them.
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
  // The id is turned into text whatever JSON type it came as; a body without one is booked on
  // "demo-order-1".
  payment.orderId = orderId ? core::record::jsonTextForm(*orderId) : "demo-order-1";
  payment.amount = valueOf<double>(body, "amount").value_or(0.0);
  // A method that is missing or not recognised counts as cash.
  payment.method = wireAt<core::PaymentType>(body, "method").value_or(core::PaymentType::cash);
  payment.receivedAmount = valueOf<double>(body, "receivedAmount");
  payment.changeAmount = valueOf<double>(body, "changeAmount");
  payment.deviceId = kDemo;
  payment.cashierSessionId = shift.id;
  payment.createdAt = now;
  if (payment.method == core::PaymentType::debt) {
    // A debt payment without a debtor is still kept as a payment, but no one's balance changes.
    // With one, the order id goes into the ledger entry so the debt can be traced to its sale.
    if (const auto debtorId = valueOf<std::string>(body, "debtorId")) {
      debts.charge(*debtorId, core::parseDebtorType(valueOf<std::string>(body, "debtorType")),
                   payment.amount, payment.orderId, now);
    }
  }
  payments.push_back(payment);
  return payment.toJson();
}

// Grants the lock to the demo's own device and employee without storing anything, so each call
// answers a fresh one. It lasts 300 seconds: taken at 12:00:00, it expires at 12:05:00.
ordered_json DemoApiAdapter::Kept::lock(std::string_view orderId, core::DateTime now) const {
  return ordered_json{{"orderId", orderId},
                      {"deviceId", kDemo},
                      {"employeeId", kEmployeeId},
                      {"acquiredAt", now.toIso8601()},
                      {"expiresAt", now.add(kLockTime).toIso8601()},
                      {"lastHeartbeatAt", now.toIso8601()}};
}

}  // namespace cashier
