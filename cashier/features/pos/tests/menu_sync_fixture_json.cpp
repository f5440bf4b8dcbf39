#include "cashier/features/pos/tests/menu_sync_fixture.h"

// The sync fixture's menu texts and answers apart from its providers, since
// the JSON library and the providers in one file took more memory to compile
// than either alone.

#include "test_support/json_instances.h"

namespace cashier::menu_test {

namespace {

std::vector<Json> parsed(const std::vector<std::string>& texts) {
  std::vector<Json> values;
  for (const auto& text : texts) values.push_back(Json::parse(text));
  return values;
}

}  // namespace

std::string MenuSyncTest::productText(const std::string& id) {
  return productJson(id).dump();
}

std::string MenuSyncTest::categoryText(const std::string& id) {
  return categoryJson(id).dump();
}

std::vector<std::string> MenuSyncTest::productsText(int count, const std::string& prefix) {
  std::vector<std::string> texts;
  for (const auto& product : productsJson(count, prefix)) texts.push_back(product.dump());
  return texts;
}

PosAnswer MenuSyncTest::onePageOf(const std::vector<std::string>& products) {
  return menu_test::onePageOf(parsed(products));
}

void MenuSyncTest::seedProducts(const std::vector<std::string>& products) {
  MenuTest::seedProducts(parsed(products));
}

void MenuSyncTest::serveCategories(const std::vector<std::string>& categories) {
  server.route("GET", api("/menu/categories"))
      .answer(PosAnswer::json(200, Json(parsed(categories))));
}

void MenuSyncTest::serveProducts(const std::vector<std::string>& products) {
  server.route("GET", api("/menu/products"))
      .handle([products = parsed(products)](const PosRequest& r) {
        return productsPage(products, r, true);
      });
}

}  // namespace cashier::menu_test
