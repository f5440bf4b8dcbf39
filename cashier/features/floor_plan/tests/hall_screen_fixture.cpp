/*
 * Mounts the hall in a real window and gives the suites their ways to act on it and to read what
 * came of it. Mounting fills in the window, navigator and screen, and the other helpers find
 * cards, buttons and bars from there by object name. The outcome of a tap is read from the
 * recorded selections, the double's request log, the message bar or the current order. The
 * container has to exist before mounting, and mounting has to come before any use of the dialog
 * helpers, which go through the navigator.
 */
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <utility>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/tests/settings_window.h"

namespace cashier::floor_test {

void HallScreenTest::mount(QSize size) {
  window = std::make_unique<QWidget>();
  navigator = settings_test::mountSettingsWindow(*window, *container, timers).second;
  FloorPlanScreen::Inputs inputs{
      .onTableSelected =
          [this](std::string id, int64_t number, std::optional<int64_t> guests,
                 std::optional<core::Reservation> reservation) {
            // Of a reservation only the id is kept, so that a test can compare whole selections,
            // as with {"t1", 1, 2, "r3"} after seating r3.
            selected.push_back({std::move(id), number, guests,
                                reservation ? std::optional(reservation->id) : std::nullopt});
          },
      .onOrderType = [](core::OrderType) {},
  };
  screen = makeConsumerWidget<FloorPlanScreen>(*container, std::move(inputs));
  (void)navigator->push(pageRoute(screen, QStringLiteral("hall")));
  window->resize(size);
  window->show();
  // A failed ASSERT ends this function alone and the calling test runs on. The same goes for tap
  // and press.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The fixture lists t4 last and in the second room, so its card shows that the tables have
  // loaded.
  ASSERT_TRUE(test_support::waitUntil([&] { return card("t4") != nullptr; }))
      << "the hall's cards once the tables load";
}

// Gives null before mounting and for a table without a card. The card is looked up on each call,
// so a replaced one is not missed.
QWidget* HallScreenTest::card(const std::string& id) const {
  return screen ? screen->findChild<QWidget*>(QString::fromStdString("table-card-" + id)) : nullptr;
}

void HallScreenTest::tap(const std::string& id) {
  QWidget* target = card(id);
  ASSERT_NE(target, nullptr) << id;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// The hall's own loading is left out so that what a tap caused remains. An orders request stays
// only if it names a table. The method is not looked at, so a PATCH to /reservations/r1/tables is
// dropped along with the list of tables.
std::vector<std::string> HallScreenTest::tapRequests() {
  std::vector<std::string> out;
  for (const PosRequest& r : server.requests()) {
    const std::string path = r.path.toStdString();
    if (path.ends_with("/rooms") || path.ends_with("/tables") || path.ends_with("/reservations") ||
        path.ends_with("/employees") ||
        (path.ends_with("/orders") && r.queryValue("tableId").isEmpty())) {
      continue;
    }
    // The prefix is cut by its length without being compared, which turns /api/v1/pos/orders/o2
    // into /orders/o2. A path shorter than the prefix would make substr throw.
    std::string line =
        r.method.toStdString() + " " + path.substr(std::string("/api/v1/pos").size());
    if (!r.queryValue("tableId").isEmpty()) {
      line += "?tableId=" + r.queryValue("tableId").toStdString() +
              "&size=" + r.queryValue("size").toStdString();
    }
    out.push_back(line);
  }
  return out;
}

std::optional<std::string> HallScreenTest::currentOrderId() {
  const auto& state = container->read(currentOrderProvider);
  return state.order ? std::optional(state.order->id) : std::nullopt;
}

// With no dialog open the page itself is on top, which gives null. Tests therefore wait on this
// before they look inside a dialog.
QWidget* HallScreenTest::topDialog() const {
  Route* top = navigator->top();
  return top && !top->isPage() ? top->content() : nullptr;
}

void HallScreenTest::press(const char* name) {
  QWidget* dialog = topDialog();
  ASSERT_NE(dialog, nullptr) << name;
  auto* button = dialog->findChild<QWidget*>(QString::fromUtf8(name));
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Each step may find nothing, and then the text is empty. A bar without a label reads the same as
// no bar.
QString HallScreenTest::barText() const {
  MessageBarHost* bars = screen ? MessageBarHost::of(screen) : nullptr;
  QWidget* bar = bars ? bars->current() : nullptr;
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

}  // namespace cashier::floor_test
