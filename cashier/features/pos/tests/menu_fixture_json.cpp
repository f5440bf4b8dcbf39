/*
 * Builds menu records as JSON and wraps them into the pages a server would answer with. The ids
 * passed in also shape the names, so records stay distinct, and the fixed timestamps keep the
 * texts the same on every run.
 */
#include "cashier/features/pos/tests/menu_fixture.h"

// The menu fixture's texts, apart from its tables: the JSON library and the
// menu's tables in one file took more memory to compile than either alone.

#include <nlohmann/json.hpp>

namespace cashier::menu_test {

Json productJson(const std::string& id, const std::string& name) {
  // An empty name is derived from the id: "p1" becomes "Taom p1".
  return {{"id", id},
          {"deviceId", "dev-1"},
          {"name", name.empty() ? "Taom " + id : name},
          {"price", 12000},
          {"categoryId", "c1"},
          {"createdAt", "2025-03-05T09:00:00.000Z"},
          {"updatedAt", "2025-03-05T09:00:00.000Z"}};
}

Json categoryJson(const std::string& id) {
  return {{"id", id},
          {"deviceId", "dev-1"},
          {"name", "Bo'lim " + id},
          {"createdAt", "2025-03-05T09:00:00.000Z"},
          {"updatedAt", "2025-03-05T09:00:00.000Z"}};
}

Json comboJson(const std::string& id) {
  return {{"id", id}, {"name", "Kombo " + id}, {"categoryId", "c1"}, {"comboPrice", 50000}};
}

std::vector<Json> productsJson(int count, const std::string& prefix) {
  std::vector<Json> products;
  for (int i = 0; i < count; ++i) products.push_back(productJson(prefix + std::to_string(i)));
  return products;
}

PosAnswer productsPage(const std::vector<Json>& all, const PosRequest& request, bool withTotal) {
  const int page = request.queryValue("page").toInt();
  const int size = request.queryValue("size").toInt();
  Json items = Json::array();
  // Pages count from 0. With 250 products, page 2 of size 100 gives items 200 to 249, and page 3
  // is empty. A missing "size" reads as 0 and also gives an empty page.
  for (int i = page * size; i < (page + 1) * size && i < static_cast<int>(all.size()); ++i) {
    items.push_back(all[static_cast<size_t>(i)]);
  }
  Json body = {{"items", items}};
  // The size of the whole list, not of this page.
  if (withTotal) body["total"] = all.size();
  return PosAnswer::json(200, body);
}

PosAnswer onePageOf(const std::vector<Json>& products) {
  return PosAnswer::json(200, {{"items", products}, {"total", products.size()}});
}

}  // namespace cashier::menu_test
