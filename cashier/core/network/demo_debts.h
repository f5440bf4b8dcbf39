#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/models/debt.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The debts of demo mode: three sample debtors (an employee and a customer
/// who owe, a customer who paid back), their ledgers, and what the till adds
/// for the adapter's life: sales put on a debt and repayments.
class DemoDebts {
 public:
  /// `employeeId` and `employeeName`: the demo's cashier, one of the debtors
  /// and who closes a repaid debt.
  DemoDebts(core::DateTime start, std::string employeeId, std::string employeeName);
  ~DemoDebts();

  /// The "/debts/..." routes: the answer's status with its body in `value`;
  /// none for a path that is not one of them.
  std::optional<int> route(std::string_view method, std::string_view path,
                           const std::map<std::string, std::string>& query,
                           const std::optional<nlohmann::json>& body, core::DateTime now,
                           nlohmann::ordered_json& value);

  /// A sale of `amount` put on the debtor's account.
  void charge(const std::string& debtorId, core::DebtorType type, double amount,
              std::optional<std::string> orderId, core::DateTime now);

 private:
  struct Debtor {
    core::DebtorSummary summary;
    std::vector<core::DebtTransaction> ledger;  // newest first
  };

  Debtor& debtorOf(const std::string& id, core::DebtorType type);
  int repaid(const std::optional<nlohmann::json>& body, core::DateTime now,
             nlohmann::ordered_json& value);

  std::string m_employeeId;
  std::string m_employeeName;
  std::vector<Debtor> m_debtors;
  int m_entryCount = 0;
};

}  // namespace cashier
