// The new-reservation form: its fields and the checks of "Save".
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

// The form opens on 6 March, the day after the test's clock, so its date label can't be confused
// with today's. The guest count starts at 2, goes to its lower end and then to its upper one, and
// the button that would pass each end must be disabled.
TEST_F(CreateReservationTest, StartsOnItsDayAtSevenForTwoAndHoldsTheGuestsBetweenOneAndFifty) {
  openForm(today(1));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-date")), QStringLiteral("06.03.2025"));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-time")), QStringLiteral("19:00"));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-guests")), QStringLiteral("2"));
  EXPECT_EQ(textOf(kSave), QStringLiteral("Save"));
  EXPECT_EQ(find(QStringLiteral("reservation-form-close"))->toolTip(), QStringLiteral("Cancel"));
  EXPECT_FALSE(shown(kError));
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-seats")),
            QStringLiteral("Kamida bitta stol tanlang *"));

  // One tap takes 2 to 1, the lowest count, where minus switches off.
  tap(QStringLiteral("reservation-form-guests-minus"));
  EXPECT_EQ(form()->guests(), 1);
  EXPECT_FALSE(find(QStringLiteral("reservation-form-guests-minus"))->isEnabled());
  guests(50);
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-guests")), QStringLiteral("50"));
  EXPECT_FALSE(find(QStringLiteral("reservation-form-guests-plus"))->isEnabled());
  // Minus works again at 50, so its disabled state follows the count and does not stick after the
  // visit to 1.
  EXPECT_TRUE(find(QStringLiteral("reservation-form-guests-minus"))->isEnabled());

  // The calendar runs from today to a year ahead and opens on the form's day.
  datePicker->answer = QDate(2025, 3, 20);
  // The picker's answer is set before this tap, because the tap is what makes the form ask for a
  // day.
  tap(QStringLiteral("reservation-form-date"));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return textOf(QStringLiteral("reservation-form-date")) == QStringLiteral("20.03.2025");
  }));
  // The size is asserted first, since the lines below index the first opening.
  ASSERT_EQ(datePicker->openings().size(), 1U);
  EXPECT_EQ(datePicker->openings()[0].initial, QDate(2025, 3, 6));
  EXPECT_EQ(datePicker->openings()[0].first, QDate(2025, 3, 5));
  EXPECT_EQ(datePicker->openings()[0].last, QDate(2026, 3, 5));
  EXPECT_TRUE(form()->date() == core::DateTime::local(2025, 3, 20));
}

// 400 is the first width with both fields in one row and 399 the last with them stacked. Returning
// to 400 at the end shows that the layout changes back as well.
TEST_F(CreateReservationTest, TheDateAndTheTimeStandSideBySideFromFourHundredWideElseStacked) {
  openForm(today(1), 400, 760);
  // Positions are mapped into the form, so the two fields compare correctly even if they sit in
  // different parent widgets.
  const auto at = [&](const char* key) {
    return find(QString::fromLatin1(key))->mapTo(form(), QPoint(0, 0));
  };
  const auto sideBySide = [&] {
    const QPoint date = at("reservation-form-date");
    const QPoint time = at("reservation-form-time");
    return date.y() == time.y() && date.x() < time.x();
  };
  // Stacked needs the same x and a lower time field, while side by side needs the same y. The two
  // can't hold together, so a half-finished layout passes neither.
  const auto stacked = [&] {
    const QPoint date = at("reservation-form-date");
    const QPoint time = at("reservation-form-time");
    return date.x() == time.x() && date.y() < time.y();
  };
  EXPECT_TRUE(test_support::waitUntil(sideBySide)) << "400 wide";
  // The sheet follows its window below 400.
  resizeWindow(399, 760);
  EXPECT_TRUE(test_support::waitUntil(stacked)) << "399 wide";
  test_support::saveScreenshot(navigator, "reservation_form_narrow");
  resizeWindow(400, 760);
  EXPECT_TRUE(test_support::waitUntil(sideBySide)) << "400 wide again";
}

// One form serves all the cases, so each starts by clearing both fields. Each case checks what the
// fields show after typing, then which errors Save brings up.
TEST_F(CreateReservationTest, TheNameAndThePhoneAreCheckedOnSaveAndThePhoneKeepsItsDigits) {
  struct Case {
    const char* name;
    const char* typedName;
    const char* typedPhone;
    const char* nameShown;
    const char* phoneShown;
    const char* nameError;  // empty: none
    const char* phoneError;
  };
  const auto q = [](const char* text) { return QString::fromUtf8(text); };
  // Digits are grouped 2-3-2-2 and letters are dropped: "9a0b12c3" leaves 90123, shown as "90
  // 123". A name of spaces stays in the field but counts as missing, and typed names get capital
  // initials.
  const std::vector<Case> cases = {
      {"nothing entered", "", "", "", "", "Customer name", "Enter a phone number"},
      {"a blank name and letters only", "   ", "abc", "   ", "", "Customer name",
       "Enter a phone number"},
      {"eight digits", "aziz karimov", "90123456", "Aziz Karimov", "90 123 45 6", "",
       "Number is incomplete — 9 digits required"},
      {"letters among the digits", "bobur", "9a0b12c3", "Bobur", "90 123", "",
       "Number is incomplete — 9 digits required"},
  };
  openForm(today());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    find<QLineEdit>(QStringLiteral("reservation-form-name"))->clear();
    find<QLineEdit>(QStringLiteral("reservation-form-phone"))->clear();
    // An empty text is not typed at all, so the field keeps the cleared state from above.
    if (*c.typedName != 0) type(QStringLiteral("reservation-form-name"), q(c.typedName));
    if (*c.typedPhone != 0) type(QStringLiteral("reservation-form-phone"), q(c.typedPhone));
    EXPECT_EQ(textOf(QStringLiteral("reservation-form-name")), q(c.nameShown));
    EXPECT_EQ(textOf(QStringLiteral("reservation-form-phone")), q(c.phoneShown));
    tap(kSave);
    EXPECT_EQ(shown(QStringLiteral("reservation-form-name-error")), *c.nameError != 0);
    if (*c.nameError != 0) {
      EXPECT_EQ(textOf(QStringLiteral("reservation-form-name-error")), q(c.nameError));
    }
    // Each case has a phone error, so this text is compared without the guard the name error
    // needs.
    EXPECT_EQ(textOf(QStringLiteral("reservation-form-phone-error")), q(c.phoneError));
    EXPECT_FALSE(shown(kError)) << "the fields' errors stop the save before its own checks";
  }
  test_support::saveScreenshot(navigator, "reservation_form_field_errors");

  // A number pasted whole keeps its national part.
  find<QLineEdit>(QStringLiteral("reservation-form-phone"))->clear();
  QApplication::clipboard()->setText(QStringLiteral("+998 90 123 45 67"));
  find(QStringLiteral("reservation-form-phone"))->setFocus();
  // The paste goes through the real Ctrl+V key path. The clipboard holds twelve digits; the
  // leading 998 is dropped and the nine left are grouped as "90 123 45 67".
  QTest::keyClick(find(QStringLiteral("reservation-form-phone")), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(textOf(QStringLiteral("reservation-form-phone")), QStringLiteral("90 123 45 67"));
  // The name is still "Bobur" from the last case and the number is now complete, so the phone
  // error goes. No table was chosen in this test, so still nothing is sent.
  tap(kSave);
  EXPECT_FALSE(shown(QStringLiteral("reservation-form-phone-error")));
  EXPECT_TRUE(reservationRequests("POST").empty());
}

// Each case breaks one rule and keeps the others, so the message shown names the check that
// stopped the save. A new form is opened for each case and cancelled at its end.
TEST_F(CreateReservationTest, RefusesAPastDayAPastTimeNoTableAndTooFewSeatsWithoutSending) {
  struct Case {
    const char* name;
    bool yesterday;
    QTime time;
    std::vector<const char*> tables;
    int guests;
    const char* error;
  };
  // The clock stands at 12:00 of 5 March.
  const std::vector<Case> cases = {
      {"a past day with a later time",
       true,
       QTime(23, 0),
       {"t1"},
       2,
       "O'tgan sana uchun reservation yarataolmaysiz — kelajak sanani tanlang"},
      {"six minutes ago",
       false,
       QTime(11, 54),
       {"t1"},
       2,
       "O'tgan vaqtga bron yaratib bo'lmaydi — kelasi vaqtni tanlang"},
      {"no table", false, QTime(19, 0), {}, 2, "Kamida bitta stol tanlang"},
      {"six seats for seven",
       false,
       QTime(19, 0),
       {"t2", "t1"},
       7,
       "Tanlangan stollar sig'imi (6 o'rin) mehmonlar soniga (7) yetmaydi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Booked closed = openForm(c.yesterday ? yesterday() : today());
    // The form is filled before the case's own values go in, because field errors would stop Save
    // before the checks tested here.
    fill();
    chooseTime(c.time.hour(), c.time.minute());
    choose(c.tables);
    guests(c.guests);
    tap(kSave);
    ASSERT_TRUE(waitShown(kError));
    EXPECT_EQ(errorText(), QString::fromUtf8(c.error));
    // A refused save leaves the form open with its message, so the user can correct it.
    EXPECT_FALSE(closed->done);
    if (c.guests == 7) test_support::saveScreenshot(navigator, "reservation_form_capacity");
    tap(QStringLiteral("reservation-form-cancel"));
    // The form must be closed before the next case opens its own, and the result is read only once
    // it is done. Cancel closes with no reservation.
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
    EXPECT_FALSE(closed->value->has_value());
  }
  // Checked once after the loop, this covers the saves of all four cases.
  EXPECT_TRUE(reservationRequests("POST").empty());
}

}  // namespace
}  // namespace cashier::reservation_test
