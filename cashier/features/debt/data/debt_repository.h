#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QDate>

#include "cashier/core/errors/result.h"
#include "core/enums/order_enums.h"
#include "core/models/debt.h"

namespace cashier {

class ApiClient;
class TimerFactory;

/// The key of one debtor list: the status and the period's days, either open.
struct DebtListQuery {
  core::DebtorStatus status = core::DebtorStatus::open;
  std::optional<QDate> from;
  std::optional<QDate> to;

  bool operator==(const DebtListQuery&) const = default;
  /// "OPEN 2024-03-05..", for the provider member's name.
  [[nodiscard]] std::string toText() const;
};

struct DebtListQueryHash {
  std::size_t operator()(const DebtListQuery& query) const;
};

/// A day as the debt routes take it: yyyy-MM-dd, the year padded to four digits.
std::string debtDayText(QDate day);

/// The till's client of the server's debts: the debtor lists, one debtor's
/// ledger and repayments. Stateless; every call gives its value or a
/// Failure, never throws.
class DebtRepository {
 public:
  /// Repayments carry the time of `timers`' clock, or of the machine's without.
  explicit DebtRepository(std::shared_ptr<ApiClient> api,
                          std::shared_ptr<TimerFactory> timers = nullptr);

  /// GET "/debts/debtors" with "status", then "from" and "to" when given.
  QCoro::Task<Result<std::vector<core::DebtorSummary>>> listDebtors(core::DebtorStatus status,
                                                                    std::optional<QDate> from,
                                                                    std::optional<QDate> to);
  /// GET "/debts/debtors/{id}/history", the id as one path segment.
  QCoro::Task<Result<std::vector<core::DebtTransaction>>> history(std::string debtorId);
  /// POST "/debts/repayments" under the idempotency key `id`; an amount that
  /// is not a positive number is refused without a request.
  QCoro::Task<Result<core::DebtTransaction>> recordRepayment(
      std::string debtorId, core::DebtorType debtorType, std::optional<std::string> employeeId,
      std::string id, core::PaymentType method, double amount, std::string note);

 private:
  [[nodiscard]] core::DateTime now() const;

  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
