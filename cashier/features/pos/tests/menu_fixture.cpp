#include "cashier/features/pos/tests/menu_fixture.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/db/db_future_await.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/dao/combos_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::menu_test {
namespace {

QCoro::Task<> awaitedVoid(local_db::DbFuture<void> call) {
  co_await std::move(call);
}

template <typename List, typename Watch>
List firstEmission(Watch watch) {
  std::optional<List> rows;
  auto handle = watch([&](local_db::Result<List> r) { rows = std::move(r).value(); });
  EXPECT_TRUE(test_support::waitUntil([&] { return rows.has_value(); }));
  return rows.value_or(List{});
}

}  // namespace

Json productJson(const std::string& id, const std::string& name) {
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
  for (int i = page * size; i < (page + 1) * size && i < static_cast<int>(all.size()); ++i) {
    items.push_back(all[static_cast<size_t>(i)]);
  }
  Json body = {{"items", items}};
  if (withTotal) body["total"] = all.size();
  return PosAnswer::json(200, body);
}

PosAnswer onePageOf(const std::vector<Json>& products) {
  return PosAnswer::json(200, {{"items", products}, {"total", products.size()}});
}

core::List<core::Product> MenuTest::cachedProducts() {
  return firstEmission<local_db::ProductsDao::Products>(
      [&](auto listener) { return db->productsDao().watchAll(std::move(listener)); });
}

core::List<core::Category> MenuTest::cachedCategories() {
  return firstEmission<local_db::CategoriesDao::Categories>(
      [&](auto listener) { return db->categoriesDao().watchAll(std::move(listener)); });
}

core::List<core::Combo> MenuTest::cachedCombos() {
  return firstEmission<local_db::CombosDao::Combos>(
      [&](auto listener) { return db->combosDao().watchActive(std::move(listener)); });
}

void MenuTest::seedProducts(const std::vector<Json>& products) {
  std::vector<core::Product> records;
  for (const auto& p : products) records.push_back(core::Product::fromJson(p));
  finish(awaitedVoid(db->productsDao().replaceAll(records)));
}

void MenuTest::seedCategories(const std::vector<Json>& categories) {
  std::vector<core::Category> records;
  for (const auto& c : categories) records.push_back(core::Category::fromJson(c));
  finish(awaitedVoid(db->categoriesDao().replaceAll(records)));
}

std::vector<PosRequest> MenuTest::requestsTo(std::string_view path) const {
  return server.requests("GET", api(path));
}

}  // namespace cashier::menu_test
