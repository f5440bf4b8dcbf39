/*
 * Gives the report models their behaviour: a range can be re-scoped, printed and hashed as a key,
 * and the four record types get their JSON and text forms from the generic record code.
 */
#include "cashier/features/reports/domain/report_models.h"

#include <functional>
#include <utility>

#include <QHashFunctions>

#include "core/records/record_json.h"

namespace cashier {

ReportRange ReportRange::withOwner(std::optional<std::string> employee) const {
  return ReportRange{from, to, sessionId, std::move(employee)};
}

std::string ReportRange::toText() const {
  return sessionId + " " + from.toText() + ".." + to.toText() +
         (employeeId ? " by " + *employeeId : std::string());
}

// Covers the same members as operator==, so both have to change together. An absent employee
// counts as 0; if two different ranges collide, equality still tells them apart.
std::size_t ReportRangeHash::operator()(const ReportRange& range) const {
  const std::size_t owner = range.employeeId ? std::hash<std::string>{}(*range.employeeId) : 0;
  return qHashMulti(0, range.from.microsecondsSinceEpoch(), range.to.microsecondsSinceEpoch(),
                    std::hash<std::string>{}(range.sessionId), owner);
}

// A further record type declares these three methods in the header and gets their bodies from one
// more line below.
#define CASHIER_REPORT_RECORD_JSON(R)        \
  R R::fromJson(const nlohmann::json& j) {   \
    return core::record::readRecord<R>(j);   \
  }                                          \
  nlohmann::ordered_json R::toJson() const { \
    return core::record::writeRecord(*this); \
  }                                          \
  std::string R::toString() const {          \
    return core::record::toString(*this);    \
  }

CASHIER_REPORT_RECORD_JSON(SummaryReport)
CASHIER_REPORT_RECORD_JSON(ProductReportRow)
CASHIER_REPORT_RECORD_JSON(CategoryReportRow)
CASHIER_REPORT_RECORD_JSON(EmployeeReportRow)

#undef CASHIER_REPORT_RECORD_JSON

}  // namespace cashier
