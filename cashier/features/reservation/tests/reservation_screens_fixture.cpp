/*
 * Builds the world in which the reservation screens are tested and gives the tests their hands and
 * eyes. SetUp registers the server double's routes and makes the fake pickers first, then the
 * container whose overrides hold those pickers. The opening helpers push a page on the navigator,
 * show the window and, for dialogs, wait until the dialog is visible. GET and PATCH share the
 * `served` list, so a status changed by a screen is seen by its next load. TearDown takes this
 * apart in reverse, pages before the container.
 */
#include "cashier/features/reservation/tests/reservation_screens_fixture.h"

#include <chrono>
#include <utility>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QPlainTextEdit>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/date_picker.h"
#include "cashier/core/widgets/time_picker.h"
#include "cashier/features/reservation/presentation/create_reservation_modal.h"
#include "cashier/features/reservation/presentation/reservation_details_dialog.h"
#include "cashier/features/reservation/presentation/reservation_screen.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "core/utils/local_day.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier::reservation_test {

core::RestaurantTable seatsTable(const std::string& id, std::optional<std::string> roomId,
                                 int64_t number, int64_t capacity, core::TableStatus status) {
  core::RestaurantTable table = tableOf(id, std::move(roomId), number);
  table.capacity = capacity;
  table.status = status;
  return table;
}

ReservationScreensTest::ReservationScreensTest() = default;
ReservationScreensTest::~ReservationScreensTest() = default;

// The pickers must exist before makeContainer, which puts their pointers into the overrides; made
// later, the screens would hold null pickers.
void ReservationScreensTest::SetUp() {
  FloorPlanTest::SetUp();
  serveRooms({roomOf("r1", "Asosiy zal", 1), roomOf("r2", "Ayvon", 2)});
  serveTables(
      {seatsTable("t1", "r1", 1, 4), seatsTable("t2", "r1", 2, 2), seatsTable("t3", "r2", 3, 6)});
  serve({});
  server.routePrefix("PATCH", api("/reservations/")).handle([this](const PosRequest& request) {
    // The id is the last but one part of the path: ".../reservations/a/status" gives "a". The
    // match is changed in place in `served`, and an id not in the list is answered with 404.
    const QString id = request.path.section(QLatin1Char('/'), -2, -2);
    for (auto& r : served) {
      if (QString::fromStdString(r.id) != id) continue;
      r.status = textIn(request, "status", r.status);
      return floor_test::reservationAnswer(200, r);
    }
    return PosAnswer::jsonText(404, R"({"message":"Bron topilmadi"})");
  });
  server.route("POST", api("/reservations")).handle([](const PosRequest& request) {
    return createdFromBody(request);
  });
  datePicker = std::make_shared<test_support::FakeDatePicker>();
  timePicker = std::make_shared<test_support::FakeTimePicker>();
  makeContainer();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
}

void ReservationScreensTest::TearDown() {
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  // Events left by the removed pages are run while the container those pages were built on still
  // exists.
  test_support::runPostedEvents();
  container.reset();
  // A second round runs what the container's own disposal posted, before the base fixture takes
  // its part of the world down.
  test_support::runPostedEvents();
  FloorPlanTest::TearDown();
}

void ReservationScreensTest::makeContainer(std::vector<Override> extra) {
  std::vector<Override> overrides = baseOverrides(client);
  overrides.push_back(
      datePickerProvider.overrideWithValue(std::shared_ptr<DatePicker>(datePicker)));
  overrides.push_back(
      timePickerProvider.overrideWithValue(std::shared_ptr<TimePicker>(timePicker)));
  for (Override& o : extra) overrides.push_back(std::move(o));
  // The old container is destroyed before the new one is made. Assignment alone would build the
  // new one first and let both live for a moment.
  container.reset();
  container = std::make_unique<ProviderContainer>(std::move(overrides));
}

// The route's handler reads `served` at each request, not a copy made here, so later status
// changes appear in the next answer.
void ReservationScreensTest::serve(std::vector<core::Reservation> reservations) {
  served = std::move(reservations);
  server.route("GET", api("/reservations")).handle([this](const PosRequest& request) {
    const QString day = request.queryValue("date");
    std::vector<core::Reservation> listed;
    for (const auto& r : served) {
      // A request without "date" gets the whole list. Otherwise the booking's day is compared as
      // text, such as "2025-03-05".
      if (day.isNull() || QString::fromStdString(core::dayText(r.date)) == day) listed.push_back(r);
    }
    return floor_test::reservationsAnswer(listed);
  });
}

// Unlike serve(), the answer is fixed when the route is registered; a test that wants other tables
// has to register it again.
void ReservationScreensTest::serveTables(const std::vector<core::RestaurantTable>& tables) {
  server.route("GET", api("/tables")).answer(floor_test::tablesAnswer(tables));
}

void ReservationScreensTest::serveRooms(const std::vector<core::Room>& rooms) {
  server.route("GET", api("/rooms")).answer(floor_test::roomsAnswer(rooms));
}

// The window is shown and its exposure awaited on the first call only. Later calls just resize it,
// then run posted events so that the layout has followed before anything is measured.
void ReservationScreensTest::resizeWindow(int width, int height) {
  navigator.resize(width, height);
  if (!navigator.isVisible()) {
    navigator.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }
  test_support::runPostedEvents();
}

ReservationScreen* ReservationScreensTest::openScreen(int width, int height) {
  auto* screen = makeConsumerWidget<ReservationScreen>(*container, [] {});
  page = screen;
  (void)navigator.push(pageRoute(screen, QStringLiteral("reservations")));
  resizeWindow(width, height);
  return screen;
}

// The dialog's task is started, not awaited, so this returns with the form still open. The test
// drives the form and then reads the outcome from the returned result.
Booked ReservationScreensTest::openForm(const core::DateTime& day, int width, int height) {
  page = new QWidget;
  (void)navigator.push(pageRoute(page, QStringLiteral("host")));
  resizeWindow(width, height);
  auto opened = test_support::startTask(showCreateReservationModal(page, *container, day));
  EXPECT_TRUE(waitShown(QStringLiteral("create-reservation")));
  return opened;
}

Booked ReservationScreensTest::openDetails(const core::Reservation& reservation, int width,
                                           int height) {
  page = new QWidget;
  (void)navigator.push(pageRoute(page, QStringLiteral("host")));
  resizeWindow(width, height);
  auto opened = test_support::startTask(showReservationDetails(page, *container, reservation));
  EXPECT_TRUE(waitShown(QStringLiteral("reservation-details")));
  return opened;
}

// A control that never appears ends this helper with a fatal failure, but GoogleTest lets the
// calling test run on.
void ReservationScreensTest::tap(const QString& key) {
  ASSERT_TRUE(waitShown(key)) << key.toStdString();
  auto* control = find(key);
  QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Each character is sent as a key event, so the field reacts as it does to typing. Text already in
// the field is not cleared first.
void ReservationScreensTest::type(const QString& key, const QString& text) {
  ASSERT_TRUE(waitShown(key)) << key.toStdString();
  QWidget* field = find(key);
  field->setFocus();
  QTest::keyClicks(field, text);
}

// The first matching kind wins, so the more special kinds are tried before QAbstractButton, and a
// plain container falls back to its first label inside. "?" tells a control that is missing or has
// no readable text from one whose text is empty.
QString ReservationScreensTest::textOf(const QString& key) const {
  const QWidget* control = find(key);
  if (control == nullptr) return QStringLiteral("?");
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* field = qobject_cast<const QLineEdit*>(control)) return field->text();
  if (const auto* note = qobject_cast<const QPlainTextEdit*>(control)) return note->toPlainText();
  if (const auto* pos = qobject_cast<const ui_kit::PosButton*>(control)) {
    return pos->options().label;
  }
  if (const auto* elided = qobject_cast<const ui_kit::ElidedLabel*>(control)) {
    return elided->text();
  }
  if (const auto* chip = qobject_cast<const StatusChip*>(control)) return chip->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* child = control->findChild<QLabel*>()) return child->text();
  return QStringLiteral("?");
}

// A widget is visible in Qt only when its ancestors are too, so a control on a hidden page or
// window counts as not shown.
bool ReservationScreensTest::shown(const QString& key) const {
  const QWidget* control = find(key);
  return control != nullptr && control->isVisible();
}

bool ReservationScreensTest::waitShown(const QString& key) {
  return test_support::waitUntil([&] { return shown(key); });
}

// Also true at once for a control that never existed, so wait for it to be shown first where its
// closing is the point.
bool ReservationScreensTest::waitGone(const QString& key) {
  return test_support::waitUntil([&] { return !shown(key); });
}

std::vector<PosRequest> ReservationScreensTest::reservationRequests(const char* method) const {
  std::vector<PosRequest> found;
  for (const PosRequest& request : server.requests()) {
    if (request.method == method && request.path.startsWith(api("/reservations"))) {
      found.push_back(request);
    }
  }
  return found;
}

// Moves from midnight to midnight by the end of each local day instead of adding 24 hours, so a
// day made longer or shorter by a clock change is still one step. From 5 March, today(3) is
// midnight of 8 March.
core::DateTime ReservationScreensTest::today(int daysAhead) const {
  core::DateTime day = midnightOf(clock.now());
  for (int i = 0; i < daysAhead; ++i) day = core::localDayBounds(day).second;
  return day;
}

}  // namespace cashier::reservation_test
