#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"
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

/// The calendar day of a date-time in its own zone, as 2025-03-05.
std::string dayText(DateTime value);

/// Whether a debt due on `dueDate` is overdue at `now`: its day has passed.
/// A debt due today is not overdue.
bool isDebtOverdue(DateTime dueDate, DateTime now);

/// One debtor's balance as the debt ledger reports it. Hand-written reader;
/// no value equality.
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

  static DebtorSummary fromJson(const nlohmann::json& j);
  /// "lastActivityAt" always (null when none); the other optional keys only when set.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// One entry of a debtor's ledger. Hand-written reader; no value equality.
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

  /// Reads an entry; an unreadable "occurredAt" becomes `now` (as a local time)
  /// and is logged once per entry id.
  static DebtTransaction fromJson(const nlohmann::json& j, DateTime now);
  /// Optional keys only when set; "dueDate" as a day text.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

}  // namespace core
