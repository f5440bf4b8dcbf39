/*
 * Runs MenuRepository against the fixture's scripted server and database, and checks three things:
 * what was asked, what came back and what the cache then holds. The refresh tests seed the row
 * "old" first, so that a failed refresh shows as "old" still standing. The watch tests look at
 * order instead: the cache has to reach the listener before the server's list does. The loops
 * share one server, log and database between their cases, so routes are cleared per case and log
 * lines are compared with an earlier count where a former case may have left some.
 */
#include "cashier/features/pos/tests/menu_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "cashier/features/pos/data/menu_repository.h"
#include "test_support/json_instances.h"

namespace cashier::menu_test {
namespace {

// Every call of repository() builds a new object over the same client and database, so what one
// refresh leaves for a later check is looked for in the database, not in the repository.
class MenuRepositoryTest : public MenuTest {
 protected:
  MenuRepository repository() const { return MenuRepository(client, db); }

  // Joins the product requests as page/size in the order they came: two pages of a hundred read
  // "0/100,1/100". One string thus checks the number of requests, their order and the page size
  // together.
  std::string pagesAsked() const {
    std::string pages;
    for (const auto& r : requestsTo("/menu/products")) {
      pages += (pages.empty() ? "" : ",") + r.queryValue("page").toStdString() + "/" +
               r.queryValue("size").toStdString();
    }
    return pages;
  }
};

TEST_F(MenuRepositoryTest, PagesThroughTheProductsAndReplacesTheCacheInOneTransaction) {
  // With pages of 100, 250 products make two full pages and a last one of 50, so that the end can
  // be told both by a total and by a short page.
  const auto menu = productsJson(250);
  const std::vector<Json> firstPage(menu.begin(), menu.begin() + 100);
  struct Case {
    const char* name;
    std::function<PosAnswer(const PosRequest&)> answer;
    const char* pages;
    size_t stored;  // 0: the refresh fails and the cache keeps "old"
  };
  // Each case ends the paging by another rule, and `pages` shows where it stopped. A rule that
  // stops too early loses products, and one that never stops would ask the server without end.
  const Case cases[] = {
      {"with a total", [&](const PosRequest& r) { return productsPage(menu, r, true); },
       "0/100,1/100,2/100", 250},
      {"without a total, until a page is not full",
       [&](const PosRequest& r) { return productsPage(menu, r, false); }, "0/100,1/100,2/100", 250},
      {"a total larger than the pages deliver, until a page is empty",
       [&](const PosRequest& r) {
         // Page 2 holds only 50 products, yet 250 are fewer than the 400 announced, so a short
         // page alone does not end the reading here. Page 3 comes back empty and does.
         auto answer = productsPage(menu, r, false);
         auto body = Json::parse(answer.body.toStdString());
         body["total"] = 400;
         return PosAnswer::json(200, body);
       },
       "0/100,1/100,2/100,3/100", 250},
      {"a server that ignores the page, until a page brings nothing new",
       [&](const PosRequest& r) {
         // Whatever page is asked for, the answer is the first hundred products. Page 1 therefore
         // repeats the ids of page 0, which ends the paging with 100 stored instead of asking for
         // the same page for ever.
         auto first = r;
         first.query = {{QStringLiteral("page"), QStringLiteral("0")},
                        {QStringLiteral("size"), QStringLiteral("100")}};
         return productsPage(menu, first, false);
       },
       "0/100,1/100", 100},
      {"a 200 without a body on page 1",
       [&](const PosRequest& r) {
         // Page 0 arrives whole and only page 1 has no body. The 100 products already read must
         // not be stored, since a part of the menu would then replace the full one.
         return r.queryValue("page") == QStringLiteral("1") ? PosAnswer::bytes(200, {})
                                                            : productsPage(menu, r, true);
       },
       "0/100,1/100", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded again for each case, because a successful case before it has replaced the row.
    seedProducts({productJson("old")});
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/menu/products")).handle(c.answer);
    // Read after the seeding, so that whatever the seeding commits is not counted as the
    // refresh's.
    const int commitsBefore = commits;
    const std::string fetched = "Fetched " + std::to_string(c.stored) + " product(s)";
    // The first three cases log the same text for 250 products, so the line is counted before the
    // call and has to be found once more after it.
    const size_t fetchedBefore = log.count(core::LogLevel::fine, "cashier.menu", fetched);

    const auto result = finish(repository().refreshAllProducts());

    EXPECT_EQ(pagesAsked(), c.pages);
    const auto rows = cachedProducts();
    // A failure has to leave no trace in the database: the old row is there and no transaction was
    // committed, not even one for the pages that did arrive.
    if (c.stored == 0) {
      ASSERT_TRUE(result.isFailure());
      EXPECT_NE(result.failureAs<NetworkFailure>(), nullptr) << result.failure().toString();
      EXPECT_EQ(idsOf(rows), "old");
      EXPECT_EQ(commits - commitsBefore, 0);
      continue;
    }
    ASSERT_TRUE(result.isSuccess()) << result.failure().toString();
    EXPECT_EQ(result.value().size(), c.stored);
    EXPECT_EQ(rows.size(), c.stored);
    EXPECT_EQ(rows.front().id, "p0");
    EXPECT_EQ(commits - commitsBefore, 1) << "one transaction for the whole list";
    EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.menu", fetched), fetchedBefore + 1);
  }
}

// The two lists treat a bad element differently. The number 5 beside "c1" fails the whole category
// refresh and keeps "old", while the text "k2" between two combos is dropped and "k1,k3" is
// stored.
TEST_F(MenuRepositoryTest, CategoriesFailOnOneBadElementWhileCombosSkipIt) {
  const std::vector<Json> old = {categoryJson("old")};
  struct Case {
    const char* name;
    bool combos;
    PosAnswer answer;
    const char* failure;  // the failure's kind, or null for a success
    const char* cached;
  };
  // An empty array is a valid answer and replaces the stored categories; a 404 is a failure and
  // leaves them. Mixing up the two would either wipe the menu on a refusal or keep categories the
  // server no longer has.
  const Case cases[] = {
      {"a category that is not an object", false,
       PosAnswer::json(200, Json::array({categoryJson("c1"), 5})), "UnknownFailure", "old"},
      {"an empty list of categories", false, PosAnswer::jsonText(200, "[]"), nullptr, ""},
      {"categories refused with 404", false, PosAnswer::jsonText(404, R"({"detail":"no menu"})"),
       "NetworkFailure", "old"},
      {"a combo that is not an object", true,
       PosAnswer::json(200, Json::array({comboJson("k1"), "k2", comboJson("k3")})), nullptr,
       "k1,k3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seedCategories(old);
    server.clearRoutes();
    server.route("GET", api(c.combos ? "/menu/combos" : "/menu/categories")).answer(c.answer);

    std::string failure;
    std::string cachedIds;
    if (c.combos) {
      const auto result = finish(repository().refreshCombos());
      if (result.isFailure()) failure = result.failure().kind();
      cachedIds = idsOf(cachedCombos());
    } else {
      const auto result = finish(repository().refreshCategories());
      if (result.isFailure()) failure = result.failure().kind();
      cachedIds = idsOf(cachedCategories());
    }
    EXPECT_EQ(failure, c.failure ? c.failure : "");
    EXPECT_EQ(cachedIds, c.cached);
  }
}

// A listener gets the cached list first and the server's second. When the server fails, the cached
// list stays the only value and the failure goes to the log, not to the listener.
TEST_F(MenuRepositoryTest, AWatchShowsTheCacheAtOnceAndTheServersListOnceRefreshed) {
  for (const bool serverAnswers : {true, false}) {
    SCOPED_TRACE(serverAnswers ? "the server answers" : "the server fails");
    seedCategories({categoryJson("old")});
    server.clearRoutes();
    if (serverAnswers) {
      server.route("GET", api("/menu/categories"))
          .answer(PosAnswer::json(200, Json::array({categoryJson("c1"), categoryJson("c2")})));
    } else {
      server.route("GET", api("/menu/categories")).answer(PosAnswer::jsonText(503, "null"));
    }
    // Both passes write to the same log, so the wait below looks for a warning beyond those
    // already there.
    const size_t warningsBefore = log.count(core::LogLevel::warning, "cashier.cache");

    std::vector<std::string> shown;
    // The repository is a temporary that is destroyed at the end of this statement while the
    // subscription lives on, so the stream must hold what it needs without referring back to that
    // object.
    auto subscription = repository().watchCategories().listen(
        [&](const MenuRepository::Categories& list) { shown.push_back(idsOf(list)); });
    if (serverAnswers) {
      ASSERT_TRUE(test_support::waitUntil([&] { return shown.size() == 2; }));
      EXPECT_EQ(shown, (std::vector<std::string>{"old", "c1,c2"}));
    } else {
      // The failed refresh may be told before the cache has been read.
      ASSERT_TRUE(test_support::waitUntil([&] {
        return !shown.empty() &&
               log.count(core::LogLevel::warning, "cashier.cache") > warningsBefore;
      }));
      // Counted without subtracting the earlier lines: the pass in which the server answered must
      // not have logged a failed refresh either.
      EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.cache",
                          "categories: refresh failed (using cache): "),
                1U);
      EXPECT_EQ(shown, std::vector<std::string>{"old"});
    }
  }
}

// The request for a fresh list may go out only after the listener has been given the cached one. A
// watch cancelled before that point must cause no request.
TEST_F(MenuRepositoryTest, AListIsRefreshedOnlyOnceItsCacheHasReachedTheScreenThatAsked) {
  using Watch = std::function<StreamSubscription(const MenuRepository&, std::function<void()>)>;
  const std::pair<const char*, Watch> cases[] = {
      {"/menu/categories",
       [](const MenuRepository& r, std::function<void()> shown) {
         return r.watchCategories().listen([shown](const auto&) { shown(); });
       }},
      {"/menu/combos",
       [](const MenuRepository& r, std::function<void()> shown) {
         return r.watchCombos().listen([shown](const auto&) { shown(); });
       }},
  };
  for (const auto& [path, watch] : cases) {
    SCOPED_TRACE(path);
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api(path)).answer(PosAnswer::jsonText(200, "[]"));
    // The log names a list by the last part of its path: "/menu/combos" gives "combos", and the
    // line sought starts with "combos: server 0", as the route answers with an empty array.
    const std::string label = std::string(path).substr(std::string("/menu/").size());
    const std::string refreshed = label + ": server 0 ta element qaytardi";
    const size_t refreshedBefore = log.count(core::LogLevel::info, "cashier.cache", refreshed);
    const MenuRepository repo = repository();

    // Closed before its cache came: nothing of it is drawn, so nothing is asked.
    watch(repo, [] {}).cancel();
    // Holds the number of requests at the first showing only; the refreshed list calls the
    // listener again and must not overwrite it. An empty optional would mean that nothing was
    // shown, which differs from shown with 0 requests.
    std::optional<size_t> askedWhenShown;
    auto kept = watch(repo, [&] {
      if (!askedWhenShown) askedWhenShown = requestsTo(path).size();
    });
    // The line is logged once a refresh has its answer, so the single request counted afterwards
    // belongs to the kept watch and none to the cancelled one.
    ASSERT_TRUE(test_support::waitUntil([&] {
      return log.count(core::LogLevel::info, "cashier.cache", refreshed) > refreshedBefore;
    }));
    EXPECT_EQ(askedWhenShown, std::optional<size_t>(0));
    EXPECT_EQ(requestsTo(path).size(), 1U);
  }
}

// The slash and the question mark in "a/b?c" have to be escaped as %2F and %3F. Left as they are,
// the slash would add a path segment and the question mark would start the query.
TEST_F(MenuRepositoryTest, AProductIdIsOneSegmentOfThePath) {
  // Matched by the end of the target only, so that a wrongly escaped id still gets an answer and
  // the mistake shows in the comparison of targets below.
  server.routeWhen([](const PosRequest& r) { return r.target.endsWith("/variants"); })
      .answer(PosAnswer::jsonText(200, R"([{"id":"v1","name":"L","price":9000}])"));
  server.routeWhen([](const PosRequest& r) { return r.target.endsWith("/modifier-groups"); })
      .answer(PosAnswer::jsonText(404, R"({"detail":"no groups"})"));

  const auto variants = finish(repository().fetchVariants("a/b?c"));
  ASSERT_TRUE(variants.isSuccess()) << variants.failure().toString();
  EXPECT_EQ(idsOf(variants.value()), "v1");
  const auto groups = finish(repository().fetchModifierGroups("a/b?c"));
  // A 404 keeps its status here as an ApiFailure, whereas the refresh of the categories reports
  // the same status as a NetworkFailure.
  ASSERT_NE(groups.failureAs<ApiFailure>(), nullptr);
  EXPECT_EQ(groups.failureAs<ApiFailure>()->statusCode(), 404);

  ASSERT_EQ(server.requests().size(), 2U);
  EXPECT_EQ(server.requests()[0].target, "/api/v1/pos/menu/products/a%2Fb%3Fc/variants");
  EXPECT_EQ(server.requests()[1].target, "/api/v1/pos/menu/products/a%2Fb%3Fc/modifier-groups");

  // Dots have no escaped form that URL handling keeps apart from the plain one, so ".." would
  // climb to the parent path. The call fails before anything is sent, and the request count stays
  // at 2.
  const auto dotDot = finish(repository().fetchVariants(".."));
  EXPECT_NE(dotDot.failureAs<UnknownFailure>(), nullptr);
  EXPECT_EQ(server.requests().size(), 2U) << "no path can hold \"..\" as a segment";
}

}  // namespace
}  // namespace cashier::menu_test
