// The debtors and staff lists as the server sends them, apart from the
// fixture's screen, since the JSON library made its compile the heaviest.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/debt/tests/debts_json.h"

namespace cashier {

// Builds the text by hand from the test's values. The charged total is derived so that the sums
// agree: a balance of 500 with 200 repaid gives 700 charged.
std::string debtorsText(const std::vector<DebtorJson>& debtors) {
  // The ordered variant keeps the fields in the order they are inserted; the plain json type would
  // sort them by key.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const DebtorJson& d : debtors) {
    nlohmann::ordered_json j{{"debtorId", d.id},
                             {"debtorType", d.type},
                             {"balance", d.balance},
                             {"totalCharged", d.balance + d.totalRepaid},
                             {"totalRepaid", d.totalRepaid}};
    // A missing name is sent as an explicit null, whereas the optional fields below are left out
    // when they are not set.
    j["name"] = d.name ? nlohmann::ordered_json(*d.name) : nlohmann::ordered_json(nullptr);
    if (d.oldestDueDate) j["oldestDueDate"] = *d.oldestDueDate;
    if (d.settledAt) j["settledAt"] = *d.settledAt;
    if (d.settledByName) j["settledByName"] = *d.settledByName;
    list.push_back(std::move(j));
  }
  return list.dump();
}

std::string staffText(const std::vector<StaffJson>& staff) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const StaffJson& s : staff) {
    // Every inner pair begins with a string, so the library reads the braces as an object and not
    // as an array of arrays. Only id, name, role and the active flag come from the caller.
    list.push_back({{"id", s.id},
                    {"deviceId", "srv"},
                    {"name", s.name},
                    {"role", s.role},
                    {"pin", "0000"},
                    {"isActive", s.active},
                    {"permissions", nlohmann::ordered_json::array()},
                    {"createdAt", "2025-03-01T08:00:00.000Z"},
                    {"updatedAt", "2025-03-01T08:00:00.000Z"}});
  }
  return list.dump();
}

}  // namespace cashier
