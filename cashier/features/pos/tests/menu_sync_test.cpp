/*
 * Drives the menu sync through a provider container and checks the requests made, the state
 * published and the products cached. A run fetches the categories, then the products, and returns
 * whether both succeeded; its outcome stays readable in menuSyncProvider. Runs are started
 * directly, by a push, by the periodic timer and by the products list, and they must follow one
 * another whatever started them. To hold a run open, a test delays the products answer by 5s and
 * later moves the fixture's timers on by hand.
 */
#include "cashier/features/pos/tests/menu_sync_fixture.h"

#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/features/pos/application/menu_sync_controller.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "test_support/quiet_loop.h"

using namespace std::chrono_literals;

namespace cashier::menu_test {
namespace {

// A run without a client ends with false and leaves its failure in the state, with `syncing` back
// to false and nothing sent to the server.
TEST_F(MenuSyncTest, WithoutAConnectionARunStoresTheFixedFailure) {
  ProviderContainer container(overrides(false));
  EXPECT_FALSE(finish(run(container)));
  const MenuSyncState state = container.read(menuSyncProvider);
  EXPECT_FALSE(state.syncing);
  ASSERT_NE(state.lastError, nullptr);
  EXPECT_EQ(state.lastError->kind(), "UnknownFailure");
  EXPECT_EQ(state.lastError->message(),
            "Server bilan ulanish hali tayyor emas (discovery/config yo'q)");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MenuSyncTest, ARunStoresCategoriesThenProductsAndKeepsTheLastSuccessOnAFailure) {
  ProviderContainer container(overrides());
  std::vector<MenuSyncState> states;
  auto subscription =
      container.listen(menuSyncProvider, [&](const MenuSyncState& s) { states.push_back(s); });
  serveCategories({});
  serveProducts(productsText(3));

  EXPECT_TRUE(finish(run(container)));
  // One state for the start and one for the end: the categories being done is not published as a
  // state of its own.
  ASSERT_EQ(states.size(), 2U);
  EXPECT_TRUE(states[0].syncing);
  const MenuSyncState synced = states[1];
  // No error, the time of the run, 0 categories and 3 products.
  EXPECT_EQ(synced, (MenuSyncState{false, nullptr, clock.now(), 0, 3}))
      << "an empty category list is a success";
  EXPECT_EQ(idsOf(cachedProducts()), "p0,p1,p2");

  server.clearRequests();
  // The categories route still answers, so this run fails halfway, at the products.
  server.route("GET", api("/menu/products")).answer(PosAnswer::jsonText(503, "null"));
  EXPECT_FALSE(finish(run(container)));
  EXPECT_EQ(asked(), "/menu/categories,/menu/products");
  MenuSyncState failed = container.read(menuSyncProvider);
  ASSERT_NE(failed.lastError, nullptr);
  EXPECT_EQ(failed.lastError->kind(), "NetworkFailure");
  // Once the error is cleared, the state equals that of the successful run. A screen can therefore
  // go on showing when the menu was last synced and how much it holds.
  EXPECT_EQ(failed.copyWith(false, {.clearError = true}), synced) << "time and counts kept";

  server.clearRequests();
  // A refusal at the first step ends the run: the products are not asked for, and those in the
  // cache stay.
  server.route("GET", api("/menu/categories")).answer(PosAnswer::jsonText(403, "null"));
  EXPECT_FALSE(finish(run(container)));
  EXPECT_EQ(asked(), "/menu/categories") << "no products without categories";
  EXPECT_EQ(idsOf(cachedProducts()), "p0,p1,p2");
}

// A run asked for while one is in progress comes after it: the slow old
// answer cannot land over the new menu.
TEST_F(MenuSyncTest, RunsNeverOverlapAndRequestsMadeMeanwhileShareOneMoreRun) {
  ProviderContainer container(overrides());
  serveCategories({categoryText("c1")});
  const auto oldMenu = productsText(2, "old");
  const auto newMenu = productsText(3);
  // The two answers are given in turn, the old menu after 5s and the new one at once. If the runs
  // overlapped, the new menu would be stored first and the old one would then land on top of it.
  server.route("GET", api("/menu/products"))
      .answer(onePageOf(oldMenu).after(5s))
      .answer(onePageOf(newMenu));

  auto first = test_support::startTask(run(container));
  // The first run's two requests are out, so it is now held at its products; only from here on are
  // the next runs sure to be asked for in the middle of it.
  ASSERT_TRUE(server.waitForRequests(2));
  auto second = test_support::startTask(run(container));
  auto third = test_support::startTask(run(container));
  // Gives a run that wrongly starts beside the first one the time to send its request before the
  // requests are compared.
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(asked(), "/menu/categories,/menu/products");

  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done && second->done && third->done; }));
  EXPECT_TRUE(first->value.value_or(false));
  EXPECT_TRUE(second->value.value_or(false));
  EXPECT_TRUE(third->value.value_or(false));
  // Three runs were asked for and two were made, four requests instead of six. The one that
  // followed the first answers both later callers with its result.
  EXPECT_EQ(asked(), "/menu/categories,/menu/products,/menu/categories,/menu/products");
  EXPECT_EQ(idsOf(cachedProducts()), "p0,p1,p2");
  EXPECT_EQ(container.read(menuSyncProvider).productCount, 3);
}

// Each catalogue or stock push asks for a run, and nothing else does; the
// second of two quick ones waits for the first.
TEST_F(MenuSyncTest, CatalogAndStockPushesEachStartARun) {
  auto ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  auto overridden = overrides();
  overridden.push_back(wsClientOverride(ws));
  ProviderContainer container(overridden);
  // Reading the provider is what sets the listener up; its value is not needed. This comes before
  // connecting, so that no push can arrive unheard.
  container.read(catalogSyncListenerProvider);
  ws->connect();
  // No time passes, but timers that are already due fire. The frame awaited next shows that the
  // socket is up before anything is pushed through it.
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));
  serveCategories({categoryText("c1")});
  // The nth run gets n products, so the product count in the state tells which run was the last to
  // finish.
  server.route("GET", api("/menu/products"))
      .answer(onePageOf(productsText(1)))
      .answer(onePageOf(productsText(2)).after(5s))
      .answer(onePageOf(productsText(3)))
      .answer(onePageOf(productsText(4)));
  const auto synced = [&](int64_t products) {
    return test_support::waitUntil(
        [&] { return container.read(menuSyncProvider).productCount == products; });
  };
  const auto runs = [](int n) {
    std::string paths;
    for (int i = 0; i < n; ++i)
      paths += std::string(i == 0 ? "" : ",") + "/menu/categories,/menu/products";
    return paths;
  };

  // The order push goes first and must start nothing. If it did, a second run would follow the
  // first and the request list would be longer than one run.
  server.pushType("order.created");
  server.pushType("stock.updated");
  ASSERT_TRUE(synced(1));
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(asked(), runs(1));

  // The same event counts with and without a payload. The first push's run is held by the delayed
  // answer, so the second push meets a run in progress and must not be lost.
  server.pushType("stock.updated");
  server.pushText(QStringLiteral(R"({"type":"stock.updated","payload":{"productId":"p0"}})"));
  // Two requests of the finished run and two of the one now held.
  ASSERT_TRUE(server.waitForRequests(4));
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(asked(), runs(2)) << "the second waits for the first";
  timers->advance(5s);
  ASSERT_TRUE(synced(3));
  EXPECT_EQ(asked(), runs(3));

  server.pushType("catalog.updated");
  ASSERT_TRUE(synced(4));
  EXPECT_EQ(asked(), runs(4));
  ws->dispose();
}

TEST_F(MenuSyncTest, ThePeriodicSyncRunsEverySixtySecondsWhileThereIsARepository) {
  {
    ProviderContainer offline(overrides(false));
    // Compared with the count before the read, since other parts of the fixture may have timers of
    // their own.
    const size_t timersBefore = timers->activeCount();
    offline.read(menuPeriodicSyncProvider);
    EXPECT_EQ(timers->activeCount(), timersBefore) << "no timer without a repository";
  }
  serveCategories({categoryText("c1")});
  serveProducts(productsText(1));
  ProviderContainer container(overrides());
  container.read(menuPeriodicSyncProvider);

  // One second short of the interval: neither setting the timer up nor the time so far may cause a
  // request. The first step in the loop adds the missing second, the next a full sixty.
  timers->advance(59s);
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_TRUE(server.requests().empty()) << "nothing at once";
  for (int tick = 1; tick <= 2; ++tick) {
    SCOPED_TRACE(tick);
    timers->advance(tick == 1 ? 1s : 60s);
    ASSERT_TRUE(server.waitForRequests(2 * static_cast<size_t>(tick)));
    // Waits for the run to end, not only for its requests, so that the next tick does not find it
    // still in progress.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container.read(menuSyncProvider).lastSyncedAt == clock.now(); }));
  }
}

// An answer is kept, and a 404 counts as one: the product has no groups and is not asked about
// again. A 503 says nothing about the product, so it gives an empty list once and the next read
// asks anew.
TEST_F(MenuSyncTest, ModifierGroupsAreKeptOnceAnsweredAndAskedForAgainAfterAnOutage) {
  const std::string groups = R"([{"id":"g1","name":"Sous","required":true,"options":[]}])";
  server.route("GET", api("/menu/products/p404/modifier-groups"))
      .answer(PosAnswer::jsonText(404, R"({"detail":"none"})"));
  server.route("GET", api("/menu/products/p200/modifier-groups"))
      .answer(PosAnswer::jsonText(200, groups));
  server.route("GET", api("/menu/products/p503/modifier-groups"))
      .answer(PosAnswer::jsonText(503, "null"))
      .answer(PosAnswer::jsonText(200, groups));
  ProviderContainer container(overrides());
  const auto read = [&](const char* id) {
    auto result = idsOf(finish(modifierGroups(container, id)));
    // The flush stands between the two reads of a product, so the second read shows what the
    // container keeps beyond it.
    container.flush();
    return result;
  };
  const struct {
    const char* id;
    const char* first;
    const char* second;
    int requests;
  } cases[] = {
      {"p404", "", "", 1},
      {"p200", "g1", "g1", 1},
      {"p503", "", "g1", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(read(c.id), c.first);
    EXPECT_EQ(read(c.id), c.second);
    EXPECT_EQ(
        server.requests("GET", api("/menu/products/" + std::string(c.id) + "/modifier-groups"))
            .size(),
        static_cast<size_t>(c.requests));
  }
}

TEST_F(MenuSyncTest, TheMenuListsShowNothingWithoutARepositoryAndTheCacheThenTheServerWithOne) {
  {
    ProviderContainer offline(overrides(false));
    offline.read(allProductsProvider);
    ASSERT_TRUE(test_support::waitUntilQuiet());
    // Without a client the list stays loading. An empty list would claim that the menu has no
    // products.
    EXPECT_TRUE(offline.read(allProductsProvider).isLoading());
  }
  seedProducts({productText("old")});
  serveCategories({categoryText("c1")});
  serveProducts(productsText(2));
  ProviderContainer container(overrides());
  std::vector<std::string> shown;
  auto subscription =
      container.listen(allProductsProvider, [&](const AsyncValue<MenuRepository::Products>& v) {
        // Loading states carry no value and are passed over, leaving the cached list and the
        // server's list.
        if (v.hasValue()) shown.push_back(idsOf(*v.value()));
      });
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown, (std::vector<std::string>{"old", "p0,p1"}));
  EXPECT_EQ(asked(), "/menu/categories,/menu/products") << "through a run of the sync";
  EXPECT_EQ(container.read(menuSyncProvider).productCount, 2);
}

// The list's own refresh is a run of the sync: while one runs, it waits, so
// that the older menu cannot land over the newer one.
TEST_F(MenuSyncTest, TheProductsListRefreshesThroughTheSyncAndNeverBesideARun) {
  ProviderContainer container(overrides());
  serveCategories({categoryText("c1")});
  server.route("GET", api("/menu/products"))
      .answer(onePageOf(productsText(2, "old")).after(5s))
      .answer(onePageOf(productsText(3)));
  auto running = test_support::startTask(run(container));
  ASSERT_TRUE(server.waitForRequests(2));

  // The list is opened while the run above is held at its products, which is when a refresh of its
  // own could do harm.
  auto subscription = container.listen(allProductsProvider, [](const auto&) {});
  // The cached value is shown although the run has not ended: only the refresh waits its turn, not
  // the reading of the cache.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container.read(allProductsProvider).hasValue(); }));
  EXPECT_EQ(asked(), "/menu/categories,/menu/products") << "no download of its own";
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return running->done; }));
  // Two requests for the held run and two for the list's refresh, which starts once the first has
  // finished.
  ASSERT_TRUE(test_support::waitUntil([&] { return server.requests().size() == 4; }));
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container.read(menuSyncProvider).productCount == 3; }));
  EXPECT_EQ(asked(), "/menu/categories,/menu/products,/menu/categories,/menu/products");
  EXPECT_EQ(idsOf(cachedProducts()), "p0,p1,p2");
}

}  // namespace
}  // namespace cashier::menu_test
