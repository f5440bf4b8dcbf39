// The table picker of the new-reservation form: the tables held around the
// chosen time, the rooms they are grouped by, the seats against the guests
// and the order the tables are sent in.
#include "cashier/features/reservation/tests/reservation_screens_fixture.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QScrollArea>
#include <QScrollBar>

#include "cashier/features/reservation/presentation/create_reservation_modal.h"
#include "ui_kit/status_tones.h"

using namespace std::chrono_literals;

namespace cashier::reservation_test {
namespace {

class TablePickerTest : public ReservationScreensTest {
 protected:
  CreateReservationModal* form() const {
    return find<CreateReservationModal>(QStringLiteral("create-reservation"));
  }
  QWidget* chip(const char* id) const {
    return find(QStringLiteral("table-chip-") + QLatin1String(id));
  }
  // "?" stands for a missing chip, so a table that is not shown cannot pass for one without a
  // mark.
  QString markOf(const char* id) const {
    const QWidget* found = chip(id);
    return found ? found->property("mark").toString() : QStringLiteral("?");
  }
  bool selected(const char* id) const {
    const QWidget* found = chip(id);
    return found && found->property("selected").toBool();
  }
  void chooseTime(QTime time) {
    // The picker's answer has to be in place before the tap asks for it; the wait then holds the
    // test until the form has taken the time.
    timePicker->answer = time;
    tap(QStringLiteral("reservation-form-time"));
    ASSERT_TRUE(test_support::waitUntil([&] { return form()->time() == time; }));
  }
  QColor seatsColor() const {
    return find<QLabel>(QStringLiteral("reservation-form-seats"))
        ->palette()
        .color(QPalette::WindowText);
  }
  // The top of a control in the form's own coordinates.
  int topOf(const QString& key) const {
    const QWidget* control = find(key);
    // Chips and room headings may have different parents, so both are mapped to the form to be
    // compared. A missing control gives -1, above everything that is shown.
    return control ? control->mapTo(form(), QPoint(0, 0)).y() : -1;
  }
};

TEST_F(TablePickerTest, MarksTheTablesActiveReservationsHoldAroundTheChosenTime) {
  core::Reservation held = reservationOf("h1", today(1), "18:30", "confirmed", {"t1"});
  // With no duration of its own the reservation is held from 18:30 to 20:30, which the times below
  // rely on.
  held.durationMinutes = 0;  // the default hold of two hours
  // The other four all name t2: three closed ones at overlapping hours and a confirmed one a day
  // later. None of them may mark it.
  serve({held, reservationOf("c1", today(1), "18:30", "cancelled", {"t2"}),
         reservationOf("c2", today(1), "18:30", "completed", {"t2"}),
         reservationOf("c3", today(1), "19:00", "no-show", {"t2"}),
         reservationOf("other-day", today(2), "18:30", "confirmed", {"t2"})});
  // The marks of t4 and t5 come from the tables' own statuses, so they stay the same at every time
  // tried.
  serveTables({seatsTable("t1", "r1", 1, 4), seatsTable("t2", "r1", 2, 2),
               seatsTable("t4", "r2", 4, 4, core::TableStatus::occupied),
               seatsTable("t5", "r2", 5, 4, core::TableStatus::reserved)});
  openForm(today(1));
  // The chips come with the table list, so the test waits for one before it reads any mark.
  ASSERT_TRUE(waitShown(QStringLiteral("table-chip-t5")));
  struct Case {
    QTime at;
    bool busy;
  };
  // The new booking counts as two hours as well. One from 16:30 ends at 18:30, just as the hold
  // begins, and is free; one from 16:31 overlaps by a minute. At the other end 20:29 is still busy
  // and 20:30 is free, so touching ends do not clash.
  const std::vector<Case> cases = {{QTime(16, 30), false},
                                   {QTime(16, 31), true},
                                   {QTime(19, 0), true},
                                   {QTime(20, 29), true},
                                   {QTime(20, 30), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.toString().toStdString());
    chooseTime(c.at);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return markOf("t1") == (c.busy ? QStringLiteral("busy at this time") : QString());
    })) << markOf("t1").toStdString();
    EXPECT_EQ(markOf("t2"), QString()) << "closed statuses and other days hold nothing";
    EXPECT_EQ(markOf("t4"), QStringLiteral("busy now"));
    EXPECT_EQ(markOf("t5"), QStringLiteral("reserved"));
  }
  // A mark is a warning only: the table can still be chosen.
  chooseTime(QTime(19, 0));
  tap(QStringLiteral("table-chip-t1"));
  tap(QStringLiteral("table-chip-t4"));
  EXPECT_TRUE(selected("t1"));
  EXPECT_TRUE(selected("t4"));
  EXPECT_EQ(form()->selectedTableIds(), (std::vector<std::string>{"t1", "t4"}));
  test_support::saveScreenshot(navigator, "reservation_form_busy_tables");
}

TEST_F(TablePickerTest, SendsTheTablesInTheOrderTheyWereChosen) {
  serveTables(
      {seatsTable("t2", "r1", 2, 4), seatsTable("t5", "r1", 5, 4), seatsTable("t9", "r2", 9, 4)});
  const Booked closed = openForm(today(1));
  type(QStringLiteral("reservation-form-name"), QStringLiteral("Aziz"));
  type(QStringLiteral("reservation-form-phone"), QStringLiteral("901234567"));
  // The order t5, t2, t9 is neither that of the numbers nor that of the list served, so any
  // sorting would show.
  for (const char* id : {"t5", "t2", "t9"}) tap(QStringLiteral("table-chip-") + QLatin1String(id));
  EXPECT_EQ(form()->selectedTableIds(), (std::vector<std::string>{"t5", "t2", "t9"}));
  // Dropping t2 and choosing it again moves it to the end: t5, t2, t9 becomes t5, t9 and then t5,
  // t9, t2.
  tap(QStringLiteral("table-chip-t2"));
  EXPECT_FALSE(selected("t2"));
  tap(QStringLiteral("table-chip-t2"));
  tap(QStringLiteral("reservation-form-save"));
  ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  EXPECT_EQ(test_support::dumpAt(reservationRequests("POST").at(0), "/tableIds"),
            R"(["t5","t9","t2"])");
}

TEST_F(TablePickerTest, TheSeatsChosenAreAmberBelowTheGuestsAndGreenFromThem) {
  // The two tables have 2 and 4 seats, so both together give the 6 expected below.
  serveTables({seatsTable("t1", "r1", 1, 2), seatsTable("t2", "r1", 2, 4)});
  openForm(today(1));
  // With no table chosen the label holds a prompt in red instead of a number of seats.
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-seats")),
            QStringLiteral("Kamida bitta stol tanlang *"));
  EXPECT_EQ(seatsColor(), ui_kit::StatusTones::actionRed());
  tap(QStringLiteral("table-chip-t1"));
  tap(QStringLiteral("table-chip-t2"));
  while (form()->guests() < 7) tap(QStringLiteral("reservation-form-guests-plus"));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-seats")), QStringLiteral("6 o'rin"));
  EXPECT_EQ(seatsColor(), ui_kit::StatusTones::warningAmber());
  // One guest fewer makes six guests for six seats, and an exact fit already counts as enough.
  tap(QStringLiteral("reservation-form-guests-minus"));
  EXPECT_EQ(seatsColor(), ui_kit::StatusTones::actionGreen());
}

TEST_F(TablePickerTest, GroupsTheTablesByRoomNameWithTablesOfNoKnownRoomLast) {
  // The ids and the last arguments of the rooms run against their names, so only sorting by name
  // puts r2 first.
  serveRooms({roomOf("r1", "Terrasa", 1), roomOf("r2", "Asosiy zal", 2)});
  // t7 is served before t3 to show the sorting by number. t8 has no room and t9 names one that is
  // not in the list, and both belong under the last heading.
  serveTables({seatsTable("t7", "r1", 7, 4), seatsTable("t3", "r1", 3, 4),
               seatsTable("t1", "r2", 1, 4), seatsTable("t8", std::nullopt, 8, 4),
               seatsTable("t9", "gone", 9, 4)});
  openForm(today(1));
  // Rooms and tables come from separate requests, so both must be on screen before any position is
  // read.
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-form-room-r1")));
  ASSERT_TRUE(waitShown(QStringLiteral("table-chip-t9")));
  const int hall = topOf(QStringLiteral("reservation-form-room-r2"));
  const int terrace = topOf(QStringLiteral("reservation-form-room-r1"));
  const int other = topOf(QStringLiteral("reservation-form-room-other"));
  EXPECT_LT(hall, terrace) << "by name: Asosiy zal before Terrasa";
  EXPECT_LT(terrace, other) << "Boshqa last";
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-room-other")), QStringLiteral("Boshqa"));
  EXPECT_GT(topOf(QStringLiteral("table-chip-t8")), other);
  EXPECT_GT(topOf(QStringLiteral("table-chip-t9")), other);
  // The two chips are compared from left to right, the lower number first.
  EXPECT_LT(chip("t3")->x(), chip("t7")->x()) << "by number within a room";
  test_support::saveScreenshot(navigator, "reservation_form_rooms");
}

TEST_F(TablePickerTest, WhileTheRoomsLoadEveryTableIsUnderBoshqa) {
  // The rooms are held back for five seconds and this test never advances the clock, so they are
  // still loading at every check.
  server.route("GET", api("/rooms"))
      .answer(floor_test::roomsAnswer({roomOf("r1", "Asosiy zal", 1)}).after(5s));
  openForm(today(1));
  ASSERT_TRUE(waitShown(QStringLiteral("table-chip-t3")));
  EXPECT_TRUE(shown(QStringLiteral("reservation-form-room-other")));
  EXPECT_FALSE(shown(QStringLiteral("reservation-form-room-r1")));
  EXPECT_GT(topOf(QStringLiteral("table-chip-t1")),
            topOf(QStringLiteral("reservation-form-room-other")));
}

TEST_F(TablePickerTest, AsADialogItGrowsWhenItsTablesArriveUntilTheWholeFormShows) {
  std::vector<core::RestaurantTable> tables;
  // Odd numbers go to r1 and even ones to r2, twelve tables in each, enough to make the form
  // clearly taller.
  for (int n = 1; n <= 24; ++n) {
    tables.push_back(seatsTable("t" + std::to_string(n), n % 2 ? "r1" : "r2", n, 4));
  }
  // The delay leaves time to measure the form while its tables are still loading.
  server.route("GET", api("/tables")).answer(floor_test::tablesAnswer(tables).after(2s));
  openForm(today(1), 1920, 1080);
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-form-tables-loading")));
  const int before = form()->height();
  // The clock is advanced only once the request has reached the server, since the delayed answer
  // cannot be under way before that.
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto& seen = server.requests();
    return std::any_of(seen.begin(), seen.end(),
                       [&](const PosRequest& r) { return r.path.startsWith(api("/tables")); });
  }));
  timers->advance(2s);
  ASSERT_TRUE(waitShown(QStringLiteral("table-chip-t24")));
  const auto* scroll = form()->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A scroll bar whose maximum is 0 has nothing left to scroll, so the whole form is in view.
  // Growth alone would not show that, hence both conditions.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return form()->height() > before && scroll->verticalScrollBar()->maximum() == 0;
  })) << "room enough for the whole form, which is "
      << form()->height() << " high";
  test_support::saveScreenshot(navigator, "reservation_form_tall_window");
}

}  // namespace
}  // namespace cashier::reservation_test
