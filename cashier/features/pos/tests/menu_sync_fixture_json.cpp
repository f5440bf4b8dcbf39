#include "cashier/features/pos/tests/menu_sync_fixture.h"

// The sync fixture's menu answers apart from its providers, since the JSON
// library and the providers in one file took more memory to compile than
// either alone.

#include <nlohmann/json.hpp>

namespace cashier::menu_test {

void MenuSyncTest::serveCategories(const std::vector<Json>& categories) {
  server.route("GET", api("/menu/categories")).answer(PosAnswer::json(200, Json(categories)));
}

void MenuSyncTest::serveProducts(const std::vector<Json>& products) {
  server.route("GET", api("/menu/products")).handle([products](const PosRequest& r) {
    return productsPage(products, r, true);
  });
}

}  // namespace cashier::menu_test
