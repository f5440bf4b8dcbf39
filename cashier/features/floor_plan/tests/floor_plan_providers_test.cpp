/*
 * Runs the floor plan's providers in a container against the server double, the real cache and
 * virtual time. The tests cover what is shown without a repository, the lists following the
 * server, the refreshes by push and by timer, the count of timers over a day, and the bookings
 * over the tables. Time moves only by `timers->advance`, while network and database work is waited
 * for with `waitUntil`, so a test first advances and then waits. Overrides are handed over when a
 * container is made, hence the WebSocket client is connected before that.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <stdexcept>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/floor_plan/providers/places_sync_providers.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "test_support/fake_floor_plan_repository.h"

using namespace std::chrono_literals;

namespace cashier::floor_test {
namespace {

// One text for a whole list, such as "t1:free t2:occupied/o5", the order id following the slash if
// there is one. No list gives "none", an empty one "".
std::string statusesOf(const std::optional<std::vector<core::RestaurantTable>>& tables) {
  if (!tables) return "none";
  std::string text;
  for (const auto& t : *tables) {
    text += (text.empty() ? "" : " ") + t.id + ":" + std::string(core::enumWire(t.status)) +
            (t.currentOrderId ? "/" + *t.currentOrderId : "");
  }
  return text;
}

// Adds to the fixture an optional WebSocket client, which lives until the teardown, and the
// overrides a container needs.
class FloorPlanProvidersTest : public FloorPlanTest {
 protected:
  void TearDown() override {
    // Disposed before the base's teardown, since it works with the base's server and timers.
    if (ws) ws->dispose();
    FloorPlanTest::TearDown();
  }

  // A WebSocket client of the double, connected and subscribed.
  Override connectedWs() {
    ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
    ws->connect();
    // Runs what is due on the virtual clock at this moment, without moving it. The frame awaited
    // next shows that the client has reached the server, so later pushes find it connected.
    timers->advance(0ms);
    EXPECT_TRUE(server.waitForWsFrames(1));
    return wsClientProvider.overrideWithValue(ws);
  }

  // `withClient` false hands the base overrides a null client. The test's own overrides are added
  // after the base ones.
  std::vector<Override> with(std::vector<Override> more, bool withClient = true) {
    auto all = baseOverrides(withClient ? client : nullptr);
    for (auto& o : more) all.push_back(std::move(o));
    return all;
  }

  // The paths asked for, in order, without the API prefix.
  std::string asked() const {
    std::string paths;
    for (const auto& r : server.requests()) {
      // `api("")` is the bare prefix; cutting its length leaves "/rooms" or "/tables".
      paths += (paths.empty() ? "" : ",") + r.path.mid(api("").size()).toStdString();
    }
    return paths;
  }

  std::shared_ptr<WsClient> ws;
};

TEST_F(FloorPlanProvidersTest, WithoutARepositoryTheListsSayWhyAndNothingRuns) {
  enum class Db { open, opening, failed };
  // One reason for a missing repository. `repositoryTakenAway` overrides the provider itself with
  // null, so its body does not run and logs nothing; `warned` is empty there and the log checks
  // are skipped.
  struct Case {
    const char* name;
    bool withClient;
    Db database;
    bool repositoryTakenAway;
    std::string error;
    std::string warned;  // the end of the repository's warning
  };
  // Taken from the running double, as the expected warning has to hold its actual address.
  const std::string baseUrl = server.baseUrl().toString().toStdString();
  const Case cases[] = {
      {"no client", false, Db::open, false, "Serverga ulanish yo'q (apiClient null)",
       "apiClient=NULL (connectionConfig yo'q — discovery/QR qilinmagan?), database=OK"},
      {"the database opening", true, Db::opening, false,
       "Local DB hali yuklanmoqda — bir lahza kuting",
       "apiClient=OK baseUrl=" + baseUrl + ", database=NULL (hali yuklanmoqda)"},
      {"the database failed", true, Db::failed, false,
       "Local DB yuklanmadi: disk full. Dasturchi uchun: kassaning mahalliy baza faylini "
       "(cashier.db) o'chirib, ilovani qaytadan ishga tushiring.",
       "database=NULL (xato: disk full)"},
      {"both there, the repository taken away", true, Db::open, true,
       "Stollar provayderi tayyor emas", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Override> more;
    if (c.database == Db::opening) {
      more.push_back(databaseProvider.overrideWith(
          [this](Ref&) -> QCoro::Task<std::shared_ptr<local_db::AppDatabase>> {
            // A thousand virtual hours keep the database loading through all checks of the case.
            co_await sleepFor(*timers, std::chrono::hours(1000));
            co_return db;
          }));
    } else if (c.database == Db::failed) {
      more.push_back(databaseProvider.overrideWith(
          [](Ref&) -> QCoro::Task<std::shared_ptr<local_db::AppDatabase>> {
            throw std::runtime_error("disk full");
            // Not reached, but it makes the lambda a coroutine, so the exception ends up in the
            // task and not in the call.
            co_return std::shared_ptr<local_db::AppDatabase>();
          }));
    }
    if (c.repositoryTakenAway)
      more.push_back(floorPlanRepositoryProvider.overrideWithValue(nullptr));
    // The log runs on through the cases, so a case has to raise the count and not merely find a
    // match.
    const size_t warningsBefore =
        log.count(core::LogLevel::warning, "cashier.floor.providers", c.warned);
    {
      ProviderContainer container(with(std::move(more), c.withClient));
      // A database that opens or fails needs turns of the loop first; read too early, each case
      // would show the loading text. The opening case is left out, as it would wait in vain.
      if (c.database != Db::opening)
        (void)test_support::waitUntil(
            [&] { return !container.read(databaseProvider).isLoading(); });
      EXPECT_EQ(container.read(tablesByRoomProvider(std::nullopt)).errorText(), c.error);
      // Counted after the first list was read, so the timer of a sleeping database, started by
      // that read, is not taken for a sync.
      const size_t timersBefore = timers->activeCount();
      EXPECT_EQ(container.read(tablesByRoomProvider("r1")).errorText(), c.error);
      EXPECT_EQ(container.read(roomsStreamProvider).errorText(), c.error);
      EXPECT_EQ(container.read(tablesProvider), std::nullopt);
      EXPECT_EQ(container.read(roomsProvider), std::nullopt);
      const auto overlay = container.read(tableReservationOverlayProvider);
      ASSERT_TRUE(overlay.hasValue()) << "an empty overlay at once";
      EXPECT_TRUE(overlay.value()->empty());
      container.read(placesPeriodicSyncProvider);
      // Listened to and not just read: the provider is auto-disposed and has to be live while the
      // timers are counted.
      auto refreshing = container.listen(reservationOverlayRefreshProvider, [](const auto&) {});
      EXPECT_EQ(timers->activeCount(), timersBefore) << "no sync without a repository";
      if (!c.warned.empty()) {
        EXPECT_GT(log.count(core::LogLevel::warning, "cashier.floor.providers",
                            "floorPlanRepository null → joylar fetch bo'lmaydi. apiClient="),
                  0U);
        EXPECT_GT(log.count(core::LogLevel::warning, "cashier.floor.providers", c.warned),
                  warningsBefore);
      }
      // The opening ends, so that nothing waits past the test.
      if (c.database == Db::opening) timers->advance(std::chrono::hours(1001));
    }
  }
  // Over all four cases nothing was asked of the server, not even with a client present.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(FloorPlanProvidersTest, TheTablesLoadFromTheServerAndFollowItsStatusPushes) {
  // The one answer holds the tables of both rooms, so a list for r2 with t2 alone shows that the
  // room's filter works on the cache.
  server.route("GET", api("/tables"))
      .answer(tablesAnswer({tableOf("t1", "r1", 1), tableOf("t2", "r2", 2)}));
  ProviderContainer container(with({connectedWs()}));
  // Both listeners stay to the end, so two members of the family are live when the pushes come and
  // both apply them.
  auto all = container.listen(tablesProvider, [](const auto&) {});
  auto inRoom = container.listen(tablesByRoomProvider("r2"), [](const auto&) {});
  ASSERT_TRUE(test_support::waitUntil([&] {
    return statusesOf(container.read(tablesProvider)) == "t1:free t2:free";
  })) << statusesOf(container.read(tablesProvider));
  // Logged once although two lists are live: they share one repository.
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.floor.providers",
                      "floorPlanRepository tayyor → baseUrl=" +
                          server.baseUrl().toString().toStdString() + ", branchId=b-1"),
            1U);
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto r2 = container.read(tablesByRoomProvider("r2"));
    return r2.hasValue() && r2.value()->size() == 1 && r2.value()->front().id == "t2";
  }));

  // Has no payload and must be dropped without a warning; the next push shows that the listener
  // goes on after it.
  server.pushText(QStringLiteral(R"({"type":"table.statusChanged"})"));
  server.pushText(QStringLiteral(
      R"({"type":"table.statusChanged","payload":{"tableId":"t2","status":"occupied","currentOrderId":"o5"}})"));
  // Only t2 changes, from "t2:free" to "t2:occupied/o5"; t1 keeps its status.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return statusesOf(container.read(tablesProvider)) == "t1:free t2:occupied/o5";
  })) << statusesOf(container.read(tablesProvider));
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.floor"), 0U);
}

TEST_F(FloorPlanProvidersTest, PlacesPushesRefreshTheRoomsThenTheTables) {
  server.route("GET", api("/rooms")).answer(roomsAnswer({roomOf("r1", "Zal")}));
  server.route("GET", api("/tables")).answer(tablesAnswer({tableOf("t1", "r1", 1)}));
  ProviderContainer container(with({connectedWs()}));
  container.read(placesSyncListenerProvider);

  // Neither of the two types listened for, so it must add no request to the four expected.
  server.pushType("order.created");
  server.pushType("places.updated");
  // The first refresh has sent both its requests before the second push, so the requests of the
  // two cannot mix and their order can be compared.
  ASSERT_TRUE(server.waitForRequests(2));
  server.pushType("catalog.updated");
  ASSERT_TRUE(server.waitForRequests(4));
  // The condition never holds, so the loop runs for the full 200 ms and a request too many has
  // time to arrive.
  test_support::waitUntil([] { return false; }, 200ms);
  EXPECT_EQ(asked(), "/rooms,/tables,/rooms,/tables");
  EXPECT_EQ(cachedTableIds(), "t1");
}

TEST_F(FloorPlanProvidersTest, ThePeriodicSyncFirstRunsSixtySecondsAfterTheRepositoryCame) {
  server.route("GET", api("/rooms")).answer(roomsAnswer({}));
  server.route("GET", api("/tables")).answer(tablesAnswer({tableOf("t7", "r1", 7)}));
  ProviderContainer container(with({}));
  container.read(placesPeriodicSyncProvider);
  // One second short of the interval; the posted events are run as well, so that a refresh started
  // too early would show.
  timers->advance(59s);
  test_support::runPostedEvents();
  EXPECT_TRUE(server.requests().empty()) << "no run at start";
  timers->advance(1s);
  // The tables are stored after their answer, the last step of the refresh, so both requests are
  // recorded once t7 is cached.
  ASSERT_TRUE(test_support::waitUntil([&] { return cachedTableIds() == "t7"; }));
  EXPECT_EQ(asked(), "/rooms,/tables");
}

// A day of virtual time: each sync keeps its one timer, and the grid's two
// go once the grid lets them go.
TEST_F(FloorPlanProvidersTest, ADayKeepsOneTimerPerSyncAndTheTickerTellsTheTimeAtOnce) {
  // The fake only counts its refreshes, so a day of them needs neither server nor database.
  auto fake = std::make_shared<test_support::FakeFloorPlanRepository>();
  ProviderContainer container(with(
      {floorPlanRepositoryProvider.overrideWithValue(std::shared_ptr<FloorPlanRepository>(fake))}));
  // Taken before the first sync, so the three timers added are the places sync, the reservations'
  // refresh and the ticker.
  const size_t timersBefore = timers->activeCount();
  container.read(placesPeriodicSyncProvider);
  int ticks = 0;
  {
    // Both subscriptions end with this block, which is what lets the two auto-disposed providers
    // go.
    auto refreshing = container.listen(reservationOverlayRefreshProvider, [](const auto&) {});
    auto ticking =
        container.listen(reservationTickerProvider, [&](const auto& t) { ticks += t.hasValue(); });
    EXPECT_EQ(container.read(reservationTickerProvider).value(), clock.now().toLocal())
        << "the first time comes at once";
    EXPECT_EQ(timers->activeCount(), timersBefore + 3);

    // 24 steps of an hour, each of which has to fire all that falls due within it: 60 places syncs
    // and 120 ticks.
    for (int hour = 0; hour < 24; ++hour) timers->advance(1h);
    EXPECT_EQ(timers->activeCount(), timersBefore + 3);
    // 86400 s in steps of 60 s make 1440 refreshes, with none at the start; the reservations' 30 s
    // make 2880.
    EXPECT_EQ(fake->roomRefreshes(), 24 * 60);
    EXPECT_EQ(fake->tableRefreshes(), 24 * 60);
    EXPECT_EQ(fake->reservationRefreshes(), 24 * 120);
    // The time told at once is not among the 2880: it is there when the listener comes, which
    // hears only of the changes after it.
    EXPECT_EQ(ticks, 24 * 120);
    EXPECT_EQ(container.read(reservationTickerProvider).value(), clock.now().toLocal());
  }
  // Carries out the pending disposals, after which three timers have become one.
  container.flush();
  EXPECT_EQ(timers->activeCount(), timersBefore + 1) << "the places sync lives on";
}

TEST_F(FloorPlanProvidersTest, TheOverlayShowsTodaysActiveReservationsOfTheServer) {
  // The day comes from the virtual clock, the same one the repository's "today" has to follow.
  const core::DateTime today = midnightOf(clock.now());
  // Each row tests one rule: "late" stands on two tables, "gone" is cancelled and must not hide it
  // on t1, "early" wins t2 with 13:00 before 19:00, and "next" lies 36 hours past midnight, so on
  // tomorrow, and leaves t3 free.
  server.route("GET", api("/reservations"))
      .answer(reservationsAnswer({
          reservationOf("late", today, "19:00", "confirmed", {"t1", "t2"}),
          reservationOf("gone", today, "12:00", "cancelled", {"t1"}),
          reservationOf("early", today, "13:00", "pending", {"t2"}),
          reservationOf("next", today.add(std::chrono::hours(36)), "09:00", "pending", {"t3"}),
      }));
  // Cancelled on the server since the last refresh: it goes once the refresh has ended.
  seedReservations({reservationOf("stale", today, "10:00", "pending", {"t3"})});
  ProviderContainer container(with({}));
  auto watching = container.listen(tableReservationOverlayProvider, [](const auto&) {});
  // The shown bookings in a fixed order of tables, "-" for none; each entry ends in a blank, so
  // the expected text does too.
  const auto shown = [&] {
    const auto overlay = container.read(tableReservationOverlayProvider);
    if (!overlay.hasValue()) return std::string("none");
    std::string text;
    for (const char* table : {"t1", "t2", "t3"}) {
      const auto found = overlay.value()->find(table);
      text += std::string(table) + "=" +
              (found == overlay.value()->end() ? "-" : found->second.id) + " ";
    }
    return text;
  };
  // Waits for the final state, since the cache may first report "stale" on t3 before the server's
  // list has replaced it.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown() == "t1=late t2=early t3=- "; }))
      << shown();
}

}  // namespace
}  // namespace cashier::floor_test
