#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace core {

enum class DebtorType { employee, customer };
enum class DebtDirection { charge, repayment, reversal, payrollDeduction };
/// Which debtors a listing asks for; only ever sent.
enum class DebtorStatus { open, settled };

template <>
struct EnumTraits<DebtorType> {
  static constexpr std::string_view kTypeName = "DebtorType";
  static constexpr std::array<std::string_view, 2> kNames{"employee", "customer"};
  static constexpr std::array<std::string_view, 2> kWire{"EMPLOYEE", "CUSTOMER"};
};

template <>
struct EnumTraits<DebtDirection> {
  static constexpr std::string_view kTypeName = "DebtDirection";
  static constexpr std::array<std::string_view, 4> kNames{"charge", "repayment", "reversal",
                                                          "payrollDeduction"};
  static constexpr std::array<std::string_view, 4> kWire{"CHARGE", "REPAYMENT", "REVERSAL",
                                                         "PAYROLL_DEDUCTION"};
};

template <>
struct EnumTraits<DebtorStatus> {
  static constexpr std::string_view kTypeName = "DebtorStatus";
  static constexpr std::array<std::string_view, 2> kNames{"open", "settled"};
  static constexpr std::array<std::string_view, 2> kWire{"OPEN", "SETTLED"};
};

/// "EMPLOYEE" in any case is an employee; anything else, none included, a customer.
DebtorType parseDebtorType(std::optional<std::string_view> text);
/// A repayment, reversal or payroll deduction by its wire text in any case;
/// anything else, none included, a charge.
DebtDirection parseDebtDirection(std::optional<std::string_view> text);

/// Whether a debt due on `dueDate` is overdue at `now`: its day has passed.
/// A debt due today is not overdue.
bool isDebtOverdue(DateTime dueDate, DateTime now);

/// One debtor's balance as the debt ledger reports it. No value equality.
struct DebtorSummary {
  std::string debtorId;
  DebtorType debtorType = DebtorType::customer;
  double balance = 0;
  std::optional<DateTime> lastActivityAt;
  std::optional<std::string> name;
  std::optional<DateTime> oldestDueDate;
  double totalCharged = 0;
  double totalRepaid = 0;
  std::optional<DateTime> settledAt;
  std::optional<std::string> settledByEmployeeId;
  std::optional<std::string> settledByName;

  static constexpr std::string_view kTypeName = "DebtorSummary";
  static constexpr auto kWritePolicy = record::WritePolicy::leaveOutNone;
  static constexpr auto fields() {
    using S = DebtorSummary;
    return core::record::FieldList{
        record::required("debtorId", &S::debtorId),
        record::field("debtorType", &S::debtorType).reading(record::enumOrDefault()),
        record::field("balance", &S::balance),
        record::field("lastActivityAt", &S::lastActivityAt)
            .reading(record::lenientTime)
            .writing(record::utcTime)
            .nullWhenNone(),
        record::field("name", &S::name),
        record::field("oldestDueDate", &S::oldestDueDate)
            .reading(record::lenientTime)
            .writing(record::dateOnly),
        record::field("totalCharged", &S::totalCharged),
        record::field("totalRepaid", &S::totalRepaid),
        record::field("settledAt", &S::settledAt)
            .reading(record::lenientTime)
            .writing(record::utcTime),
        record::field("settledByEmployeeId", &S::settledByEmployeeId),
        record::field("settledByName", &S::settledByName),
    };
  }

  static DebtorSummary fromJson(const nlohmann::json& j);
  /// "lastActivityAt" always (null when none); the other optional keys only when set.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// One entry of a debtor's ledger. No value equality.
struct DebtTransaction {
  std::string id;
  DebtDirection direction = DebtDirection::charge;
  std::optional<std::string> debtorId;
  std::optional<DebtorType> debtorType;
  double amount = 0;
  std::optional<std::string> orderId;
  std::optional<std::string> paymentId;
  std::optional<std::string> method;
  std::optional<std::string> cashierSessionId;
  std::optional<std::string> employeeId;
  DateTime occurredAt;  // local
  std::optional<DateTime> dueDate;
  std::optional<std::string> note;

  static constexpr std::string_view kTypeName = "DebtTransaction";
  static constexpr auto kWritePolicy = record::WritePolicy::leaveOutNone;
  static constexpr auto fields() {
    using S = DebtTransaction;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("direction", &S::direction).reading(record::enumOrDefault()),
        record::field("debtorId", &S::debtorId),
        record::field("debtorType", &S::debtorType).reading(record::enumOr(DebtorType::customer)),
        record::field("amount", &S::amount),
        record::field("orderId", &S::orderId),
        record::field("paymentId", &S::paymentId),
        record::field("method", &S::method),
        record::field("cashierSessionId", &S::cashierSessionId),
        record::field("employeeId", &S::employeeId),
        record::field("occurredAt", &S::occurredAt)
            .reading(record::lenientTimeOrNow)
            .writing(record::utcTime),
        record::field("dueDate", &S::dueDate)
            .reading(record::lenientTime)
            .writing(record::dateOnly),
        record::field("note", &S::note),
    };
  }

  /// Reads an entry; an unreadable "occurredAt" becomes `now` (as a local time)
  /// and is logged once per entry id.
  static DebtTransaction fromJson(const nlohmann::json& j, DateTime now);
  /// Optional keys only when set; "dueDate" as a day text.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

}  // namespace core
