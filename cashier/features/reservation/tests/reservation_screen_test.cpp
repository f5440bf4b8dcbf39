// The reservation list: which day it shows, its search and counts, its
// placeholder and error views, the cards' badges and labels and the columns
// they stand in.
#include "cashier/features/reservation/tests/reservation_screen_parts.h"

#include <chrono>

#include "ui_kit/shimmer.h"
#include "ui_kit/skeleton_box.h"

using namespace std::chrono_literals;

namespace cashier::reservation_test {
namespace {

// Four bookings are served but only three fall on today, so the one named Ertangi must be left out
// of both the cards and the counts. The expected "3/1/2" reads as all, pending, confirmed: three
// today, of which one is pending and two are confirmed.
TEST_F(ReservationListTest, OpensOnTodayWithItsCountsAndTheDropDown) {
  serve({booking("a", today(), "19:00", "pending", "Aziz Karimov"),
         booking("b", today(), "13:00", "confirmed", "Dilnoza"),
         booking("c", today(), "20:00", "confirmed", "Bobur"),
         booking("d", today(1), "12:00", "pending", "Ertangi")});
  openScreen(1280, 800);
  ASSERT_TRUE(waitForCards(3));
  // The bookings were served with 19:00 first, so this order (13:00, 19:00, 20:00) can't come from
  // the serving order.
  EXPECT_EQ(cardNames(), "Dilnoza,Aziz Karimov,Bobur") << "by time, as the list came";
  EXPECT_EQ(chipText(), QStringLiteral("Today"));
  EXPECT_FALSE(chipHighlighted()) << "the drop-down of today, not the green of another day";
  EXPECT_FALSE(shown(QStringLiteral("reservations-date-reset")));
  EXPECT_EQ(stats(), "3/1/2");
  EXPECT_EQ(textOf(QStringLiteral("reservations-clock")), QStringLiteral("12:00:00"));
  EXPECT_EQ(textOf(QStringLiteral("reservations-today")), QStringLiteral("05.03.2025"));
  EXPECT_EQ(textOf(QStringLiteral("reservations-title")), QStringLiteral("Reservations"));
  ASSERT_FALSE(reservationRequests("GET").empty());
  EXPECT_EQ(reservationRequests("GET").back().queryValue("date"), QStringLiteral("2025-03-05"));
  test_support::saveScreenshot(navigator, "reservation_list_wide");

  timers->advance(1s);
  EXPECT_EQ(textOf(QStringLiteral("reservations-clock")), QStringLiteral("12:00:01"));
  // The baseline is taken after the first virtual second, so the next 29 complete 30 s since the
  // screen opened. Comparing with a baseline keeps the check independent of how many requests the
  // opening itself made.
  const std::size_t asked = reservationRequests("GET").size();
  timers->advance(29s);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return reservationRequests("GET").size() == asked + 1;
  })) << "the list is asked for again every 30 s";
}

// The bookings lie 0, 1 and 3 days ahead, so every choice of the menu has a list of its own and a
// card's name tells which day was loaded. The double filters by the asked date, which makes the
// cards a check of the request as well.
TEST_F(ReservationListTest, TheDateMenuMovesBetweenTodayTomorrowAllDatesAndAPickedDay) {
  serve({booking("a", today(), "19:00", "pending", "Bugungi"),
         booking("b", today(1), "12:00", "pending", "Ertangi"),
         booking("c", today(3), "12:00", "pending", "Keyingi")});
  openScreen(1280, 800);
  ASSERT_TRUE(waitForCards(1));

  choose("tomorrow");
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Ertangi"; })) << cardNames();
  EXPECT_EQ(chipText(), QStringLiteral("Tomorrow"));
  EXPECT_TRUE(chipHighlighted());
  EXPECT_TRUE(shown(QStringLiteral("reservations-date-reset")));
  tap(QStringLiteral("reservations-date-reset"));
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Bugungi"; }));
  EXPECT_EQ(chipText(), QStringLiteral("Today"));

  choose("all");
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Bugungi,Ertangi,Keyingi"; }))
      << cardNames();
  EXPECT_EQ(chipText(), QStringLiteral("All dates"));
  // With all dates the request carries no "date" but a "from". The double looks at "date" alone
  // and answers everything when it is absent, so the start of the window has to be checked here,
  // on the request.
  EXPECT_TRUE(reservationRequests("GET").back().queryValue("date").isNull());
  EXPECT_FALSE(reservationRequests("GET").back().queryValue("from").isNull());

  // The fake picker's answer is set before the menu entry is chosen, since the choice opens the
  // picker. 8 March is three days after the clock's 5 March, the day of the third booking.
  datePicker->answer = QDate(2025, 3, 8);
  choose("pick");
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Keyingi"; })) << cardNames();
  EXPECT_EQ(chipText(), QStringLiteral("08.03.2025"));
  ASSERT_EQ(datePicker->openings().size(), 1U);
  EXPECT_EQ(datePicker->openings()[0].initial, QDate(2025, 3, 5)) << "today, with all dates";
  EXPECT_EQ(datePicker->openings()[0].first, QDate(2024, 1, 1));
  EXPECT_EQ(datePicker->openings()[0].last, QDate(2027, 1, 1));
  // An empty answer stands for a cancelled picker. The second opening must start from 8 March, the
  // day already chosen, where the first had no single day to start from.
  datePicker->answer.reset();
  choose("pick");
  ASSERT_TRUE(test_support::waitUntil([&] { return datePicker->openings().size() == 2U; }));
  EXPECT_EQ(datePicker->openings()[1].initial, QDate(2025, 3, 8));
  // Anything the cancelled pick may have posted is run first; otherwise the chip could be read
  // before a wrong change reached it.
  test_support::runPostedEvents();
  EXPECT_EQ(chipText(), QStringLiteral("08.03.2025")) << "a cancelled pick changes nothing";
}

// The filter works on the loaded list, and the counts must stay "3/1/2" for every query, even one
// that leaves no card.
TEST_F(ReservationListTest, TheSearchMatchesNameThenPhoneInLowerCaseAndLeavesTheCountsWhole) {
  serve({booking("a", today(), "10:00", "pending", "Aziz Karimov", "+998 90 111 22 33"),
         booking("b", today(), "11:00", "confirmed", "Dilnoza", "+998 97 123 45 67"),
         booking("c", today(), "12:00", "confirmed", "Bobur Aliyev", "+998931234567")});
  openScreen(1280, 800);
  ASSERT_TRUE(waitForCards(3));
  struct Case {
    const char* query;
    const char* shown;
  };
  // A single blank keeps all three: Aziz and Bobur have one in their names, Dilnoza only in her
  // phone. "97 123" is found in her phone as it is written, blank included. "aliyev " finds
  // nothing because no character follows the surname in the name.
  const std::vector<Case> cases = {
      {"", "Aziz Karimov,Dilnoza,Bobur Aliyev"},
      {" ", "Aziz Karimov,Dilnoza,Bobur Aliyev"},  // every name or phone with a blank
      {"KARIM", "Aziz Karimov"},
      {"97 123", "Dilnoza"},
      {"aliyev ", ""},  // not trimmed
      {"zzz", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    find<QLineEdit>(QStringLiteral("reservations-search"))->setText(QString::fromUtf8(c.query));
    ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == c.shown; })) << cardNames();
    // An expected list whose first character is the terminator is empty, and exactly then the
    // placeholder has to be visible.
    EXPECT_EQ(shown(QStringLiteral("reservations-empty")), *c.shown == 0);
    EXPECT_EQ(stats(), "3/1/2") << "the counts are of the whole list";
  }
  // The last query of the loop, "zzz", is still in the field, so the placeholder is on screen to
  // be read.
  EXPECT_EQ(textOf(QStringLiteral("reservations-empty")), QStringLiteral("No reservations found"));
  test_support::saveScreenshot(navigator, "reservation_list_empty_search");
}

// The answer is held back for two virtual seconds, which keeps the screen in its first load for as
// long as the test needs to look at it.
TEST_F(ReservationListTest, AFirstLoadShowsThePlaceholderAndAFailureItsMessageWithRetry) {
  server.route("GET", api("/reservations"))
      .answer(PosAnswer::jsonText(400, R"({"message":"Sana noto'g'ri"})").after(2s));
  openScreen(1280, 800);
  ASSERT_TRUE(waitShown(QStringLiteral("reservations-skeleton")));
  const auto* shimmer = find<ui_kit::Shimmer>(QStringLiteral("reservations-skeleton"));
  EXPECT_TRUE(shimmer->isRunning());
  EXPECT_EQ(shimmer->findChildren<ui_kit::SkeletonBox*>().size(), 24U) << "six rows of four";
  EXPECT_EQ(stats(), "0/0/0");
  test_support::saveScreenshot(navigator, "reservation_list_loading");
  // The request has to reach the double before time moves. The delay belongs to the answer, so
  // advancing earlier could use up the two seconds before there is an answer to delay.
  ASSERT_TRUE(test_support::waitUntil([&] { return !reservationRequests("GET").empty(); }));
  timers->advance(2s);
  ASSERT_TRUE(waitShown(QStringLiteral("reservations-error")));
  EXPECT_EQ(textOf(QStringLiteral("reservations-error-text")),
            QStringLiteral("Load error: Sana noto'g'ri"));
  EXPECT_EQ(textOf(QStringLiteral("reservations-retry")), QStringLiteral("Retry"));
  test_support::saveScreenshot(navigator, "reservation_list_error");

  // The failing route is replaced before the tap, so the retry gets a list instead of the same
  // 400.
  serve({booking("a", today(), "19:00", "pending", "Aziz")});
  tap(QStringLiteral("reservations-retry"));
  ASSERT_TRUE(waitForCards(1));
  EXPECT_EQ(stats(), "1/1/0");
}

// The badge depends on the minutes left and on the status. At 18:00 the 18:20 guest is 20 minutes
// away and "Soon", the 18:45 one is 45 away and has none. Arrived and seated guests keep an empty
// badge throughout, whatever the time.
TEST_F(ReservationListTest, BadgesFollowTheClockWhileTheGuestIsAwayAndNeverOnceTheyCame) {
  clock.set(core::DateTime::local(2025, 3, 5, 18, 0));
  serve({booking("soon", today(), "18:20", "confirmed", "Soon"),
         booking("here", today(), "18:20", "arrived", "Here"),
         booking("seated", today(), "18:10", "seated", "Seated"),
         booking("later", today(), "18:45", "pending", "Later")});
  openScreen(1280, 800);
  ASSERT_TRUE(waitForCards(4));
  EXPECT_EQ(badges(), "Seated:,Soon:Soon,Here:,Later:");
  // It is now 18:20: the first guest is due this minute, and the 18:45 one has come within 25
  // minutes and turns "Soon".
  timers->advance(20min);
  EXPECT_EQ(badges(), "Seated:,Soon:Time is up,Here:,Later:Soon");
  test_support::saveScreenshot(navigator, "reservation_list_badges");
  // At 20:20 the 18:20 booking is 120 minutes late and expired, while the 18:45 one, 95 minutes
  // late, is not yet.
  timers->advance(120min);
  EXPECT_EQ(badges(), "Seated:,Soon:Expired,Here:,Later:Time is up");
}

// The tables answer three virtual seconds late, so the cards are seen both before and after it.
// Until then a card can only count its table ids; afterwards t1, which was given no label, shows
// its number and t3 its label.
TEST_F(ReservationListTest, CardsLabelTheirTablesOnceTheyLoadAndShowADepositWithoutTables) {
  core::RestaurantTable window = seatsTable("t3", "r2", 3, 6);
  window.label = std::string("Deraza");
  server.route("GET", api("/tables"))
      .answer(floor_test::tablesAnswer({seatsTable("t1", "r1", 1, 4), window}).after(3s));
  core::Reservation paid = booking("p", today(), "20:00", "confirmed", "Paid");
  paid.depositAmount = 150000;
  paid.note = std::string("Tug'ilgan kun");
  serve({booking("two", today(), "19:00", "pending", "Two", "+998901112233", {"t1", "t3"}), paid});
  openScreen(1280, 800);
  ASSERT_TRUE(waitForCards(2));
  EXPECT_EQ(grid()->cardAt(0).tables, std::vector<QString>{QStringLiteral("2 ta stol")});
  EXPECT_TRUE(grid()->cardAt(1).tables.empty());
  // The thousands are parted by a no-break space, so a plain space in the expected text would not
  // match.
  EXPECT_EQ(grid()->cardAt(1).deposit, QString::fromUtf8("150\u00A0000 UZS"));
  EXPECT_EQ(grid()->cardAt(1).note, QStringLiteral("Tug'ilgan kun"));
  EXPECT_EQ(grid()->cardAt(0).deposit, QString());
  // The tables request must have arrived before the clock moves, as its three seconds are counted
  // for the answer.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return server.requests("GET", api("/tables")).size() == 1; }));
  timers->advance(3s);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return grid()->cardAt(0).tables ==
           std::vector<QString>{QStringLiteral("#1"), QStringLiteral("Deraza")};
  }));
}

// One open screen is resized through all the widths, so this checks that the layout is redone and
// not just made right at the start.
TEST_F(ReservationListTest, TheColumnsFollowTheListsWidth) {
  std::vector<core::Reservation> many;
  for (int i = 0; i < 7; ++i) {
    many.push_back(booking("r" + std::to_string(i), today(), "19:0" + std::to_string(i), "pending",
                           "Mehmon " + std::to_string(i)));
  }
  serve(many);
  struct Case {
    int width;
    int columns;
    int margin;
    bool mobile;
  };
  // The widths stand on both sides of each limit. At 600 the columns and margin change, at 768
  // only the mobile flag, at 1024 the columns and margin again.
  const std::vector<Case> cases = {{390, 1, 14, true},  {599, 1, 14, true},  {600, 2, 20, true},
                                   {767, 2, 20, true},  {768, 2, 20, false}, {1023, 2, 20, false},
                                   {1024, 3, 24, false}};
  ReservationScreen* screen = openScreen(1280, 800);
  ASSERT_TRUE(waitForCards(7));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    resizeWindow(c.width, 800);
    ASSERT_TRUE(test_support::waitUntil([&] { return grid()->columns() == c.columns; }))
        << grid()->columns();
    EXPECT_EQ(grid()->margin(), c.margin);
    EXPECT_EQ(screen->_isMobile(), c.mobile);
    EXPECT_EQ(shown(QStringLiteral("reservations-clock")), !c.mobile);
    const QRect first = grid()->cardRect(0);
    EXPECT_EQ(first.left(), c.margin);
    // The margins and the 12-pixel gaps are taken off before the division, which drops the
    // remainder. A grid 1024 wide with three columns gives (1024 - 48 - 24) / 3 = 317.
    EXPECT_EQ(first.width(), (grid()->width() - 2 * c.margin - (c.columns - 1) * 12) / c.columns);
    if (c.columns > 1) {
      // QRect::right() and bottom() name the last pixel inside the rectangle, so one is added
      // before the gap of 12.
      EXPECT_EQ(grid()->cardRect(1).left(), first.right() + 1 + 12);
    }
    // The card whose index equals the column count is the first of the second row. Seven cards are
    // enough for that with up to three columns.
    EXPECT_EQ(grid()->cardRect(c.columns).top(), first.bottom() + 1 + 12) << "the next row";
    EXPECT_GE(grid()->height(), grid()->cardRect(6).bottom() + c.margin + 72)
        << "room for the floating button under the last row";
  }
}

}  // namespace
}  // namespace cashier::reservation_test
