#pragma once

// The reservation screens over the floor plan's world: the POS-server double
// serving tables, rooms and reservations, the real clients, providers and
// database, the pickers' fakes and a themed navigator, on virtual time.
// Its bodies are made once in reservation_screens_fixture.cpp, its answers
// in reservation_screens_json.cpp.

#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "test_support/fake_date_picker.h"
#include "test_support/fake_time_picker.h"
#include "test_support/pos_request_reads.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"

namespace cashier {

class ReservationScreen;

namespace reservation_test {

using floor_test::midnightOf;
using floor_test::reservationOf;
using floor_test::roomOf;
using floor_test::tableOf;
using test_support::compactBody;
using test_support::textIn;

using Booked = std::shared_ptr<test_support::TaskResult<std::optional<core::Reservation>>>;

/// A table of `capacity` seats.
core::RestaurantTable seatsTable(const std::string& id, std::optional<std::string> roomId,
                                 int64_t number, int64_t capacity,
                                 core::TableStatus status = core::TableStatus::free);
/// What the server makes of a POST of a reservation: the body with an id
/// ("r-new"), its stamps and a status, as `status` says (201 or 200).
PosAnswer createdFromBody(const PosRequest& request, int status = 201);

class ReservationScreensTest : public floor_test::FloorPlanTest {
 protected:
  ReservationScreensTest();
  ~ReservationScreensTest() override;

  void SetUp() override;
  void TearDown() override;

  /// The server's reservations; GET "/reservations" answers those of the
  /// asked day, or all of them for the window. PATCH ".../status" changes
  /// the one it names and answers it.
  void serve(std::vector<core::Reservation> reservations);
  void serveTables(const std::vector<core::RestaurantTable>& tables);
  void serveRooms(const std::vector<core::Room>& rooms);
  /// The container of the screens: the world's overrides, the pickers' fakes
  /// and `extra`, made anew (before anything is opened on it).
  void makeContainer(std::vector<Override> extra = {});

  /// The navigator's window at that size, with a page to open dialogs over.
  void resizeWindow(int width, int height);
  ReservationScreen* openScreen(int width = 1280, int height = 800);
  Booked openForm(const core::DateTime& day, int width = 1280, int height = 800);
  Booked openDetails(const core::Reservation& reservation, int width = 1280, int height = 800);

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return navigator.findChild<W*>(key);
  }
  /// Waits for the control of `key` to be shown, then clicks it.
  void tap(const QString& key);
  /// Types into the field of `key` as a keyboard would, key by key.
  void type(const QString& key, const QString& text);
  /// The text of a label, field, button or chip of `key`; "?" without one.
  QString textOf(const QString& key) const;
  [[nodiscard]] bool shown(const QString& key) const;
  [[nodiscard]] bool waitShown(const QString& key);
  [[nodiscard]] bool waitGone(const QString& key);
  /// The reservation requests the double saw of a method, "/reservations" or
  /// below it.
  std::vector<PosRequest> reservationRequests(const char* method) const;
  /// Local midnight of the clock's day, and of the days after it.
  [[nodiscard]] core::DateTime today(int daysAhead = 0) const;

  Navigator navigator{timers};
  QWidget* page = nullptr;
  std::unique_ptr<ProviderContainer> container;
  std::shared_ptr<test_support::FakeDatePicker> datePicker;
  std::shared_ptr<test_support::FakeTimePicker> timePicker;
  std::vector<core::Reservation> served;
};

}  // namespace reservation_test
}  // namespace cashier
