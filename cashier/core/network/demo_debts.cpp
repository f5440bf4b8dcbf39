/*
 * Keeps demo debtors, each with a running summary and a ledger, and answers the debt routes from
 * them. charge() and repaid() both find or add the debtor through debtorOf(), put an entry at the
 * front of the ledger and adjust the summary in the same call, so the two must change together. A
 * debtor counts as settled while settledAt is set: repaid() sets it when the balance reaches zero
 * and charge() clears it. The constructor builds its samples through these same methods.
 */
#include "cashier/core/network/demo_debts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/records/lenient_json.h"

namespace cashier {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

template <class T>
std::optional<T> valueOf(const std::optional<json>& body, std::string_view key) {
  return body ? core::lenient::valueAt<T>(*body, key) : std::nullopt;
}

// The local calendar day of a time, as the period's yyyy-MM-dd compares.
std::string dayOf(core::DateTime at) {
  // Zero padding makes text order equal date order: "2024-03-09" sorts before "2024-03-10", which
  // plain "2024-3-9" would not.
  const core::CivilTime c = at.toLocal().civil();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(c.year), c.month, c.day);
  return text;
}

core::DebtTransaction entry(std::string id, std::string debtorId, core::DebtDirection direction,
                            double amount, core::DateTime at) {
  core::DebtTransaction made;
  made.id = std::move(id);
  made.debtorId = std::move(debtorId);
  made.direction = direction;
  made.amount = amount;
  made.occurredAt = at.toLocal();
  return made;
}

}  // namespace

DemoDebts::DemoDebts(core::DateTime start, std::string employeeId, std::string employeeName)
    : m_employeeId(std::move(employeeId)), m_employeeName(std::move(employeeName)) {
  // Without the reserve, the second or third push_back could move the vector's storage and leave
  // the earlier references dangling.
  m_debtors.reserve(3);  // the seeded ones are held by reference below
  const auto seed = [&](std::string id, core::DebtorType type, std::string name) -> Debtor& {
    Debtor debtor;
    debtor.summary.debtorId = std::move(id);
    debtor.summary.debtorType = type;
    debtor.summary.name = std::move(name);
    m_debtors.push_back(std::move(debtor));
    return m_debtors.back();
  };
  Debtor& employee = seed(m_employeeId, core::DebtorType::employee, m_employeeName);
  Debtor& customer = seed("demo-customer-1", core::DebtorType::customer, "TEXNO MChJ");
  Debtor& settled = seed("demo-customer-2", core::DebtorType::customer, "Dilnoza Rahimova");

  // The three charges below take the ids demo-debt-1 to demo-debt-3. Each finds its seeded debtor
  // by id, so m_debtors does not grow while the references are in use.
  charge(employee.summary.debtorId, core::DebtorType::employee, 85000, std::nullopt,
         start.subtract(std::chrono::hours(24 * 3)));
  // Set after the charge because charge() leaves due dates alone. The employee has four days left,
  // while the customer below is two days past due.
  employee.summary.oldestDueDate = start.add(std::chrono::hours(24 * 4)).toLocal();
  charge(customer.summary.debtorId, core::DebtorType::customer, 240000, std::nullopt,
         start.subtract(std::chrono::hours(24 * 12)));
  customer.summary.oldestDueDate = start.subtract(std::chrono::hours(24 * 2)).toLocal();
  charge(settled.summary.debtorId, core::DebtorType::customer, 60000, std::nullopt,
         start.subtract(std::chrono::hours(24 * 9)));
  // The sample repayment goes through repaid() like a till's request, so the full 60000 brings the
  // balance to 0 and fills the settled fields. It needs the charge before it, or there would be no
  // debt to pay back.
  std::optional<json> back = json{{"debtorId", settled.summary.debtorId},
                                  {"debtorType", "CUSTOMER"},
                                  {"amount", 60000},
                                  {"method", "cash"},
                                  {"note", "Naqd qaytardi"}};
  ordered_json recorded;
  repaid(back, start.subtract(std::chrono::hours(24 * 2)), recorded);
}

DemoDebts::~DemoDebts() = default;

// Finds a debtor by id alone; the type is used only for one added here, so a different type in a
// later call changes nothing. The returned reference holds until the next debtor is added, since
// that may move the vector's storage.
DemoDebts::Debtor& DemoDebts::debtorOf(const std::string& id, core::DebtorType type) {
  for (auto& debtor : m_debtors) {
    if (debtor.summary.debtorId == id) return debtor;
  }
  Debtor added;
  added.summary.debtorId = id;
  added.summary.debtorType = type;
  if (id == m_employeeId) added.summary.name = m_employeeName;
  m_debtors.push_back(std::move(added));
  return m_debtors.back();
}

void DemoDebts::charge(const std::string& debtorId, core::DebtorType type, double amount,
                       std::optional<std::string> orderId, core::DateTime now) {
  Debtor& debtor = debtorOf(debtorId, type);
  core::DebtTransaction made = entry("demo-debt-" + std::to_string(++m_entryCount), debtorId,
                                     core::DebtDirection::charge, amount, now);
  made.orderId = std::move(orderId);
  // Entries go in front by order of call, not sorted by time, so newest first holds as long as
  // calls come in time order.
  debtor.ledger.insert(debtor.ledger.begin(), std::move(made));
  core::DebtorSummary& s = debtor.summary;
  s.balance += amount;
  s.totalCharged += amount;
  s.lastActivityAt = now.toLocal();
  // A new charge reopens a settled debtor, which moves it from the SETTLED listing back to the
  // open one.
  s.settledAt.reset();
  s.settledByName.reset();
  s.settledByEmployeeId.reset();
}

int DemoDebts::repaid(const std::optional<json>& body, core::DateTime now, ordered_json& value) {
  const std::string debtorId = valueOf<std::string>(body, "debtorId").value_or("");
  const double amount = valueOf<double>(body, "amount").value_or(0.0);
  // Written as a negation so that NaN is refused along with zero and negative amounts; a missing
  // amount reads as 0 and is refused too.
  if (debtorId.empty() || !(amount > 0)) {
    value = ordered_json{{"message", "Summa musbat bo'lishi kerak"}};
    return 400;
  }
  // The next number is only previewed here and taken after the resend check below, so a resend
  // does not use one up.
  const std::string id =
      valueOf<std::string>(body, "id").value_or("demo-debt-" + std::to_string(m_entryCount + 1));
  const auto type = core::parseDebtorType(valueOf<std::string>(body, "debtorType"));
  // Runs before the resend check because ids are compared within this debtor's ledger only. An
  // unknown debtor is added at this point.
  Debtor& debtor = debtorOf(debtorId, type);
  // A resend under the same id is the repayment already kept.
  for (const auto& kept : debtor.ledger) {
    if (kept.id == id) {
      value = kept.toJson();
      return 200;
    }
  }
  ++m_entryCount;
  core::DebtTransaction made = entry(id, debtorId, core::DebtDirection::repayment, amount, now);
  made.method = valueOf<std::string>(body, "method");
  made.note = valueOf<std::string>(body, "note");
  made.employeeId = valueOf<std::string>(body, "employeeId");
  debtor.ledger.insert(debtor.ledger.begin(), made);
  core::DebtorSummary& s = debtor.summary;
  // An overpayment does not turn into credit: with 240000 owed and 250000 repaid the balance stops
  // at 0, while totalRepaid still grows by the full 250000.
  s.balance = std::max(0.0, s.balance - amount);
  s.totalRepaid += amount;
  s.lastActivityAt = now.toLocal();
  // Anything under a hundredth counts as paid, so a rounding remainder of doubles cannot keep a
  // debt open.
  if (s.balance < 0.01) {
    s.balance = 0;
    s.oldestDueDate.reset();
    s.settledAt = now.toLocal();
    s.settledByEmployeeId = m_employeeId;
    s.settledByName = m_employeeName;
  }
  value = made.toJson();
  return 201;
}

std::optional<int> DemoDebts::route(std::string_view method, std::string_view path,
                                    const std::map<std::string, std::string>& query,
                                    const std::optional<json>& body, core::DateTime now,
                                    ordered_json& value) {
  if (!path.starts_with("/debts/")) return std::nullopt;
  if (method == "POST" && path == "/debts/repayments") return repaid(body, now, value);
  if (method != "GET") return std::nullopt;
  if (path == "/debts/debtors") {
    const auto given = [&](const char* key) -> std::string {
      const auto found = query.find(key);
      return found == query.end() ? std::string() : found->second;
    };
    const bool settled = given("status") == "SETTLED";
    const std::string from = given("from");
    const std::string to = given("to");
    ordered_json list = ordered_json::array();
    for (const auto& debtor : m_debtors) {
      const core::DebtorSummary& s = debtor.summary;
      // Only "SETTLED" picks the settled debtors; a missing or different status lists the open
      // ones.
      if (s.settledAt.has_value() != settled) continue;
      // Those who took a debt in the period.
      const bool inPeriod = std::any_of(debtor.ledger.begin(), debtor.ledger.end(), [&](auto& e) {
        if (e.direction != core::DebtDirection::charge) return false;
        const std::string day = dayOf(e.occurredAt);
        return (from.empty() || day >= from) && (to.empty() || day <= to);
      });
      if (!inPeriod) continue;
      list.push_back(s.toJson());
    }
    value = std::move(list);
    return 200;
  }
  constexpr std::string_view kPrefix = "/debts/debtors/";
  constexpr std::string_view kSuffix = "/history";
  if (path.starts_with(kPrefix) && path.ends_with(kSuffix)) {
    // Cuts the id from between prefix and suffix: "/debts/debtors/demo-customer-1/history" has 38
    // characters, less 15 and 8 leaves the 15 of "demo-customer-1". An id nobody has gives an
    // empty list with 200.
    const std::string_view id =
        path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
    ordered_json list = ordered_json::array();
    for (const auto& debtor : m_debtors) {
      if (debtor.summary.debtorId != id) continue;
      for (const auto& e : debtor.ledger) list.push_back(e.toJson());
    }
    value = std::move(list);
    return 200;
  }
  return std::nullopt;
}

}  // namespace cashier
