// The new-reservation form's save: what it sends to the server double, what
// it does with the answer, and the sheet it is below 600 wide.
#include "cashier/features/reservation/tests/create_reservation_parts.h"

#include <chrono>
#include <stdexcept>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/reservation/data/reservation_repository.h"
#include "cashier/features/reservation/presentation/create_reservation_modal.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "core/utils/local_day.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier::reservation_test {
namespace {

TEST_F(CreateReservationTest, SendsWhatWasEnteredWhileSayingSoAndClosesWithTheReservation) {
  // The answer is held back for a second of the test's clock, so the form stays in its sending
  // state until the clock is advanced below.
  server.route("POST", api("/reservations")).handle([](const PosRequest& request) {
    return createdFromBody(request).after(1s);
  });
  const Booked closed = openForm(today());
  // The blanks around the name and its small letters are there to be tidied: the body further down
  // carries "Aziz Karimov".
  type(QStringLiteral("reservation-form-name"), QStringLiteral("  aziz karimov "));
  // The number is pasted, so it reaches the field in one piece with its spaces, and the body is
  // expected to keep them.
  QApplication::clipboard()->setText(QStringLiteral("+998 90 123 45 67"));
  find(QStringLiteral("reservation-form-phone"))->setFocus();
  QTest::keyClick(find(QStringLiteral("reservation-form-phone")), Qt::Key_V, Qt::ControlModifier);
  chooseTime(11, 56);  // four minutes ago
  choose({"t1", "t2"});
  guests(6);
  type(QStringLiteral("reservation-form-deposit"), QStringLiteral("50000"));
  find<QPlainTextEdit>(QStringLiteral("reservation-form-note"))
      ->setPlainText(QStringLiteral(" Deraza yonida "));
  tap(kSave);
  // The request must have arrived before the sending state is checked; right after the tap it
  // might not have begun.
  ASSERT_TRUE(test_support::waitUntil([&] { return reservationRequests("POST").size() == 1; }));
  EXPECT_EQ(textOf(kSave), QStringLiteral("Sending..."));
  EXPECT_TRUE(find<ui_kit::PosButton>(kSave)->options().loading);
  // Save, close, a text field and a table not chosen are each checked, so neither a second save
  // nor an edit gets in while the request is out.
  EXPECT_FALSE(find(kSave)->isEnabled());
  EXPECT_FALSE(find(QStringLiteral("reservation-form-close"))->isEnabled());
  EXPECT_FALSE(find(QStringLiteral("reservation-form-name"))->isEnabled());
  EXPECT_FALSE(find(QStringLiteral("table-chip-t3"))->isEnabled());
  test_support::saveScreenshot(navigator, "reservation_form_saving");

  const PosRequest sent = reservationRequests("POST")[0];
  // Comparing the whole text checks the order of the fields and the absence of others, besides the
  // values. The deposit typed as 50000 goes out as the decimal 50000.0.
  EXPECT_EQ(compactBody(sent),
            R"({"customerName":"Aziz Karimov","customerPhone":"+998 90 123 45 67",)"
            R"("date":"2025-03-05","time":"11:56","guestCount":6,"tableIds":["t1","t2"],)"
            R"("note":"Deraza yonida","depositAmount":50000.0,"status":"pending"})");
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  // The result is nested: the outer layer says that the route closed with a value, the inner one
  // that this value is a reservation.
  ASSERT_TRUE(closed->value->has_value());
  EXPECT_EQ((*closed->value)->id, "r-new");
  EXPECT_EQ((*closed->value)->customerName, "Aziz Karimov");
}

TEST_F(CreateReservationTest, TheDepositIsSentOnlyAboveZero) {
  struct Case {
    const char* typed;
    const char* shown;
    std::optional<double> sent;
  };
  // "0" stays in the field yet is not sent, while the letters of "abc" never show in it, which
  // leaves the field empty.
  const std::vector<Case> cases = {
      {"", "", std::nullopt},
      {"0", "0", std::nullopt},
      {"abc", "", std::nullopt},
      {"12500", "12500", 12500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Booked closed = openForm(today(1));
    fill();
    choose({"t1"});
    type(QStringLiteral("reservation-form-deposit"), QString::fromUtf8(c.typed));
    EXPECT_EQ(textOf(QStringLiteral("reservation-form-deposit")), QString::fromUtf8(c.shown));
    tap(kSave);
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
    // The requests of earlier cases stay in the server's list, so the last one belongs to this
    // case.
    const PosRequest sent = reservationRequests("POST").back();
    // The key itself must be missing; a null or a zero under it would fail here.
    EXPECT_EQ(test_support::keyIn(sent, "depositAmount"), c.sent.has_value());
    if (c.sent) {
      EXPECT_EQ(test_support::decimalIn(sent, "depositAmount"), c.sent);
    }
    EXPECT_FALSE(test_support::keyIn(sent, "note")) << "an empty note is left out";
  }
}

TEST_F(CreateReservationTest, AFailedSaveKeepsTheFormWithTheServersWordsOrANetworkError) {
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* error;  // empty: it closes
  };
  // A 422 shows the server's own message, but the message of a 503 gives way to the same network
  // error as a reset connection.
  const std::vector<Case> cases = {
      {"refused", PosAnswer::jsonText(422, R"({"message":"Bu vaqtga stol band"})"),
       "Bu vaqtga stol band"},
      {"server down", PosAnswer::jsonText(503, R"({"message":"Service unavailable"})"),
       "Tarmoq xatosi"},
      {"connection reset", PosAnswer::failing(PosAnswer::Fault::reset), "Tarmoq xatosi"},
      {"made with 200", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString error = QString::fromUtf8(c.error);
    // The successful case ignores its `answer` and builds one from the request's body, with status
    // 200.
    if (error.isEmpty()) {
      server.route("POST", api("/reservations")).handle([](const PosRequest& request) {
        return createdFromBody(request, 200);
      });
    } else {
      server.route("POST", api("/reservations")).answer(c.answer);
    }
    const Booked closed = openForm(today(2));
    fill();
    choose({"t3"});
    tap(kSave);
    if (error.isEmpty()) {
      ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
      EXPECT_TRUE(closed->value->has_value());
      continue;
    }
    ASSERT_TRUE(waitShown(kError));
    EXPECT_EQ(errorText(), error);
    // After a failure the button has its first label back and can be tapped, and the name and the
    // table are still there for another try.
    EXPECT_EQ(textOf(kSave), QStringLiteral("Save"));
    EXPECT_TRUE(find(kSave)->isEnabled());
    EXPECT_EQ(textOf(QStringLiteral("reservation-form-name")), QStringLiteral("Aziz Karimov"));
    EXPECT_EQ(form()->selectedTableIds(), std::vector<std::string>{"t3"});
    if (error == QStringLiteral("Tarmoq xatosi")) {
      test_support::saveScreenshot(navigator, "reservation_form_network_error");
    }
    // The form stays open after a failure, so it is closed by hand before the next case opens its
    // own.
    tap(QStringLiteral("reservation-form-close"));
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
}

TEST_F(CreateReservationTest, ATableListThatFailsAtSaveIsSaidInTheFooterAndTheFormStays) {
  // The controller puts the table stream in the test's hands: a good list first, an error later.
  StreamController<core::List<core::RestaurantTable>> tables;
  makeContainer({tablesByRoomProvider.overrideWith(
      [&tables](Ref&, const std::optional<std::string>&) { return tables.stream(); })});
  const Booked closed = openForm(today(1));
  // A list has to come before the error, because `choose` needs the chip of t1 to tap.
  tables.add({seatsTable("t1", "r1", 1, 4)});
  fill();
  choose({"t1"});
  tables.addError(std::make_exception_ptr(std::runtime_error("Local DB o'qilmadi")));
  tap(kSave);
  ASSERT_TRUE(waitShown(kError));
  EXPECT_EQ(errorText(), QStringLiteral("Stollar yuklanmadi: Local DB o'qilmadi"));
  // The same sentence is expected twice, in the footer and in the picker's own error.
  ASSERT_TRUE(waitShown(QStringLiteral("reservation-form-tables-error")));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-tables-error")),
            QStringLiteral("Stollar yuklanmadi: Local DB o'qilmadi"));
  // The failure stops the save before a request is made, so the form is still open and the server
  // has seen no POST.
  EXPECT_FALSE(closed->done);
  EXPECT_TRUE(reservationRequests("POST").empty());
}

TEST_F(CreateReservationTest, WithoutAServerTheSaveIsRefused) {
  // A null repository is what the provider gives without an API client. The text expected below is
  // not the one `requireRepository` throws.
  makeContainer(
      {reservationRepositoryProvider.overrideWithValue(std::shared_ptr<ReservationRepository>())});
  openForm(today(1));
  fill();
  choose({"t1"});
  tap(kSave);
  ASSERT_TRUE(waitShown(kError));
  EXPECT_EQ(errorText(), QStringLiteral("Server bilan ulanish yo'q"));
  EXPECT_TRUE(reservationRequests("POST").empty());
}

TEST_F(CreateReservationTest, BelowSixHundredItIsASheetThatOnlyItsButtonsCloseLiftedByTheKeyboard) {
  // The events are built by hand and delivered at once to the target. A release names the left
  // button as its cause but has no button still held, hence the two different arguments.
  const auto press = [](QWidget* target, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(target, &event);
  };
  new VirtualKeyboardInsetScope(*container, &navigator);
  // The two widths lie on either side of the limit: 599 gives a sheet, 600 already a dialog.
  for (const int width : {599, 600}) {
    SCOPED_TRACE(width);
    const Booked closed = openForm(today(1), width, 760);
    const bool sheet = width < 600;
    EXPECT_EQ(navigator.top()->kind(), sheet ? Route::Kind::sheet : Route::Kind::dialog);
    // A point three pixels from the corner of the content's parent lies outside the form, where a
    // tap might dismiss a route.
    QTest::mouseClick(navigator.top()->content()->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    if (sheet) {
      QWidget* panel = find(QStringLiteral("modal-sheet"));
      ASSERT_NE(panel, nullptr);
      // The drag goes 690 pixels down in a window 760 high, which would be ample for a sheet that
      // could be dragged shut.
      press(panel, QEvent::MouseButtonPress, QPoint(20, 10));
      press(panel, QEvent::MouseMove, QPoint(20, 700));
      press(panel, QEvent::MouseButtonRelease, QPoint(20, 700));
      test_support::runPostedEvents();
      container->read(virtualKeyboardInsetProvider.notifier()).set(300);
      ASSERT_TRUE(test_support::waitUntil([&] {
        // `QRect::bottom` is one less than the lower edge, hence the added 1. In a navigator 760
        // high an inset of 300 puts that edge at 460.
        return panel->geometry().bottom() + 1 == navigator.height() - 300;
      })) << panel->geometry().bottom();
      test_support::saveScreenshot(navigator, "reservation_form_sheet_keyboard");
      // The inset belongs to the shared container, so it is cleared before the next width.
      container->read(virtualKeyboardInsetProvider.notifier()).set(0);
    }
    // A close that was only posted has to run first, or the check below would pass too early.
    test_support::runPostedEvents();
    EXPECT_FALSE(closed->done) << "neither a tap outside nor a drag closes it";
    EXPECT_TRUE(shown(QStringLiteral("create-reservation")));
    tap(QStringLiteral("reservation-form-cancel"));
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
}

}  // namespace
}  // namespace cashier::reservation_test
