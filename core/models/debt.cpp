/*
 * Moves debtor summaries and ledger entries between JSON and records, and interprets debt values.
 * The two parsers accept missing or unknown text by falling back to a default, so callers get a
 * usable enum value either way. The overdue check works on calendar fields rather than on elapsed
 * time.
 */
#include "core/models/debt.h"

#include "core/records/lenient_json.h"
#include "core/records/record_json.h"

namespace core {

DebtorType parseDebtorType(std::optional<std::string_view> text) {
  const auto matched = text ? enumFromText<DebtorType>(*text, TextMatch::anyCase) : std::nullopt;
  return matched.value_or(DebtorType::customer);
}

DebtDirection parseDebtDirection(std::optional<std::string_view> text) {
  const auto matched = text ? enumFromText<DebtDirection>(*text, TextMatch::anyCase) : std::nullopt;
  return matched.value_or(DebtDirection::charge);
}

bool isDebtOverdue(DateTime dueDate, DateTime now) {
  const CivilTime due = dueDate.civil();
  const CivilTime today = now.civil();
  // The first field that differs decides, so days are compared only within one month: due 31
  // March, seen on 1 April, gives 3 < 4 and is overdue although 31 > 1.
  if (due.year != today.year) return due.year < today.year;
  if (due.month != today.month) return due.month < today.month;
  return due.day < today.day;
}

DebtorSummary DebtorSummary::fromJson(const nlohmann::json& j) {
  return record::readRecord<DebtorSummary>(j);
}

nlohmann::ordered_json DebtorSummary::toJson() const {
  return record::writeRecord(*this);
}

DebtTransaction DebtTransaction::fromJson(const nlohmann::json& j, DateTime now) {
  return lenient::readShowingUntimedNow<DebtTransaction>(j, now, "core.debt", "debt transaction",
                                                         "occurredAt");
}

nlohmann::ordered_json DebtTransaction::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
