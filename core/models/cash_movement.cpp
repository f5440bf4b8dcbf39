#include "core/models/cash_movement.h"

#include "core/models/lenient_json.h"
#include "core/records/record.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace core {

CashMovementOperation parseCashMovementOperation(std::optional<std::string_view> text) {
  if (!text) return CashMovementOperation::withdrawal;
  const std::string upper = toUpperForMatch(*text);
  if (upper == "DEPOSIT") return CashMovementOperation::deposit;
  if (upper == "REVENUE_WITHDRAWAL") return CashMovementOperation::revenueWithdrawal;
  return CashMovementOperation::withdrawal;
}

std::optional<DateTime> lenientTime(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  const auto parsed = DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

namespace {

CashMovementOperation readOperation(const nlohmann::json& j) {
  const auto text = lenient::optionalText(j, "operation");
  return text ? parseCashMovementOperation(*text) : CashMovementOperation::withdrawal;
}

std::optional<DateTime> timeAt(const nlohmann::json& j, std::string_view key) {
  const auto it = j.find(key);
  return it == j.end() ? std::nullopt : lenientTime(*it);
}

}  // namespace

CashMovementType CashMovementType::fromJson(const nlohmann::json& j) {
  lenient::expectObject(j, "CashMovementType");
  CashMovementType t;
  t.id = lenient::requiredText(j, "id");
  t.name = lenient::optionalText(j, "name").value_or(std::string());
  t.operation = readOperation(j);
  t.isActive = lenient::optionalFlag(j, "isActive").value_or(true);
  t.sortOrder = lenient::optionalWholeNumber(j, "sortOrder").value_or(0);
  return t;
}

nlohmann::ordered_json CashMovementType::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["name"] = name;
  j["operation"] = std::string(enumWire(operation));
  j["isActive"] = isActive;
  j["sortOrder"] = sortOrder;
  return j;
}

CashMovement CashMovement::fromJson(const nlohmann::json& j, DateTime now) {
  static lenient::OncePerId warned;
  lenient::expectObject(j, "CashMovement");
  CashMovement m;
  m.id = lenient::requiredText(j, "id");
  m.cashierSessionId = lenient::requiredText(j, "cashierSessionId");
  m.movementTypeId = lenient::requiredText(j, "movementTypeId");
  m.movementTypeName = lenient::optionalText(j, "movementTypeName");
  m.operation = readOperation(j);
  m.amount = lenient::optionalNumber(j, "amount").value_or(0);
  m.note = lenient::optionalText(j, "note");
  m.performedBy = lenient::optionalText(j, "performedBy");
  if (const auto occurred = timeAt(j, "occurredAt")) {
    m.occurredAt = *occurred;
  } else {
    m.occurredAt = now.toLocal();
    if (warned.first(m.id)) {
      Logger::get("core.cash_movement")
          .warning("cash movement " + m.id +
                   " has no readable occurredAt; showing it at the time it was read");
    }
  }
  m.createdAt = timeAt(j, "createdAt");
  return m;
}

nlohmann::ordered_json CashMovement::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["cashierSessionId"] = cashierSessionId;
  j["movementTypeId"] = movementTypeId;
  if (movementTypeName) j["movementTypeName"] = *movementTypeName;
  j["operation"] = std::string(enumWire(operation));
  j["amount"] = amount;
  if (note) j["note"] = *note;
  if (performedBy) j["performedBy"] = *performedBy;
  j["occurredAt"] = occurredAt.toUtc().toIso8601();
  if (createdAt) j["createdAt"] = createdAt->toUtc().toIso8601();
  return j;
}

}  // namespace core

size_t std::hash<core::CashMovementType>::operator()(const core::CashMovementType& t) const {
  using core::record::combineHash;
  using core::record::hashValue;
  size_t seed = std::hash<std::string_view>{}("CashMovementType");
  seed = combineHash(seed, hashValue(t.id));
  seed = combineHash(seed, hashValue(t.name));
  seed = combineHash(seed, hashValue(t.operation));
  seed = combineHash(seed, hashValue(t.isActive));
  seed = combineHash(seed, hashValue(t.sortOrder));
  return seed;
}
