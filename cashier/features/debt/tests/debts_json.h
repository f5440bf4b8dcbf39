#pragma once

// The debtors and staff lists of the debt suites as the server sends them,
// written in debts_json.cpp so that neither the suites nor their fixture
// compile the JSON library.

#include <optional>
#include <string>
#include <vector>

namespace cashier {

/// One debtor as the server lists it.
struct DebtorJson {
  std::string id;
  std::string type = "CUSTOMER";
  std::optional<std::string> name = std::nullopt;
  double balance = 0;
  double totalRepaid = 0;
  std::optional<std::string> oldestDueDate = std::nullopt;
  std::optional<std::string> settledAt = std::nullopt;
  std::optional<std::string> settledByName = std::nullopt;
};

/// `debtors` as the list's JSON text.
std::string debtorsText(const std::vector<DebtorJson>& debtors);

/// One employee of the staff list.
struct StaffJson {
  std::string id;
  std::string name;
  std::string role = "waiter";
  bool active = true;
};
std::string staffText(const std::vector<StaffJson>& staff);

}  // namespace cashier
