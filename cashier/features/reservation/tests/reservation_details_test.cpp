// The details of one reservation: its status chip, the changes its status
// allows, a change sent to the server double and what the dialog does with
// the answer.
#include "cashier/features/reservation/tests/reservation_screens_fixture.h"

#include <chrono>

#include <QtTest/qtestmouse.h>

#include "cashier/core/providers/provider_override.h"
#include "cashier/features/reservation/data/reservation_repository.h"
#include "cashier/features/reservation/presentation/reservation_details_dialog.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier::reservation_test {
namespace {

// Helpers for one dialog: a reservation to open it with, and two readers that find the status
// buttons by their object name prefix. A new action button must keep that prefix to be seen by
// them.
class ReservationDetailsTest : public ReservationScreensTest {
 protected:
  // The reservation is for tomorrow at 19:30. Without a second argument it has no tables, and then
  // the dialog has no tables row.
  core::Reservation booked(const std::string& status, std::vector<std::string> tables = {}) {
    core::Reservation r = reservationOf("res-1", today(1), "19:30", status, std::move(tables));
    r.customerName = "Aziz Karimov";
    r.customerPhone = "+998 90 123 45 67";
    r.guestCount = 4;
    return r;
  }

  // Gives "object name=label" for each action button, in the order findChildren returns them.
  // Comparing the whole list therefore checks which changes are offered, their labels and their
  // order. The dismiss button has another prefix and stays out.
  std::vector<std::string> actionKeys() const {
    std::vector<std::string> keys;
    for (auto* button : navigator.findChildren<ui_kit::PosButton*>()) {
      if (button->objectName().startsWith(QStringLiteral("reservation-action-"))) {
        const QString key = button->objectName() + QStringLiteral("=") + button->options().label;
        keys.push_back(key.toStdString());
      }
    }
    return keys;
  }

  // Busy means loading and disabled on each action button; not busy means neither. One button in
  // the wrong state gives false. With no action buttons the answer is true for both arguments, so
  // call it on a status that offers changes.
  bool actionsBusy(bool busy) const {
    for (auto* button : navigator.findChildren<ui_kit::PosButton*>()) {
      if (!button->objectName().startsWith(QStringLiteral("reservation-action-"))) continue;
      if (button->options().loading != busy || button->isEnabled() == busy) return false;
    }
    return true;
  }
};

// Opens the dialog once for each status and closes it again without a change. The table is the
// full contract between a status and its chip text, tone and buttons.
TEST_F(ReservationDetailsTest, EachStatusShowsItsChipAndOffersItsChanges) {
  struct Case {
    const char* status;
    const char* chip;
    ui_kit::StatusTone tone;
    std::vector<std::string> actions;
  };
  // "seated" shares the chip of "arrived" but offers Cancel where "arrived" offers No-show. The
  // three finished statuses offer nothing. A status the dialog doesn't know, here "waitlisted",
  // shows its raw text in grey without buttons.
  const std::vector<Case> cases = {
      {"pending",
       "Pending",
       ui_kit::StatusTones::amber(),
       {"reservation-action-confirmed=Confirm", "reservation-action-cancelled=Cancel"}},
      {"confirmed",
       "Confirmed",
       ui_kit::StatusTones::green(),
       {"reservation-action-arrived=Arrived", "reservation-action-cancelled=Cancel"}},
      {"arrived",
       "Arrived",
       ui_kit::StatusTones::blue(),
       {"reservation-action-completed=Complete", "reservation-action-no-show=No-show"}},
      {"seated",
       "Arrived",
       ui_kit::StatusTones::blue(),
       {"reservation-action-completed=Complete", "reservation-action-cancelled=Cancel"}},
      {"completed", "Completed", ui_kit::StatusTones::grey(), {}},
      {"cancelled", "Cancelled", ui_kit::StatusTones::red(), {}},
      {"no-show", "No-show", ui_kit::StatusTones::orange(), {}},
      {"waitlisted", "waitlisted", ui_kit::StatusTones::grey(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    core::Reservation r = booked(c.status, {"t1", "t3"});
    // Note, deposit and tables are all filled, so the rows for them must appear for each status.
    r.note = std::string("Deraza yonida, tug'ilgan kun");
    r.depositAmount = 150000;
    const Booked closed = openDetails(r);
    const auto* chip = find<StatusChip>(QStringLiteral("reservation-details-status"));
    // Asserted, because the next lines read through the pointer.
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(), QString::fromUtf8(c.chip));
    EXPECT_EQ(chip->tone(), c.tone);
    EXPECT_EQ(actionKeys(), c.actions);
    EXPECT_TRUE(shown(QStringLiteral("reservation-details-dismiss")));
    ASSERT_TRUE(waitShown(QStringLiteral("reservation-details-row-tables")));
    EXPECT_TRUE(shown(QStringLiteral("reservation-details-note")));
    EXPECT_TRUE(shown(QStringLiteral("reservation-details-prepayment")));
    test_support::saveScreenshot(navigator, std::string("reservation_details_") + c.status);
    tap(QStringLiteral("reservation-details-dismiss"));
    // The dialog has to be gone before the next case opens one, or the lookups by name could find
    // the old widgets.
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
    EXPECT_FALSE(closed->value->has_value()) << "closed without a change";
  }
  EXPECT_TRUE(reservationRequests("PATCH").empty());
}

// Follows one change from the tap to the closed dialog. The answer is held for 1s and the new
// status then stays for 200ms, so each stage can be checked before the timers are moved on.
TEST_F(ReservationDetailsTest, AConfirmedChangeShowsTheNewStatusThenClosesWithIt) {
  serve({booked("pending")});
  server.routePrefix("PATCH", api("/reservations/")).handle([this](const PosRequest& request) {
    // The served reservation changes when the request arrives, and the delayed answer is built
    // from it, so the two agree on the new status.
    served[0].status = textIn(request, "status");
    return floor_test::reservationAnswer(200, served[0]).after(1s);
  });
  const Booked closed = openDetails(booked("pending"));
  tap(QStringLiteral("reservation-action-confirmed"));
  // Waiting for the request makes it valid to read the first one below.
  ASSERT_TRUE(test_support::waitUntil([&] { return reservationRequests("PATCH").size() == 1; }));
  const PosRequest sent = reservationRequests("PATCH")[0];
  EXPECT_EQ(sent.path, api("/reservations/res-1/status"));
  // The body carries the status alone; the reservation's id is in the path.
  EXPECT_EQ(compactBody(sent), R"({"status":"confirmed"})");
  EXPECT_TRUE(actionsBusy(true)) << "spinners while it sends";
  // While the change is being sent, the dismiss button is off along with the action buttons.
  EXPECT_FALSE(find(QStringLiteral("reservation-details-dismiss"))->isEnabled());
  test_support::saveScreenshot(navigator, "reservation_details_sending");

  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return textOf(QStringLiteral("reservation-details-status")) == QStringLiteral("Confirmed");
  }));
  // The buttons are rebuilt for the new status: these are the two that "confirmed" has in the
  // table of the status test.
  EXPECT_EQ(actionKeys(), (std::vector<std::string>{"reservation-action-arrived=Arrived",
                                                    "reservation-action-cancelled=Cancel"}));
  EXPECT_FALSE(closed->done) << "the new status stays a moment";
  timers->advance(200ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  ASSERT_TRUE(closed->value->has_value());
  // The dialog hands the changed reservation to its opener; an empty result would mean that
  // nothing changed.
  EXPECT_EQ((*closed->value)->status, "confirmed");
}

// The same change fails twice. The first refusal comes without a delay, the second after 1s, which
// leaves time to see that the old message is gone while the second request is under way.
TEST_F(ReservationDetailsTest, AFailedChangeShowsItsMessageAndASecondTapClearsItWhileItSends) {
  server.routePrefix("PATCH", api("/reservations/"))
      .answer(PosAnswer::jsonText(409, R"({"message":"Bron allaqachon bekor qilingan"})"))
      .answer(
          PosAnswer::jsonText(409, R"({"message":"Bron allaqachon bekor qilingan"})").after(1s));
  const Booked closed = openDetails(booked("pending"));
  tap(QStringLiteral("reservation-action-cancelled"));
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-details-error")));
  EXPECT_EQ(textOf(QStringLiteral("reservation-details-error")),
            QStringLiteral("Bron allaqachon bekor qilingan"));
  // The chip moves only on a successful answer, so after a refusal it still says Pending.
  EXPECT_EQ(textOf(QStringLiteral("reservation-details-status")), QStringLiteral("Pending"));
  EXPECT_TRUE(actionsBusy(false)) << "the buttons stay for another try";
  test_support::saveScreenshot(navigator, "reservation_details_failed");

  tap(QStringLiteral("reservation-action-cancelled"));
  ASSERT_TRUE(test_support::waitUntil([&] { return reservationRequests("PATCH").size() == 2; }));
  // Checked before the timers move: the message is cleared by the tap, not by the second answer.
  EXPECT_FALSE(shown(QStringLiteral("reservation-details-error")));
  EXPECT_TRUE(actionsBusy(true));
  timers->advance(1s);
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-details-error")));
  // A second refusal doesn't close the dialog either.
  EXPECT_FALSE(closed->done);
}

TEST_F(ReservationDetailsTest, WithoutAServerTheChangeIsRefusedAndNothingIsSent) {
  // The null repository stands for a missing server connection. The container is made before the
  // dialog opens, so the dialog works with the override from the start.
  makeContainer(
      {reservationRepositoryProvider.overrideWithValue(std::shared_ptr<ReservationRepository>())});
  openDetails(booked("confirmed"));
  EXPECT_FALSE(shown(QStringLiteral("reservation-details-row-tables")))
      << "no tables row for a reservation without tables";
  tap(QStringLiteral("reservation-action-arrived"));
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-details-error")));
  EXPECT_EQ(textOf(QStringLiteral("reservation-details-error")),
            QStringLiteral("Server bilan ulanish yo'q"));
  // The message comes from the dialog's side, as no request has gone out.
  EXPECT_TRUE(reservationRequests("PATCH").empty());
}

// The row first shows a count, taken from the reservation's two table ids, and turns into names
// when the table list arrives. A table with a label shows it, here "Deraza"; one without shows its
// number, here "#1".
TEST_F(ReservationDetailsTest, TheTablesRowCountsTheTablesUntilTheyLoad) {
  core::RestaurantTable labelled = seatsTable("t3", "r2", 3, 6);
  labelled.label = std::string("Deraza");
  server.route("GET", api("/tables"))
      .answer(floor_test::tablesAnswer({seatsTable("t1", "r1", 1, 4), labelled}).after(5s));
  // The ids are given as t3, t1 while the server lists t1 first. The expected "Deraza, #1" shows
  // that the row keeps the reservation's order.
  openDetails(booked("pending", {"t3", "t1"}));
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-details-row-tables-value")));
  EXPECT_EQ(textOf(QStringLiteral("reservation-details-row-tables-value")),
            QStringLiteral("2 ta stol"));
  // The timers may move only after the request is out, since the 5s delay belongs to its answer.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return server.requests("GET", api("/tables")).size() == 1; }));
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return textOf(QStringLiteral("reservation-details-row-tables-value")) ==
           QStringLiteral("Deraza, #1");
  })) << textOf(QStringLiteral("reservation-details-row-tables-value")).toStdString();
}

// The user leaves while the request is pending. The opener gets an empty result, although the
// server goes on to confirm the change.
TEST_F(ReservationDetailsTest, ClosedWhileAChangeIsOnItsWayItClosesWithNothingAndIgnoresTheAnswer) {
  serve({booked("pending")});
  server.routePrefix("PATCH", api("/reservations/"))
      .answer(floor_test::reservationAnswer(200, booked("confirmed")).after(1s));
  const Booked closed = openDetails(booked("pending"));
  tap(QStringLiteral("reservation-action-confirmed"));
  // Without this wait the click outside could close the dialog before anything was sent, and the
  // late answer would not be tested.
  ASSERT_TRUE(test_support::waitUntil([&] { return reservationRequests("PATCH").size() == 1; }));
  // A tap on the dim outside the dialog.
  QTest::mouseClick(navigator.top()->content()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  EXPECT_FALSE(closed->value->has_value());
  // Two seconds go past the answer's 1s delay, and the posted events then run, so a late reaction
  // would show up before the last check.
  timers->advance(2s);
  test_support::runPostedEvents();
  EXPECT_FALSE(shown(QStringLiteral("reservation-details")));
}

}  // namespace
}  // namespace cashier::reservation_test
