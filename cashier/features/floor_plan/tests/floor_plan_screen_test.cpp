// The hall screen mounted as the shell mounts it: what a tap on a table asks
// of the server, in which order, and what it hands the shell; the race of two
// taps; and a failed look-up.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <QLabel>
#include <QWidget>

#include "cashier/features/pos/tests/orders_fixture.h"
#include "test_support/quiet_loop.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

TEST_F(HallScreenTest, AFreeTableOpensInTheSameTurnWithoutAskingTheServer) {
  mount();
  // Mounting loads data of its own. Clearing the record here leaves only what the tap asks for.
  server.clearRequests();
  tap("t1");
  // There is deliberately no wait between the tap and this check: a selection that was posted to
  // the event loop would still be missing here.
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, std::nullopt, std::nullopt}}))
      << "before the loop runs again";
  EXPECT_EQ(tapRequests(), std::vector<std::string>{});
}

TEST_F(HallScreenTest, AnOccupiedTableAttachesItsOrderBeforeHandingItOn) {
  struct Case {
    const char* name;
    std::string tableId;
    std::vector<std::string> requests;
  };
  const std::vector<Case> cases{
      {"a known order skips the look-up", "t2", {"GET /orders/o2", "GET /payments/order/o2"}},
  };
  mount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    // The selection is emptied before each tap, otherwise the wait below would end at once on what
    // an earlier row left behind.
    selected.clear();
    tap(c.tableId);
    ASSERT_TRUE(test_support::waitUntil([&] { return !selected.empty(); }));
    EXPECT_EQ(selected, (std::vector<Selected>{{"t2", 2, 2, std::nullopt}}));
    EXPECT_EQ(currentOrderId(), "o2") << "attached before the shell hears of it";
    // The selection can arrive before the last request has gone out. Letting the loop settle first
    // means the exact comparison sees late requests too, including ones that should not be there.
    test_support::waitUntilQuiet();
    EXPECT_EQ(tapRequests(), c.requests);
  }
}

TEST_F(HallScreenTest, ATableLeftOccupiedWithoutAnOrderIsFreedOnlyWhenConfirmed) {
  server.route("PATCH", api("/tables/t3/status")).answer(patchedAnswer(tableOf("t3", "r1", 3), 2));
  mount();
  server.clearRequests();
  tap("t3");
  // The dialog depends on the answer to the order look-up, so it cannot be expected straight after
  // the tap. Until then there may be no top dialog, hence the null test before its name is read.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return topDialog() && topDialog()->objectName() == QStringLiteral("confirm-dialog");
  }));
  // At this point the look-up is the sole request: the PATCH that frees the table must not go out
  // before the cashier has confirmed.
  EXPECT_EQ(tapRequests(), std::vector<std::string>{"GET /orders?tableId=t3&size=50"});
  auto* body = topDialog()->findChild<QLabel*>(QStringLiteral("confirm-dialog-body"));
  if (body) {
    EXPECT_EQ(body->text(), QStringLiteral("Stol #3 'band' deb belgilangan, lekin ochiq buyurtma "
                                           "topilmadi. Stolni bo'shatib yangi buyurtma uchun "
                                           "tayyorlaymizmi?"));
  }
  press("confirm-dialog-confirm");
  // The wait also guards the next line, since front() needs at least one recorded request.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !server.requests("PATCH", api("/tables/t3/status")).empty(); }));
  const QByteArray sent = server.requests("PATCH", api("/tables/t3/status")).front().body;
  EXPECT_TRUE(sent.contains(R"("status":"free")")) << sent.toStdString();
  // The order is cleared by an explicit null, while the guests' key is left out altogether. The
  // two are different instructions in a PATCH, so both the presence and the absence are checked.
  EXPECT_TRUE(sent.contains(R"("currentOrderId":null)")) << sent.toStdString();
  EXPECT_FALSE(sent.contains("currentGuests")) << "the guests are left as they were";
  // That nothing was selected can be shown only after the work following the PATCH has finished.
  test_support::waitUntilQuiet();
  EXPECT_TRUE(selected.empty()) << "the table is not opened; the cashier taps again";
}

TEST_F(HallScreenTest, ALaterTapWinsOverAnEarlierOneStillWaitingForTheServer) {
  // The delay is set before the screen is mounted and keeps the answer for t2's order open long
  // enough for a second tap.
  orderDelay = 2s;
  mount();
  tap("t2");
  // The second tap must come while the first is really in flight, so the test waits for the
  // request to reach the server, not for its answer.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !server.requests("GET", api("/orders/o2")).empty(); }));
  tap("t1");
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, std::nullopt, std::nullopt}}));
  // Three seconds go past the two-second delay, so the late answer for t2 does arrive. Without
  // this step the test would pass merely because the answer was still pending.
  timers->advance(3s);
  test_support::waitUntilQuiet();
  EXPECT_EQ(selected.size(), 1u) << "the first table is never handed on";
  EXPECT_EQ(currentOrderId(), std::nullopt) << "nor its order attached";
}

TEST_F(HallScreenTest, AFailingLookUpSaysWhyAndOpensNothing) {
  // Only the look-up for t3 fails; other order queries get an empty page. The message in the bar
  // therefore comes from the tap and not from loading the screen.
  server.route("GET", api("/orders")).handle([](const PosRequest& request) {
    if (request.queryValue("tableId") == QStringLiteral("t3")) {
      return PosAnswer::jsonText(400, R"({"message":"Stollar bazasi band"})");
    }
    return ordersPageAnswer({}, 0);
  });
  mount();
  tap("t3");
  ASSERT_TRUE(test_support::waitUntil([&] { return !barText().isEmpty(); }));
  // The text has two sources: the screen supplies the opening words and the server's own message
  // follows, so the start and the contents are checked separately.
  EXPECT_TRUE(barText().startsWith(QStringLiteral("Buyurtmani topishda xato: ")))
      << barText().toStdString();
  EXPECT_TRUE(barText().contains(QStringLiteral("Stollar bazasi band"))) << barText().toStdString();
  test_support::waitUntilQuiet();
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(topDialog(), nullptr) << "no offer to free the table after a failed look-up";
}

}  // namespace
}  // namespace cashier::floor_test
