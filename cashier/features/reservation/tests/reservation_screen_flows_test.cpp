// The reservation list's ways out and back: the details and the new form it
// opens, what it loads again after them, a night that passes while it is
// open, a day the clocks go back, and the narrow layout inside its insets.
#include "cashier/features/reservation/tests/reservation_screen_parts.h"

#include <algorithm>
#include <chrono>

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QMouseEvent>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier::reservation_test {
namespace {

// Adds to the list's fixture what these flows need: taps on cards, a drag to close a sheet, the
// message bar's text and a count of list requests.
class ReservationFlowsTest : public ReservationListTest {
 protected:
  // The click goes to the grid itself, at the centre of the card's rectangle. The assertion ends
  // only this helper on failure, so the test that called it runs on.
  void tapCard(int row) {
    ASSERT_LT(row, grid()->count());
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cardRect(row).center());
  }

  // Sends a press, one move and a release straight to the target. With `down` at 600 the pointer
  // goes from (30, 10) to (30, 610) in a single step.
  void drag(QWidget* target, int down) {
    const auto send = [target](QEvent::Type type, QPoint at) {
      // A release reports no buttons held, while press and move report the left one. That is how
      // Qt describes a real drag. sendEvent delivers at once, so the event can live on the stack.
      QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
      QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(30, 10));
    send(QEvent::MouseMove, QPoint(30, 10 + down));
    send(QEvent::MouseButtonRelease, QPoint(30, 10 + down));
  }

  // Empty when there is no bar or it has no text label, so a test can wait for the bar to go by
  // waiting for an empty text.
  QString messageBarText() const {
    QWidget* bar = navigator.messageBars().current();
    const auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("message-bar-text")) : nullptr;
    return text ? text->text() : QString();
  }

  // Counts the reservation GETs so far. The number alone says little; compare it with one taken
  // earlier in the test.
  std::size_t listAsks() const { return reservationRequests("GET").size(); }
};

// Runs the same round at 599 and 600 wide: close the details without a change, then confirm the
// reservation. Only the second may cause another list request.
TEST_F(ReservationFlowsTest,
       TheDetailsAreASheetBelowSixHundredAndTheListLoadsAgainOnlyAfterAChange) {
  serve({booking("a", today(), "19:00", "pending", "Aziz")});
  for (const int width : {599, 600}) {
    SCOPED_TRACE(width);
    // The fixture is torn down and set up by hand, so the second width starts with no window or
    // requests from the first. Each teardown is paired with a setup, which leaves one live fixture
    // for the framework's own teardown. The reservations are served again after it.
    ReservationScreensTest::TearDown();
    ReservationScreensTest::SetUp();
    serve({booking("a", today(), "19:00", "pending", "Aziz")});
    openScreen(width, 760);
    ASSERT_TRUE(waitForCards(1));
    tapCard(0);
    ASSERT_TRUE(waitShown(QStringLiteral("reservation-details")));
    const bool sheet = width < 600;
    EXPECT_EQ(navigator.top()->kind(), sheet ? Route::Kind::sheet : Route::Kind::dialog);
    // Taken with the details open, after the list's first load, so later requests can be told from
    // it.
    const std::size_t before = listAsks();
    if (sheet) {
      test_support::saveScreenshot(navigator, "reservation_details_sheet");
      // The sheet is closed by dragging it down, the dialog by its button. Both count as closing
      // without a change.
      drag(find(QStringLiteral("modal-sheet")), 600);
    } else {
      tap(QStringLiteral("reservation-details-dismiss"));
    }
    ASSERT_TRUE(waitGone(QStringLiteral("reservation-details")));
    // A reload that was already queued gets its chance to run here, so the equal count below means
    // something.
    test_support::runPostedEvents();
    EXPECT_EQ(listAsks(), before) << "closed without a change, nothing is loaded again";

    tapCard(0);
    tap(QStringLiteral("reservation-action-confirmed"));
    ASSERT_TRUE(test_support::waitUntil([&] {
      return textOf(QStringLiteral("reservation-details-status")) == QStringLiteral("Confirmed");
    }));
    // The details keep the new status on screen for 200ms before they close.
    timers->advance(200ms);
    ASSERT_TRUE(waitGone(QStringLiteral("reservation-details")));
    ASSERT_TRUE(test_support::waitUntil([&] { return listAsks() > before; }));
    ASSERT_TRUE(test_support::waitUntil([&] {
      return grid()->count() == 1 && grid()->cardAt(0).status == QStringLiteral("Confirmed");
    }));
    // One reservation in total, none pending, one confirmed: the counts follow the reload too.
    EXPECT_EQ(stats(), "1/0/1");
  }
}

// "All dates" gives the form no day to start from, so it takes today, 5 March, although the only
// booking listed is for the 6th.
TEST_F(ReservationFlowsTest, WithAllDatesTheFormOpensOnTodayAndTheFilterStays) {
  serve({booking("a", today(1), "19:00", "pending", "Ertangi")});
  openScreen(1280, 800);
  choose("all");
  ASSERT_TRUE(waitForCards(1));
  tap(QStringLiteral("reservations-add"));
  ASSERT_TRUE(waitShown(QStringLiteral("create-reservation")));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-date")), QStringLiteral("05.03.2025"));
  type(QStringLiteral("reservation-form-name"), QStringLiteral("Aziz"));
  type(QStringLiteral("reservation-form-phone"), QStringLiteral("901234567"));
  tap(QStringLiteral("table-chip-t1"));
  // The handler adds the booking to the served list before it answers, so the reload after Save
  // finds two cards.
  server.route("POST", api("/reservations")).handle([this](const PosRequest& request) {
    served.push_back(booking("r-new", today(), "19:00", "pending", "Aziz"));
    return createdFromBody(request);
  });
  tap(QStringLiteral("reservation-form-save"));
  ASSERT_TRUE(waitGone(QStringLiteral("create-reservation")));
  ASSERT_TRUE(waitForCards(2));
  EXPECT_EQ(chipText(), QStringLiteral("All dates"));
  EXPECT_EQ(messageBarText(), QStringLiteral("Reservation created: Aziz"));
}

// With "Tomorrow" chosen the form opens on 6 March, and the booking is then moved to the 9th. The
// list must follow it there, or the new booking would not be visible.
TEST_F(ReservationFlowsTest, ABookingForAThirdDaySwitchesTheFilterToItAndSaysSoForTwoSeconds) {
  openScreen(1280, 800);
  choose("tomorrow");
  ASSERT_TRUE(test_support::waitUntil([&] { return chipText() == QStringLiteral("Tomorrow"); }));
  tap(QStringLiteral("reservations-add"));
  ASSERT_TRUE(waitShown(QStringLiteral("create-reservation")));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-date")), QStringLiteral("06.03.2025"));
  datePicker->answer = QDate(2025, 3, 9);
  tap(QStringLiteral("reservation-form-date"));
  type(QStringLiteral("reservation-form-name"), QStringLiteral("Dilnoza"));
  type(QStringLiteral("reservation-form-phone"), QStringLiteral("977654321"));
  tap(QStringLiteral("table-chip-t3"));
  server.route("POST", api("/reservations")).handle([this](const PosRequest& request) {
    // Four days after 5 March is the 9th, the same day the picker answered.
    served.push_back(booking("r-new", today(4), "19:00", "pending", "Dilnoza"));
    return createdFromBody(request);
  });
  tap(QStringLiteral("reservation-form-save"));
  ASSERT_TRUE(waitGone(QStringLiteral("create-reservation")));
  ASSERT_TRUE(test_support::waitUntil([&] { return chipText() == QStringLiteral("09.03.2025"); }))
      << chipText().toStdString();
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Dilnoza"; }));
  const auto asked = reservationRequests("GET");
  // Earlier requests asked for other days, so it is enough that one of them asked for the 9th.
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const PosRequest& r) {
    return r.queryValue("date") == QStringLiteral("2025-03-09");
  }));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return messageBarText() == QStringLiteral("Reservation created: Dilnoza"); }));
  test_support::saveScreenshot(navigator, "reservation_list_created");
  timers->advance(2s);
  ASSERT_TRUE(test_support::waitUntil([&] { return messageBarText().isEmpty(); }));
}

// The filter holds a calendar day, not the word on the chip. Midnight changes the label and leaves
// the day and its cards alone.
TEST_F(ReservationFlowsTest, AcrossMidnightTheChosenDayStaysAndTheChipSaysWhatItNowIs) {
  clock.set(core::DateTime::local(2025, 3, 5, 23, 59, 30));
  serve({booking("a", today(), "20:00", "pending", "Kechagi"),
         booking("b", today(1), "12:00", "pending", "Bugungi")});
  openScreen(1280, 800);
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Kechagi"; }));
  // Thirty seconds are left of 5 March, so 60s brings the clock to 00:00:30 on the 6th.
  timers->advance(60s);
  EXPECT_EQ(chipText(), QStringLiteral("05.03.2025")) << "today became yesterday";
  EXPECT_EQ(cardNames(), "Kechagi");
  // The chosen day is no longer today, so the button that resets the filter appears.
  EXPECT_TRUE(shown(QStringLiteral("reservations-date-reset")));

  // Tomorrow, chosen before midnight, is today after it.
  clock.set(core::DateTime::local(2025, 3, 6, 23, 59, 30));
  openScreen(1280, 800);
  choose("tomorrow");
  ASSERT_TRUE(test_support::waitUntil([&] { return chipText() == QStringLiteral("Tomorrow"); }));
  // "Tomorrow" was 7 March when it was chosen. At 00:00:30 on the 7th the same day is called
  // "Today" and there is nothing to reset.
  timers->advance(60s);
  EXPECT_EQ(chipText(), QStringLiteral("Today"));
  EXPECT_FALSE(shown(QStringLiteral("reservations-date-reset")));
}

// Tomorrow must be found by the calendar, not by adding 24 hours: from midnight on this 25-hour
// day that gives 23:00 of the same 26 October.
TEST_F(ReservationFlowsTest, OnTheDayTheClocksGoBackTomorrowIsTheNextCalendarDay) {
  // Europe/Berlin leaves summer time on 26 October 2025: that day has 25 hours.
  clock.set(core::DateTime::local(2025, 10, 26, 12, 0));
  serve({booking("a", today(), "20:00", "pending", "Yakshanba"),
         booking("b", today(1), "12:00", "pending", "Dushanba")});
  openScreen(1280, 800);
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Yakshanba"; }));
  choose("tomorrow");
  ASSERT_TRUE(test_support::waitUntil([&] { return cardNames() == "Dushanba"; })) << cardNames();
  EXPECT_EQ(chipText(), QStringLiteral("Tomorrow"));
  EXPECT_EQ(reservationRequests("GET").back().queryValue("date"), QStringLiteral("2025-10-27"));
}

// With insets of 24 at top and bottom in a window 760 high, the content has to stay between 24 and
// 736.
TEST_F(ReservationFlowsTest, TheNarrowLayoutKeepsClearOfTheSafeAreaInsets) {
  serve({booking("a", today(), "19:00", "pending", "Aziz Karimov"),
         booking("b", today(), "20:00", "confirmed", "Dilnoza")});
  SafeAreaScope::install(&navigator)->setInsets(QMargins(0, 24, 0, 24));
  openScreen(390, 760);
  ASSERT_TRUE(waitForCards(2));
  const auto topOf = [&](const char* key) {
    return find(QLatin1String(key))->mapTo(&navigator, QPoint(0, 0)).y();
  };
  // Maps the point just below the control's last row, so a control that ends exactly at 736 still
  // passes.
  const auto bottomOf = [&](const char* key) {
    const QWidget* control = find(QLatin1String(key));
    return control->mapTo(&navigator, QPoint(0, control->height())).y();
  };
  EXPECT_GE(topOf("reservations-header"), 24);
  EXPECT_LE(bottomOf("reservations-body"), 760 - 24);
  EXPECT_LE(bottomOf("reservations-add"), 760 - 24);
  EXPECT_FALSE(shown(QStringLiteral("reservations-clock")));
  test_support::saveScreenshot(navigator, "reservation_list_narrow_insets");
}

}  // namespace
}  // namespace cashier::reservation_test
