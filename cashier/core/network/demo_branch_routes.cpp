/*
 * Handles the table, shift and settings requests that `Kept::route` passes on. Tables change in
 * place in `branch.tables`, with their versions counted apart in `tableVersions`. The current
 * shift moves between open and closed in `shift`, and each close leaves a copy in `lastClosed`,
 * which survives the next opening. Keys missing from a body leave a table's field alone or give a
 * shift's field its fallback.
 */
#include "cashier/core/network/demo_kept.h"

#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_body_reads.h"
#include "cashier/core/network/demo_request.h"
#include "core/enums/wire_enum.h"

namespace cashier {

namespace {

using demo_body::valueOf;
using demo_body::wholeNumberOf;
using demo_request::has;
using demo_request::wireAt;
using nlohmann::json;
using nlohmann::ordered_json;

}  // namespace

ordered_json DemoApiAdapter::Kept::changedTable(std::string_view id,
                                                const std::optional<json>& body,
                                                core::DateTime now) {
  // An unknown id is answered with the first table, unchanged and at its current version.
  // `front()` needs at least one table; the seed makes ten.
  core::RestaurantTable* table = &branch.tables.front();
  bool known = false;
  for (auto& candidate : branch.tables) {
    if (candidate.id == id) {
      table = &candidate;
      known = true;
    }
  }
  // A table starts at version 1 when first asked for. This is a reference to the stored number, so
  // raising it below is what keeps it.
  int64_t& version = tableVersions.try_emplace(table->id, 1).first->second;
  if (!known) return ordered_json{{"table", table->toJson()}, {"version", version}};
  if (const auto status = wireAt<core::TableStatus>(body, "status")) {
    // Compared before the new status is stored, so only a real change touches the time: a table
    // occupied at 18:00 and sent as occupied again at 18:30 keeps 18:00, while any other status
    // clears it.
    if (*status != table->status) {
      table->occupiedAt = *status == core::TableStatus::occupied
                              ? std::optional<core::DateTime>(now)
                              : std::nullopt;
    }
    table->status = *status;
  }
  // Without the test for the key, a body that leaves it out would empty the field.
  if (has(body, "currentOrderId"))
    table->currentOrderId = valueOf<std::string>(body, "currentOrderId");
  if (has(body, "currentGuests")) table->currentGuests = wholeNumberOf(body, "currentGuests");
  // The clearing flags come after the values, so they win when a body has both.
  if (valueOf<bool>(body, "clearCurrentOrderId").value_or(false)) table->currentOrderId.reset();
  if (valueOf<bool>(body, "clearCurrentGuests").value_or(false)) table->currentGuests.reset();
  table->updatedAt = now;
  // Rises on every request for a known table, even when no field changed.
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
  // "openingCash" comes first, then "beginningCash", then 0: a body with only "beginningCash" at
  // 50000 opens with 50000.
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
  // A second close changes nothing, so the first count stands.
  if (shift.status == core::ShiftStatus::closed) return shift.toJson();
  const double counted = valueOf<double>(body, "actualCash").value_or(shift.beginningCash);
  shift.endTime = now;
  shift.endingCash = counted;
  shift.expectedCash = shift.beginningCash;
  shift.actualCash = counted;
  // Negative when cash is short: 95000 counted against a float of 100000 gives -5000. Without a
  // count it is 0.
  shift.variance = counted - shift.beginningCash;
  shift.leftInDrawer = valueOf<double>(body, "leftInDrawer");
  shift.closeNote = valueOf<std::string>(body, "notes");
  shift.status = core::ShiftStatus::closed;
  shift.updatedAt = now;
  // Copied last, when all the closing fields are set.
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

}  // namespace cashier
