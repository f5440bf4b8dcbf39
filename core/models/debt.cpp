#include "core/models/debt.h"

#include <cstdio>

#include "core/models/cash_movement.h"
#include "core/models/lenient_json.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace core {

DebtorType parseDebtorType(std::optional<std::string_view> text) {
  if (text && toUpperForMatch(*text) == "EMPLOYEE") return DebtorType::employee;
  return DebtorType::customer;
}

DebtDirection parseDebtDirection(std::optional<std::string_view> text) {
  if (!text) return DebtDirection::charge;
  const std::string upper = toUpperForMatch(*text);
  if (upper == "REPAYMENT") return DebtDirection::repayment;
  if (upper == "REVERSAL") return DebtDirection::reversal;
  if (upper == "PAYROLL_DEDUCTION") return DebtDirection::payrollDeduction;
  return DebtDirection::charge;
}

std::string dayText(DateTime value) {
  const CivilTime c = value.civil();
  // A year before year 0 keeps its sign in front of the padded digits.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%04lld-%02d-%02d", c.year < 0 ? "-" : "",
                static_cast<long long>(c.year < 0 ? -c.year : c.year), c.month, c.day);
  return buf;
}

bool isDebtOverdue(DateTime dueDate, DateTime now) {
  const CivilTime due = dueDate.civil();
  const CivilTime today = now.civil();
  if (due.year != today.year) return due.year < today.year;
  if (due.month != today.month) return due.month < today.month;
  return due.day < today.day;
}

namespace {

std::optional<DateTime> timeAt(const nlohmann::json& j, std::string_view key) {
  const auto it = j.find(key);
  return it == j.end() ? std::nullopt : lenientTime(*it);
}

nlohmann::ordered_json utcText(const std::optional<DateTime>& t) {
  return t ? nlohmann::ordered_json(t->toUtc().toIso8601()) : nlohmann::ordered_json(nullptr);
}

}  // namespace

DebtorSummary DebtorSummary::fromJson(const nlohmann::json& j) {
  lenient::expectObject(j, "DebtorSummary");
  DebtorSummary s;
  s.debtorId = lenient::requiredText(j, "debtorId");
  s.debtorType = parseDebtorType(lenient::optionalText(j, "debtorType"));
  s.balance = lenient::optionalNumber(j, "balance").value_or(0);
  s.lastActivityAt = timeAt(j, "lastActivityAt");
  s.name = lenient::optionalText(j, "name");
  s.oldestDueDate = timeAt(j, "oldestDueDate");
  s.totalCharged = lenient::optionalNumber(j, "totalCharged").value_or(0);
  s.totalRepaid = lenient::optionalNumber(j, "totalRepaid").value_or(0);
  s.settledAt = timeAt(j, "settledAt");
  s.settledByEmployeeId = lenient::optionalText(j, "settledByEmployeeId");
  s.settledByName = lenient::optionalText(j, "settledByName");
  return s;
}

nlohmann::ordered_json DebtorSummary::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["debtorId"] = debtorId;
  j["debtorType"] = std::string(enumWire(debtorType));
  j["balance"] = balance;
  j["lastActivityAt"] = utcText(lastActivityAt);
  if (name) j["name"] = *name;
  if (oldestDueDate) j["oldestDueDate"] = dayText(*oldestDueDate);
  j["totalCharged"] = totalCharged;
  j["totalRepaid"] = totalRepaid;
  if (settledAt) j["settledAt"] = utcText(settledAt);
  if (settledByEmployeeId) j["settledByEmployeeId"] = *settledByEmployeeId;
  if (settledByName) j["settledByName"] = *settledByName;
  return j;
}

DebtTransaction DebtTransaction::fromJson(const nlohmann::json& j, DateTime now) {
  static lenient::OncePerId warned;
  lenient::expectObject(j, "DebtTransaction");
  DebtTransaction t;
  t.id = lenient::requiredText(j, "id");
  t.direction = parseDebtDirection(lenient::optionalText(j, "direction"));
  t.debtorId = lenient::optionalText(j, "debtorId");
  if (const auto type = lenient::optionalText(j, "debtorType"))
    t.debtorType = parseDebtorType(*type);
  t.amount = lenient::optionalNumber(j, "amount").value_or(0);
  t.orderId = lenient::optionalText(j, "orderId");
  t.paymentId = lenient::optionalText(j, "paymentId");
  t.method = lenient::optionalText(j, "method");
  t.cashierSessionId = lenient::optionalText(j, "cashierSessionId");
  t.employeeId = lenient::optionalText(j, "employeeId");
  if (const auto occurred = timeAt(j, "occurredAt")) {
    t.occurredAt = *occurred;
  } else {
    t.occurredAt = now.toLocal();
    if (warned.first(t.id)) {
      Logger::get("core.debt")
          .warning("debt transaction " + t.id +
                   " has no readable occurredAt; showing it at the time it "
                   "was read");
    }
  }
  t.dueDate = timeAt(j, "dueDate");
  t.note = lenient::optionalText(j, "note");
  return t;
}

nlohmann::ordered_json DebtTransaction::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["direction"] = std::string(enumWire(direction));
  if (debtorId) j["debtorId"] = *debtorId;
  if (debtorType) j["debtorType"] = std::string(enumWire(*debtorType));
  j["amount"] = amount;
  if (orderId) j["orderId"] = *orderId;
  if (paymentId) j["paymentId"] = *paymentId;
  if (method) j["method"] = *method;
  if (cashierSessionId) j["cashierSessionId"] = *cashierSessionId;
  if (employeeId) j["employeeId"] = *employeeId;
  j["occurredAt"] = occurredAt.toUtc().toIso8601();
  if (dueDate) j["dueDate"] = dayText(*dueDate);
  if (note) j["note"] = *note;
  return j;
}

}  // namespace core
