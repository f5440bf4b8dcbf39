/*
 * Reads and writes cash movements and their types through the shared record functions, with
 * forgiving readers for operations and times.
 */
#include "core/models/cash_movement.h"

#include "core/records/lenient_json.h"
#include "core/records/record_json.h"

namespace core {

// Case is ignored but surrounding space is not: "Deposit" gives deposit, while " deposit " matches
// nothing and becomes a withdrawal.
CashMovementOperation parseCashMovementOperation(std::optional<std::string_view> text) {
  const auto matched =
      text ? enumFromText<CashMovementOperation>(*text, TextMatch::anyCase) : std::nullopt;
  return matched.value_or(CashMovementOperation::withdrawal);
}

std::optional<DateTime> lenientTime(const nlohmann::json& value) {
  // The type is checked first because get_ref throws when the value is not a string.
  if (!value.is_string()) return std::nullopt;
  return record::lenientTimeOfText(value.get_ref<const std::string&>());
}

CashMovementType CashMovementType::fromJson(const nlohmann::json& j) {
  return record::readRecord<CashMovementType>(j);
}

nlohmann::ordered_json CashMovementType::toJson() const {
  return record::writeRecord(*this);
}

CashMovement CashMovement::fromJson(const nlohmann::json& j, DateTime now) {
  return lenient::readShowingUntimedNow<CashMovement>(j, now, "core.cash_movement", "cash movement",
                                                      "occurredAt");
}

nlohmann::ordered_json CashMovement::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
