/*
 * Runs one table of server events against the same open order, held at version 9, and checks which
 * of them change it. Each row gives the event's type, its payload and either the expected edit or
 * none. The loop applies that edit to a copy of the order and compares the whole result, so a
 * change to another compared field fails as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/domain/remote_kitchen_update.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "core/models/order.h"

namespace cashier {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLine = "order.itemStatusChanged";
constexpr const char* kStatus = "order.statusChanged";

core::OrderItem kitchenLine(const std::string& id, std::string status, int64_t ready) {
  core::OrderItem item = pendingLine(id);
  item.itemStatus = std::move(status);
  item.readyQuantity = ready;
  return item;
}

// Line "l2" is stored in small letters with one portion ready, so the rows can show both how a
// status is normalised and that a count the event leaves out is kept.
core::Order openOrder() {
  core::Order o;
  o.id = "o1";
  o.status = core::OrderStatus::confirmed;
  o.items = {kitchenLine("l1", "PENDING", 0), kitchenLine("l2", "cooking", 1)};
  o.total = 112000;
  return o;
}

// The id and the status come in as Json and not as strings, so a row can send a value of the wrong
// type, such as the number 1 for the line id.
Json lineEvent(Json item, Json status) {
  Json p{{"orderId", "o1"}, {"itemId", std::move(item)}, {"itemStatus", std::move(status)}};
  return p;
}

// The open order after the change; none when nothing changes.
using Outcome = std::optional<std::function<void(core::Order&)>>;

// Captures by value, because the edit runs long after the row was built. The lines are copied out,
// changed at `index` and assigned back as a whole.
std::function<void(core::Order&)> lineBecomes(size_t index, std::string status, int64_t ready) {
  return [=](core::Order& o) {
    std::vector<core::OrderItem> lines = o.items.items();
    lines[index].itemStatus = status;
    lines[index].readyQuantity = ready;
    o.items = std::move(lines);
  };
}

std::function<void(core::Order&)> statusBecomes(core::OrderStatus status) {
  return [=](core::Order& o) { o.status = status; };
}

// An empty `changed` means no update at all. An edit that does nothing is different: it expects an
// update whose order is equal to the old one, as in "only a newer version", where just the version
// goes from 9 to 10.
struct Case {
  const char* name;
  const char* type;
  std::optional<Json> payload;  // none: the message has no payload
  Outcome changed;
  int64_t version = 9;  // the version kept when something changed
};

TEST(RemoteKitchenUpdate, AppliesALinesKitchenStatusOrTheOrdersStatusAndIgnoresTheRest) {
  const std::vector<Case> cases = {
      {"cooking starts", kLine, lineEvent("l1", "COOKING"), lineBecomes(0, "COOKING", 0)},
      {"ready with a count", kLine,
       [] {
         Json p = lineEvent("l1", "READY");
         p["readyQuantity"] = 2;
         return p;
       }(),
       lineBecomes(0, "READY", 2)},
      {"the status already held", kLine, lineEvent("l1", "PENDING"), std::nullopt},
      {"only a new count", kLine,
       [] {
         // The status is the one "l1" already holds, so the count going from 0 to 1 is the only
         // reason for an update.
         Json p = lineEvent("l1", "PENDING");
         p["readyQuantity"] = 1;
         return p;
       }(),
       lineBecomes(0, "PENDING", 1)},
      {"a stored status in small letters", kLine, lineEvent("l2", "cooking"),
       lineBecomes(1, "COOKING", 1)},
      {"an unknown kitchen status", kLine, lineEvent("l2", "served"), lineBecomes(1, "PENDING", 1)},
      {"a negative count", kLine,
       [] {
         // The two rows above use "l2". An event with "cooking" still counts as a change, since
         // the stored "cooking" becomes "COOKING"; the unknown "served" becomes "PENDING". Both
         // keep the ready count of 1.
         Json p = lineEvent("l1", "READY");
         // A count below zero does not void the event: the status still moves to READY and the
         // ready count is 0.
         p["readyQuantity"] = -1;
         return p;
       }(),
       lineBecomes(0, "READY", 0)},
      {"a count as text", kLine,
       [] {
         Json p = lineEvent("l1", "PENDING");
         // Text is not read as a count. With the status already held nothing is left to change, so
         // no update comes back.
         p["readyQuantity"] = "2";
         return p;
       }(),
       std::nullopt},
      {"another order's line", kLine,
       [] {
         Json p = lineEvent("l1", "READY");
         // The line id does exist in the open order, so only the order id can be what rules this
         // event out.
         p["orderId"] = "o2";
         return p;
       }(),
       std::nullopt},
      {"an unknown line", kLine, lineEvent("l9", "READY"), std::nullopt},
      {"an empty line id", kLine, lineEvent("", "READY"), std::nullopt},
      {"a line id as a number", kLine, lineEvent(1, "READY"), std::nullopt},
      {"no line id", kLine, Json{{"orderId", "o1"}, {"itemStatus", "READY"}}, std::nullopt},
      {"no kitchen status", kLine, Json{{"orderId", "o1"}, {"itemId", "l1"}}, std::nullopt},
      {"a line event without payload", kLine, std::nullopt, std::nullopt},

      {"frozen by an older version", kStatus,
       Json{{"orderId", "o1"}, {"toStatus", "paymentWaiting"}, {"version", 7}},
       statusBecomes(core::OrderStatus::paymentWaiting), 9},
      {"frozen by a newer version", kStatus,
       Json{{"orderId", "o1"}, {"toStatus", "paymentWaiting"}, {"version", 12}},
       statusBecomes(core::OrderStatus::paymentWaiting), 12},
      {"frozen without a version", kStatus, Json{{"orderId", "o1"}, {"toStatus", "paymentWaiting"}},
       statusBecomes(core::OrderStatus::paymentWaiting), 9},
      {"a version as text", kStatus,
       Json{{"orderId", "o1"}, {"toStatus", "ready"}, {"version", "12"}},
       statusBecomes(core::OrderStatus::ready), 9},
      {"only a newer version", kStatus,
       Json{{"orderId", "o1"}, {"toStatus", "confirmed"}, {"version", 10}}, [](core::Order&) {},
       10},
      {"the status and version held", kStatus,
       Json{{"orderId", "o1"}, {"toStatus", "confirmed"}, {"version", 9}}, std::nullopt},
      {"a status in capitals", kStatus, Json{{"orderId", "o1"}, {"toStatus", "PAYMENTWAITING"}},
       std::nullopt},
      {"completed", kStatus, Json{{"orderId", "o1"}, {"toStatus", "completed"}}, std::nullopt},
      {"cancelled", kStatus, Json{{"orderId", "o1"}, {"toStatus", "cancelled"}}, std::nullopt},
      {"a status as a number", kStatus, Json{{"orderId", "o1"}, {"toStatus", 4}}, std::nullopt},
      {"no status", kStatus, Json{{"orderId", "o1"}, {"version", 12}}, std::nullopt},
      {"another order", kStatus, Json{{"orderId", "o2"}, {"toStatus", "paymentWaiting"}},
       std::nullopt},
      {"an order id as a number", kStatus, Json{{"orderId", 1}, {"toStatus", "paymentWaiting"}},
       std::nullopt},
      {"a status event without payload", kStatus, std::nullopt, std::nullopt},

      {"another order event", "order.updated",
       Json{{"orderId", "o1"}, {"toStatus", "paymentWaiting"}, {"itemId", "l1"}}, std::nullopt},
  };
  const core::Order before = openOrder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A row without a payload passes a null payload, which must give no update for both event
    // types.
    const core::WsPayload payload = c.payload ? core::makeWsPayload(*c.payload) : nullptr;
    // The 9 is the version held before the event, and the higher one wins: 7 leaves 9, 12 gives
    // 12, and a missing version or "12" as text leaves 9. An older version does not stop the
    // status from being applied. Order statuses must match exactly, so "PAYMENTWAITING" is
    // ignored, while kitchen statuses may come in either case; "completed" and "cancelled" give no
    // update here.
    const auto update = remoteKitchenUpdate(before, payload, 9, c.type);
    if (!c.changed) {
      EXPECT_FALSE(update.has_value());
      continue;
    }
    ASSERT_TRUE(update.has_value());
    core::Order expected = before;
    (*c.changed)(expected);
    EXPECT_EQ(update->order, expected) << "nothing else of the order changes";
    EXPECT_EQ(update->version, c.version);
  }

  // A valid event for "l1" with no order open gives no update, so the caller gets nothing to put
  // in the engine.
  EXPECT_FALSE(
      remoteKitchenUpdate(std::nullopt, core::makeWsPayload(lineEvent("l1", "READY")), 9, kLine))
      << "no order open";
}

}  // namespace
}  // namespace cashier
