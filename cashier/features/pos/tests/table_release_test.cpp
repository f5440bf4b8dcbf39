/*
 * Checks what the floor plan is told when an order ends, moves to another table or is dropped as
 * the till closes. Bills are put on the server double and in the local table, a release or a move
 * is run to its end, and the calls the fake floor plan recorded are compared as text lines. The
 * second fixture puts a real Qt window behind the shutdown guard and drives it with close events
 * and a fake clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/pos/application/shutdown_order_guard.h"
#include "cashier/features/pos/application/table_release.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/utils/logger.h"
#include "test_support/fake_floor_plan_repository.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Lines = std::vector<std::string>;

// The minute sets a bill's age, and a higher one is newer: with o1, o2 and o3 at minutes 1, 2 and
// 3, o3 is the newest.
core::Order billOf(const std::string& id, const std::string& table, int minute,
                   core::OrderStatus status = core::OrderStatus::confirmed) {
  core::Order o = sampleOrder(id, status, core::DateTime::utc(2025, 3, 5, 8, minute, 0));
  o.tableId = table;
  o.waiterId = "w1";
  o.guestCount = 2;
  return o;
}

// The open orders on the server and in the local table, the floor plan a
// recording fake.
class TableReleaseTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    floorPlan = fake;
    // The prefix covers the payments of any order, so a test needs no such route for each bill.
    server.routePrefix("GET", api("/payments/order/")).answer(emptyListAnswer());
  }

  void release(const std::string& ended, const std::string& table, bool attachSurvivor = false) {
    finish(releaseTableIfAny(ended, *container, table, {.attachSurvivor = attachSurvivor}));
  }

  std::shared_ptr<test_support::FakeFloorPlanRepository> fake =
      std::make_shared<test_support::FakeFloorPlanRepository>();
};

TEST_F(TableReleaseTest, TheTableStaysWithTheNewestOtherBillOrBecomesFree) {
  openBills(
      {billOf("o1", "t1", 1), billOf("o2", "t1", 2), billOf("o3", "t1", 3), billOf("o4", "t2", 4)});
  // o3 is still among the open bills here, so the release itself has to pass over it: of o1 and o2
  // the newer o2 keeps t1. o4 was alone on t2, which becomes free.
  release("o3", "t1");
  release("o4", "t2");
  EXPECT_EQ(fake->lines(), (Lines{"t1 occupied o2 -", "t2 free clear clear"}));
  EXPECT_EQ(current(), CurrentOrderState::initial()) << "nobody asked to go on with it";
}

TEST_F(TableReleaseTest, NothingIsTouchedBeforeTheOpenOrdersAreKnownOrWithoutAFloorPlan) {
  // Nothing is ever added to this stream, so the open orders stay unknown. It is declared before
  // the container that listens to it and so outlives it.
  StreamController<core::List<core::Order>> never;
  const auto loading = std::make_unique<ProviderContainer>(std::vector<Override>{
      floorPlanRepositoryProvider.overrideWith([this](Ref&) { return floorPlan; }),
      activeOrdersProvider.overrideWith([&](Ref&) { return never.stream(); }),
  });
  finish(releaseTableIfAny("o1", *loading, "t1"));
  EXPECT_TRUE(fake->lines().empty()) << "a free table could drop a bill not listed yet";

  floorPlan = nullptr;
  // Without this the container would go on giving the fake it has already read, and the null floor
  // plan would not be seen.
  container->invalidate(floorPlanRepositoryProvider);
  openBills({billOf("o1", "t1", 1)});
  release("o1", "t1");
  finish(relinkTablesAfterMove("o1", 2, "t2", true, "t1", *container));
  EXPECT_TRUE(fake->lines().empty());
}

TEST_F(TableReleaseTest, TheSurvivorBecomesTheCurrentOrderWhenItCanBeRead) {
  const core::Order survivor = billOf("o2", "t1", 2);
  openBills({billOf("o1", "t1", 1), survivor});
  auto& read = server.route("GET", api("/orders/o2"));
  // Answers are used in turn: the first read of o2 fails, the second gives it at version 7.
  read.answer(downAnswer()).answer(orderAnswer(survivor, 7));

  // The failed read does not undo the table: t1 is marked for o2 both times, which is why two
  // equal lines are expected below. Only the second release makes o2 the current order.
  release("o1", "t1", true);
  EXPECT_EQ(current(), CurrentOrderState::initial()) << "the survivor could not be read";
  release("o1", "t1", true);
  EXPECT_EQ(fake->lines(), (Lines{"t1 occupied o2 -", "t1 occupied o2 -"}));
  ASSERT_TRUE(current().order.has_value());
  EXPECT_EQ(current().order, survivor);
  EXPECT_EQ(current().version, 7);
  EXPECT_EQ(read.hits(), 2);
}

TEST_F(TableReleaseTest, AMovedOrderFreesOrKeepsTheOldTableAndOccupiesTheNewOne) {
  struct Case {
    const char* name;
    bool otherBill;
    bool markNew;
    std::optional<std::string> oldTable;
    Lines lines;  // as sorted
  };
  const std::vector<Case> cases = {
      {"the last bill of the old table",
       false,
       true,
       "t1",
       {"t1 free clear clear", "t2 occupied o1 3"}},
      {"another bill stays", true, true, "t1", {"t1 occupied o2 -", "t2 occupied o1 3"}},
      {"the new table left as it is", false, false, "t1", {"t1 free clear clear"}},
      {"no old table", false, true, std::nullopt, {"t2 occupied o1 3"}},
      {"an empty old table id", false, true, "", {"t2 occupied o1 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake for each case, so that the lines of earlier cases do not add up. It is set before
    // the new container is made, which then reads this one.
    fake = std::make_shared<test_support::FakeFloorPlanRepository>();
    floorPlan = fake;
    // A list read afresh from the local table, with this case's bills.
    container = makeContainer(client);
    // The moved bill is already listed at t2. The second bill sits at t1 when the old table should
    // stay occupied, and otherwise at t3, where it must have no effect.
    core::Order moved = billOf("o1", "t2", 1);
    std::vector<core::Order> open{moved};
    open.push_back(billOf("o2", c.otherBill ? "t1" : "t3", 2));
    openBills(open);

    // The 3 differs from the guest count of 2 on the bill, so "t2 occupied o1 3" shows that the
    // argument reaches the floor plan and not the bill's own field.
    finish(relinkTablesAfterMove("o1", 3, "t2", c.markNew, c.oldTable, *container));
    Lines lines = fake->lines();
    // Sorted because the order in which the two tables are written is not part of what is checked.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, c.lines);
  }
}

// The till's window behind the guard: closing it abandons an unsent draft
// of this till and frees its table, within 5 s of the fake clock.
class ShutdownGuardTest : public TableReleaseTest {
 protected:
  void SetUp() override {
    TableReleaseTest::SetUp();
    window.resize(320, 200);
    window.show();
    guard = std::make_unique<ShutdownOrderGuard>(*container,
                                                 std::make_shared<WidgetShutdownWindow>(&window));
    guard->install();
  }
  void TearDown() override {
    // The guard was built on the container and the window, so it goes before the base fixture is
    // torn down.
    guard.reset();
    TableReleaseTest::TearDown();
  }

  // sendEvent() delivers at once, so the answer can be read on return. A close event starts out
  // accepted; false therefore means that something refused it.
  bool closeRequestAccepted() {
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    return close.isAccepted();
  }
  // The window closes some time after the refused event, so this waits for it to be hidden.
  bool closed() {
    return test_support::waitUntil([&] { return !window.isVisible(); });
  }

  QWidget window;
  std::unique_ptr<ShutdownOrderGuard> guard;
};

TEST_F(ShutdownGuardTest, AnUnsentEmptyDraftIsCancelledAndItsTableFreedBeforeTheWindowCloses) {
  const core::Order draft = billOf("o1", "t1", 1, core::OrderStatus::draft);
  core::Order empty = draft;
  empty.total = 0;
  openBills({empty});
  server.route("GET", api("/orders/o1")).answer(orderAnswer(empty, 4));
  server.route("PATCH", api("/orders/o1/status"))
      .answer(orderAnswer(billOf("o1", "t1", 1, core::OrderStatus::cancelled), 5));
  open(empty, 4);
  core::ScopedLogCapture logs;

  // The first close is refused to gain time. The draft is then read, cancelled with a PATCH and
  // its table freed, and only after that does the window go.
  EXPECT_FALSE(closeRequestAccepted());
  ASSERT_TRUE(closed());
  const auto patches = sent("PATCH", "/orders/o1/status");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(textIn(patches[0], "status"), "cancelled");
  EXPECT_EQ(fake->lines(), (Lines{"t1 free clear clear"}));
  EXPECT_EQ(current(), CurrentOrderState::initial());
  EXPECT_EQ(logs.count(core::LogLevel::info, "cashier.shutdownGuard",
                       "yetim draft oyna yopilishida bekor qilindi"),
            1u);
}

TEST_F(ShutdownGuardTest, AConfirmedOrderOrNoneClosesAtOnceUntouched) {
  for (const bool withOrder : {true, false}) {
    SCOPED_TRACE(withOrder ? "a confirmed order" : "no order");
    // The first pass has closed the window, so the second shows it again and puts a new guard on
    // it.
    window.show();
    guard = std::make_unique<ShutdownOrderGuard>(*container,
                                                 std::make_shared<WidgetShutdownWindow>(&window));
    guard->install();
    withOrder ? open(billOf("o1", "t1", 1), 4) : finish(engine().clear());
    // Opening or clearing the order may itself have sent requests; from here on only the guard's
    // own would be counted.
    server.clearRequests();
    core::ScopedLogCapture logs;

    // Even with nothing to abandon the event itself is refused, and the window closes right after
    // without a request or a log line.
    EXPECT_FALSE(closeRequestAccepted());
    ASSERT_TRUE(closed());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(fake->lines().empty());
    EXPECT_EQ(current().order.has_value(), withOrder);
    EXPECT_EQ(logs.count(core::LogLevel::info, "cashier.shutdownGuard"), 0u);
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.shutdownGuard"), 0u);
  }
}

TEST_F(ShutdownGuardTest, AServerThatNeverAnswersHoldsTheWindowForFiveSecondsOnly) {
  core::Order empty = billOf("o1", "t1", 1, core::OrderStatus::draft);
  empty.total = 0;
  auto& copy = server.route("GET", api("/orders/o1"));
  copy.answer(PosAnswer::failing(PosAnswer::Fault::stallBeforeBody));
  open(empty, 4);
  core::ScopedLogCapture logs;

  EXPECT_FALSE(closeRequestAccepted());
  // The clock moves only once the read has reached the server, so what runs out below is a request
  // already waiting for its answer.
  ASSERT_TRUE(test_support::waitUntil([&] { return copy.hits() == 1; }));
  EXPECT_FALSE(closeRequestAccepted()) << "still held back";
  // 4999 ms must leave the window open and 1 ms more must close it, which fixes the limit at
  // exactly 5000 ms.
  timers->advance(4999ms);
  settle();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(copy.hits(), 1) << "the second request started nothing";

  timers->advance(1ms);
  ASSERT_TRUE(closed());
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.shutdownGuard",
                       "shutdown draft abandon xato: abandoned after 5000 ms"),
            1u);
  // The order could not be read in time, so it is neither cancelled nor is its table freed; the
  // window closes all the same.
  EXPECT_TRUE(sent("PATCH", "/orders/o1/status").empty());
  EXPECT_TRUE(fake->lines().empty());
}

}  // namespace
}  // namespace cashier
