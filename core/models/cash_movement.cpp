#include "core/models/cash_movement.h"

#include "core/records/lenient_json.h"
#include "core/records/record_json.h"
#include "core/utils/logger.h"

namespace core {

CashMovementOperation parseCashMovementOperation(std::optional<std::string_view> text) {
  const auto matched =
      text ? enumFromText<CashMovementOperation>(*text, TextMatch::anyCase) : std::nullopt;
  return matched.value_or(CashMovementOperation::withdrawal);
}

std::optional<DateTime> lenientTime(const nlohmann::json& value) {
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
  static lenient::OncePerId warned;
  record::ReadContext ctx{.now = now};
  CashMovement m = record::readRecord<CashMovement>(j, ctx);
  if (ctx.tookNow && warned.first(m.id)) {
    Logger::get("core.cash_movement")
        .warning("cash movement " + m.id +
                 " has no readable occurredAt; showing it at the time it was read");
  }
  return m;
}

nlohmann::ordered_json CashMovement::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
