/*
 * Answers the report paths from a list of orders and keeps nothing between calls. One pass first
 * drops orders by session and waiter, counts the cancelled ones and gathers the completed ones;
 * the reports then read that same filtered set. The summary is added up at once, while the other
 * reports group by key in Tallies and share one loop that turns the groups into JSON rows under
 * the chosen field names. An unknown path gives none, but a known grouped report without sales
 * gives an empty array.
 */
#include "cashier/core/network/demo_reports.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace cashier {

namespace {

using nlohmann::ordered_json;

struct Tally {
  std::string name;
  int64_t count = 0;
  double amount = 0;
};

// Keyed tallies in the order their keys first came.
class Tallies {
 public:
  // The reference points into m_rows, so it is good only until the next call, which may grow the
  // vector. For a known key the name is ignored: the first one given stays.
  Tally& at(const std::string& key, const std::string& name) {
    const auto found = m_index.find(key);
    if (found != m_index.end()) return m_rows[found->second].second;
    // The size before the push is the index the new row will get, so this has to come first.
    m_index.emplace(key, m_rows.size());
    m_rows.push_back({key, Tally{name}});
    return m_rows.back().second;
  }
  [[nodiscard]] const std::vector<std::pair<std::string, Tally>>& rows() const { return m_rows; }

 private:
  std::map<std::string, std::size_t> m_index;
  std::vector<std::pair<std::string, Tally>> m_rows;
};

const std::string* given(const std::map<std::string, std::string>& query, const char* key) {
  const auto found = query.find(key);
  return found == query.end() ? nullptr : &found->second;
}

}  // namespace

std::optional<ordered_json> demoReport(std::string_view path,
                                       const std::map<std::string, std::string>& query,
                                       const std::vector<core::Order>& orders,
                                       const DemoBranch& branch) {
  if (!path.starts_with("/reports/")) return std::nullopt;
  const std::string* session = given(query, "sessionId");
  const std::string* employee = given(query, "employeeId");
  const auto byWaiter = [&](const core::Order& order) {
    return order.waiterId.value_or(branch.employee.id);
  };
  std::vector<const core::Order*> sold;
  int64_t cancelled = 0;
  for (const core::Order& order : orders) {
    // An order without a session passes this filter; one without a waiter counts as the branch
    // employee's.
    if (session && order.cashierSessionId && *order.cashierSessionId != *session) continue;
    if (employee && byWaiter(order) != *employee) continue;
    if (order.status == core::OrderStatus::cancelled) ++cancelled;
    if (order.status == core::OrderStatus::completed) sold.push_back(&order);
  }

  if (path == "/reports/summary") {
    double revenue = 0;
    for (const core::Order* order : sold) revenue += order->total;
    const auto count = static_cast<int64_t>(sold.size());
    return ordered_json{{"revenue", revenue},
                        {"orderCount", count},
                        {"avgCheck", count > 0 ? revenue / static_cast<double>(count) : 0.0},
                        {"guestCount", 0},
                        {"cancelledCount", cancelled}};
  }
  Tallies tallies;
  const char* idKey = nullptr;
  const char* countKey = "qty";
  const char* amountKey = "revenue";
  if (path == "/reports/employees") {
    idKey = "employeeId";
    countKey = "orderCount";
    amountKey = "totalSold";
    for (const core::Order* order : sold) {
      // Only the demo's one employee takes orders.
      Tally& tally = tallies.at(byWaiter(*order), branch.employee.name);
      ++tally.count;
      tally.amount += order->total;
    }
  } else if (path == "/reports/products" || path == "/reports/categories") {
    const bool byCategory = path == "/reports/categories";
    idKey = byCategory ? "categoryId" : "productId";
    for (const core::Order* order : sold) {
      for (const core::OrderItem& item : order->items) {
        std::string key = item.productId;
        std::string name = item.productName;
        if (byCategory) {
          // A product the branch does not know goes under "other"; a category id without a match
          // in the branch keeps the id as its name.
          const core::Product* product = branch.product(item.productId);
          key = product ? product->categoryId : std::string("other");
          name = key;
          for (const core::Category& category : branch.categories) {
            if (category.id == key) name = category.name;
          }
        }
        Tally& tally = tallies.at(key, name);
        // Quantities are added, not lines: lines of 2 and 3 of one product give a qty of 5.
        tally.count += item.quantity;
        tally.amount += item.totalPrice;
      }
    }
  } else {
    return std::nullopt;
  }
  ordered_json rows = ordered_json::array();
  for (const auto& [key, tally] : tallies.rows()) {
    ordered_json row{
        {idKey, key}, {"name", tally.name}, {countKey, tally.count}, {amountKey, tally.amount}};
    // Compared as text, since == on two char pointers would compare addresses.
    if (idKey == std::string_view("employeeId")) {
      row["avgCheck"] = tally.count > 0 ? tally.amount / static_cast<double>(tally.count) : 0.0;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace cashier
