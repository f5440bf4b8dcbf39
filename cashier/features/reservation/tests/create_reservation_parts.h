/*
 * Drives the new-reservation form through the keys of its widgets, on the state of the screens
 * fixture. The form must be open before any step is taken.
 */
#pragma once

// The new-reservation form's suites share it: the form on the navigator and
// the steps a cashier takes in it.

#include "cashier/features/reservation/tests/reservation_screens_fixture.h"

#include <chrono>
#include <vector>

#include "cashier/features/reservation/presentation/create_reservation_modal.h"

namespace cashier::reservation_test {

inline const QString kSave = QStringLiteral("reservation-form-save");
inline const QString kError = QStringLiteral("reservation-form-error");

class CreateReservationTest : public ReservationScreensTest {
 protected:
  CreateReservationModal* form() const {
    return find<CreateReservationModal>(QStringLiteral("create-reservation"));
  }

  void fill(const QString& name = QStringLiteral("Aziz Karimov"),
            const QString& phone = QStringLiteral("901234567")) {
    type(QStringLiteral("reservation-form-name"), name);
    type(QStringLiteral("reservation-form-phone"), phone);
  }

  void chooseTime(int hour, int minute) {
    // The answer is set before the tap, as the tap is what asks the picker for it.
    timePicker->answer = QTime(hour, minute);
    tap(QStringLiteral("reservation-form-time"));
    ASSERT_TRUE(test_support::waitUntil([&] { return form()->time() == QTime(hour, minute); }));
  }

  void choose(const std::vector<const char*>& tables) {
    // A tap on a chosen table drops it again, so an id given twice ends up unchosen.
    for (const char* id : tables) tap(QStringLiteral("table-chip-") + QLatin1String(id));
  }

  void guests(int count) {
    while (form()->guests() < count) tap(QStringLiteral("reservation-form-guests-plus"));
    while (form()->guests() > count) tap(QStringLiteral("reservation-form-guests-minus"));
  }

  QString errorText() const { return shown(kError) ? textOf(kError) : QString(); }

  // With `today()` at midnight, one hour back is 23:00 of the day before, whatever the length of
  // that day.
  core::DateTime yesterday() const { return midnightOf(today().subtract(std::chrono::hours(1))); }
};

}  // namespace cashier::reservation_test
