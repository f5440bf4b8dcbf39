#pragma once

// The menu and markings clients in the world of PosServerTest, with menu
// records as the server sends them.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/combo.h"
#include "core/models/product.h"

#include "cashier/features/pos/tests/pos_server_fixture.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/core/db/db_future_await.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/dao/combos_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::menu_test {

inline Json productJson(const std::string& id, const std::string& name = "") {
  return {{"id", id},
          {"deviceId", "dev-1"},
          {"name", name.empty() ? "Taom " + id : name},
          {"price", 12000},
          {"categoryId", "c1"},
          {"createdAt", "2025-03-05T09:00:00.000Z"},
          {"updatedAt", "2025-03-05T09:00:00.000Z"}};
}

inline Json categoryJson(const std::string& id) {
  return {{"id", id},
          {"deviceId", "dev-1"},
          {"name", "Bo'lim " + id},
          {"createdAt", "2025-03-05T09:00:00.000Z"},
          {"updatedAt", "2025-03-05T09:00:00.000Z"}};
}

inline Json comboJson(const std::string& id) {
  return {{"id", id}, {"name", "Kombo " + id}, {"categoryId", "c1"}, {"comboPrice", 50000}};
}

/// "p0" to "p<count - 1>", as the server lists them.
inline std::vector<Json> productsJson(int count, const std::string& prefix = "p") {
  std::vector<Json> products;
  for (int i = 0; i < count; ++i) products.push_back(productJson(prefix + std::to_string(i)));
  return products;
}

/// The products paged as the server pages them: `size` from `page` on, with
/// or without "total".
inline PosAnswer productsPage(const std::vector<Json>& all, const PosRequest& request,
                              bool withTotal) {
  const int page = request.queryValue("page").toInt();
  const int size = request.queryValue("size").toInt();
  Json items = Json::array();
  for (int i = page * size; i < (page + 1) * size && i < static_cast<int>(all.size()); ++i) {
    items.push_back(all[static_cast<size_t>(i)]);
  }
  Json body = {{"items", items}};
  if (withTotal) body["total"] = all.size();
  return PosAnswer::json(200, body);
}

/// A list of fewer than 100 products as the one page of the answer.
inline PosAnswer onePageOf(const std::vector<Json>& products) {
  return PosAnswer::json(200, {{"items", products}, {"total", products.size()}});
}

template <typename Record>
std::string idsOf(const core::List<Record>& records) {
  std::string out;
  for (const auto& r : records) out += (out.empty() ? "" : ",") + r.id;
  return out;
}

class MenuTest : public PosServerTest {
 protected:
  static QCoro::Task<> awaitedVoid(local_db::DbFuture<void> call) { co_await std::move(call); }

  /// The first emission of a cache's watch: what it holds now.
  template <typename List, typename Watch>
  List cached(Watch watch) {
    std::optional<List> rows;
    auto handle = watch([&](local_db::Result<List> r) { rows = std::move(r).value(); });
    EXPECT_TRUE(test_support::waitUntil([&] { return rows.has_value(); }));
    return rows.value_or(List{});
  }
  local_db::ProductsDao::Products cachedProducts() {
    return cached<local_db::ProductsDao::Products>(
        [&](auto listener) { return db->productsDao().watchAll(std::move(listener)); });
  }
  local_db::CategoriesDao::Categories cachedCategories() {
    return cached<local_db::CategoriesDao::Categories>(
        [&](auto listener) { return db->categoriesDao().watchAll(std::move(listener)); });
  }
  local_db::CombosDao::Combos cachedCombos() {
    return cached<local_db::CombosDao::Combos>(
        [&](auto listener) { return db->combosDao().watchActive(std::move(listener)); });
  }
  void seedProducts(const std::vector<Json>& products) {
    std::vector<core::Product> records;
    for (const auto& p : products) records.push_back(core::Product::fromJson(p));
    finish(awaitedVoid(db->productsDao().replaceAll(records)));
  }
  void seedCategories(const std::vector<Json>& categories) {
    std::vector<core::Category> records;
    for (const auto& c : categories) records.push_back(core::Category::fromJson(c));
    finish(awaitedVoid(db->categoriesDao().replaceAll(records)));
  }

  /// The requests of that path, in arrival order.
  std::vector<PosRequest> requestsTo(std::string_view path) const {
    return server.requests("GET", api(path));
  }
};

}  // namespace cashier::menu_test
