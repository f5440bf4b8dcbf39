/*
 * Builds the map from id to name in one pass, so that orderTableLabel can name an order's table by
 * a single lookup.
 */
#include "cashier/features/pos/domain/table_labels.h"

namespace cashier {

std::unordered_map<std::string, std::string> tableNamesById(
    const std::vector<core::RestaurantTable>& tables) {
  std::unordered_map<std::string, std::string> names;
  names.reserve(tables.size());
  // A later table of the same id replaces an earlier one.
  for (const auto& table : tables) names.insert_or_assign(table.id, table.placeName());
  return names;
}

std::optional<std::string> orderTableLabel(
    const core::Order& order, const std::unordered_map<std::string, std::string>& names) {
  if (!order.tableId || order.tableId->empty()) return std::string(kNoTableLabel);
  const auto it = names.find(*order.tableId);
  // None keeps a table that is not in the map apart from an order without one, which shows the
  // dash.
  if (it == names.end()) return std::nullopt;
  return it->second;
}

}  // namespace cashier
