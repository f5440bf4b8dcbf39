// The products pages of a server that answers badly, against the double.
#include "cashier/features/pos/tests/menu_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "cashier/features/pos/data/menu_repository.h"
#include "test_support/json_instances.h"

namespace cashier::menu_test {
namespace {

using MenuBadPagesTest = MenuTest;

// A refresh replaces the whole cache: one that read fewer products than the
// pages sent would empty the menu of what it could not read.
TEST_F(MenuBadPagesTest, ProductPagesThatDoNotReadAsProductsFailAndKeepTheCache) {
  // A product that is valid but for its id, so that a failure can only come from the id.
  const auto withId = [](Json id) {
    Json product = productJson("p1");
    product["id"] = std::move(id);
    return product;
  };
  const auto page = [](std::vector<Json> items) {
    // Counted before the items are moved out, so that "total" agrees with the page and the count
    // gives no reason to fail.
    const auto count = items.size();
    return PosAnswer::json(200, Json{{"items", std::move(items)}, {"total", count}});
  };
  // Built as text: 5000 opening and 5000 closing brackets make well-formed JSON, so depth is what
  // is tested and not syntax.
  std::string deep = R"({"items":)";
  for (int i = 0; i < 5000; ++i) deep += '[';
  for (int i = 0; i < 5000; ++i) deep += ']';
  deep += R"(,"total":1})";
  const auto menu = productsJson(200);
  struct Case {
    const char* name;
    std::function<PosAnswer(const PosRequest&)> answer;
    const char* failure;  // the kind, or null for any
  };
  const Case cases[] = {
      {"numeric ids",
       [&](const PosRequest&) {
         return page({withId(1), withId(2), withId(3)});
       },
       "UnknownFailure"},
      {"items that are not objects",
       [&](const PosRequest&) {
         return page({1, "p2", nullptr});
       },
       "UnknownFailure"},
      {"an id that cannot be read",
       [&](const PosRequest&) {
         return page({withId(nullptr), withId(Json::object())});
       },
       "UnknownFailure"},
      {"a second page without usable ids",
       [&](const PosRequest& r) {
         // The first page is good and the second holds 100 items that all have the number 7 as id.
         // The totals agree at 200, so only reading the ids shows the fault, and the products
         // already read from page 0 must not be stored either.
         if (r.queryValue("page") == QStringLiteral("0")) return productsPage(menu, r, true);
         std::vector<Json> numbered(100, withId(7));
         return PosAnswer::json(200, Json{{"items", numbered}, {"total", 200}});
       },
       "UnknownFailure"},
      {"items that are no list",
       [&](const PosRequest&) { return PosAnswer::jsonText(200, R"({"items":{"id":"p1"}})"); },
       "UnknownFailure"},
      {"a page cut off",
       [&](const PosRequest&) {
         // Sent as bytes because the text ends inside a field name and is not valid JSON.
         return PosAnswer::bytes(200, QByteArrayLiteral(R"({"items":[{"id":"p1","na)"),
                                 QByteArrayLiteral("application/json"));
       },
       nullptr},
      {"a page that is not UTF-8",
       [&](const PosRequest&) {
         return PosAnswer::bytes(200, QByteArray(R"({"items":[{"id":"p1","name":"ÿþ"}]})"),
                                 QByteArrayLiteral("application/json"));
       },
       nullptr},
      {"items nested 5000 deep",
       [&](const PosRequest&) {
         // As bytes: the double would parse and copy the text, level by level.
         return PosAnswer::bytes(200, QByteArray::fromStdString(deep),
                                 QByteArrayLiteral("application/json"));
       },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded anew for each case, so that damage done by one case cannot carry over into the next.
    seedProducts({productJson("old")});
    server.clearRoutes();
    server.route("GET", api("/menu/products")).handle(c.answer);
    // Read after seeding, whose own write would otherwise be counted.
    const int commitsBefore = commits;

    const auto result = finish(MenuRepository(client, db).refreshAllProducts());

    // The streamed text is evaluated only when the assertion fails, so value() is not called on a
    // failure.
    ASSERT_TRUE(result.isFailure()) << "stored " << result.value().size();
    if (c.failure != nullptr) {
      EXPECT_EQ(result.failure().kind(), c.failure);
    }
    EXPECT_EQ(idsOf(cachedProducts()), "old");
    // The content alone would not reveal a cache that was emptied and then filled again; the
    // number of commits does.
    EXPECT_EQ(commits - commitsBefore, 0);
  }
}

}  // namespace
}  // namespace cashier::menu_test
