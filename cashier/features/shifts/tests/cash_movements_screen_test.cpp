// The cash movements screen in the shell's till over the server double,
// driven by taps, pulls and the server's pushes.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QListView>
#include <QTest>

#include "cashier/app/tests/shell_events.h"
#include "cashier/features/shifts/presentation/cash_movements_screen.h"
#include "cashier/features/shifts/tests/cash_movement_till.h"
#include "cashier/features/shifts/tests/cash_movement_views.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The server lists these movements oldest first (09:00, 10:15, 11:30) and the rows are expected
// the other way round, so a screen that kept the server's order would fail here.
TEST(CashMovementsScreen, ShowsTheTotalsAndOneRowPerMovementNewestFirst) {
  // The blank note of d1 and the padded note of w1 are deliberate: the first must leave the
  // subtitle as "09:00" with no separator, the second must come out trimmed as "10:15 · safe".
  MovementsTill shown(
      "[" + movementJson("d1", "s1", "DEPOSIT", 50000, "09:00", "", "  ") + "," +
      movementJson("w1", "s1", "WITHDRAWAL", 20000, "10:15", "", " safe ") + "," +
      movementJson("r1", "s1", "REVENUE_WITHDRAWAL", 10000, "11:30", "Inkassatsiya") + "]");
  ASSERT_TRUE(shown.waitForList());
  CashMovementsScreen* screen = shown.screen();
  EXPECT_EQ(textOf(screen, "cash_movement_title"), QStringLiteral("Kirim / Chiqim"));
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cash_movement_refresh"))->toolTip(),
            QStringLiteral("Yangilash"));
  EXPECT_EQ(amountOf(screen, "cash_movement_deposit_total"), QStringLiteral("50\u00A0000 UZS"));
  // Both withdrawal operations count towards this total, 20000 + 10000 = 30000, and neither is
  // taken off the deposits.
  EXPECT_EQ(amountOf(screen, "cash_movement_withdrawal_total"), QStringLiteral("30\u00A0000 UZS"));
  const QAbstractItemModel* rows =
      screen->findChild<QListView*>(QStringLiteral("cash_movement_list"))->model();
  ASSERT_EQ(rows->rowCount(), 3);
  const auto row = [&](int r, int role) { return rows->index(r, 0).data(role).toString(); };
  const char* const expected[3][3] = {
      {"Inkassatsiya", "11:30", "\u221210\u00A0000 UZS"},
      {"Kassadan chiqim", "10:15 · safe", "\u221220\u00A0000 UZS"},
      {"Kassaga kirim", "09:00", "+50\u00A0000 UZS"},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(row(r, Qt::DisplayRole), QString::fromUtf8(expected[r][0]));
    EXPECT_EQ(row(r, CashMovementRow::subtitleRole), QString::fromUtf8(expected[r][1]));
    EXPECT_EQ(row(r, CashMovementRow::amountRole), QString::fromUtf8(expected[r][2]));
  }
  test_support::saveScreenshot(shown.till.navigator, "cash_movements_list");
}

TEST(CashMovementsScreen, ReloadsOnRefreshPullAndItsOwnSessionsEventsOnly) {
  MovementsTill shown("[" + movementJson("d1", "s1", "DEPOSIT", 5000, "09:00") + "]");
  ASSERT_TRUE(shown.waitForList());
  CashMovementsScreen* screen = shown.screen();
  EXPECT_TRUE(shown.reloadsAfter([&] { tap(screen, "cash_movement_refresh"); }));

  auto* list = screen->findChild<QListView*>(QStringLiteral("cash_movement_list"));
  QWidget* viewport = list->viewport();
  const QPoint top(viewport->width() / 2, 10);
  EXPECT_TRUE(shown.reloadsAfter([&] {
    QTest::mousePress(viewport, Qt::LeftButton, {}, top);
    // The pull moves in steps of 12 px, from 12 to 120, so that the viewport sees a drag in
    // progress; the release then lands where the last move ended.
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(viewport, top + QPoint(0, step * 12));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, top + QPoint(0, 120));
  })) << "pulled down past the top";

  shown.till.timers->advance(std::chrono::milliseconds(0));
  // An event reaches the screen only over an open socket, so the pushes below have to wait for the
  // connection.
  ASSERT_TRUE(shown.till.server.waitForWsConnections(1));
  // Counted after the refresh and the pull have reloaded, so that only a request caused by the
  // next two pushes could change it.
  const size_t before = shown.listed();
  pushWsEvent(shown.till.server, "cash_movement.recorded",
              R"({"movement":{"cashierSessionId":"s9"}})");
  // The right session id, but at the top level: only an id inside "movement" makes the screen
  // reload.
  pushWsEvent(shown.till.server, "cash_movement.recorded", R"({"cashierSessionId":"s1"})");
  shown.till.settle();
  EXPECT_EQ(shown.listed(), before) << "another session's, or without a movement";
  // The matching event comes last and shows that the socket does deliver, so the silence before it
  // was the session check at work.
  EXPECT_TRUE(shown.reloadsAfter([&] {
    pushWsEvent(shown.till.server, "cash_movement.recorded",
                R"({"movement":{"cashierSessionId":"s1","amount":100}})");
  }));
}

TEST(CashMovementsScreen, AFailedListShowsItsReasonAndRetriesAndAnEmptyOneSaysSo) {
  MovementsTill shown(R"({"detail":"Xato"})", mover(), 404);
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.shows("cash_movement_error"); }));
  EXPECT_EQ(textOf(shown.screen(), "cash_movement_error_text"),
            QStringLiteral("Amaliyotlarni olib bo'lmadi: ApiFailure(Xato)"));
  test_support::saveScreenshot(shown.till.navigator, "cash_movements_error");
  // The new answer must be in place before the tap, because the retry asks the server again at
  // once.
  shown.list("[]");
  EXPECT_TRUE(shown.reloadsAfter([&] { tap(shown.screen(), "cash_movement_retry"); }));
  EXPECT_TRUE(shown.shows("cash_movement_empty"));
  EXPECT_EQ(amountOf(shown.screen(), "cash_movement_deposit_total"), QStringLiteral("0 UZS"));
  test_support::saveScreenshot(shown.till.navigator, "cash_movements_empty");
}

}  // namespace
}  // namespace cashier
