#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <utility>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/order_engine_json.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "test_support/quiet_loop.h"

namespace cashier::floor_test {

HallScreenTest::HallScreenTest() = default;
HallScreenTest::~HallScreenTest() = default;

void HallScreenTest::SetUp() {
  FloorPlanTest::SetUp();
  core::RestaurantTable busy = tableOf("t2", "r1", 2);
  busy.status = core::TableStatus::occupied;
  busy.currentOrderId = "o2";
  core::RestaurantTable orphan = tableOf("t3", "r1", 3);
  orphan.status = core::TableStatus::occupied;
  orphan.currentGuests = 3;
  core::RestaurantTable free = tableOf("t1", "r1", 1);
  free.capacity = 4;
  tables = {free, busy, orphan, tableOf("t4", "r2", 4)};
  server.route("GET", api("/rooms"))
      .answer(roomsAnswer({roomOf("r1", "Asosiy zal", 1), roomOf("r2", "Ayvon", 2)}));
  server.route("GET", api("/tables")).answer(tablesAnswer(tables));
  server.route("GET", api("/reservations")).answer(reservationsAnswer({}));
  // The open order of a table, looked up by table; none for the others.
  server.route("GET", api("/orders")).handle([this](const PosRequest& request) {
    std::vector<core::Order> found;
    if (request.queryValue("tableId") == QStringLiteral("t2")) found.push_back(order("o2", "t2"));
    return ordersPageAnswer(found, static_cast<int>(found.size()));
  });
  server.route("GET", api("/orders/o2")).handle([this](const PosRequest&) {
    PosAnswer answer = orderAnswer(order("o2", "t2"), 4);
    answer.delay = orderDelay;
    return answer;
  });
  server.routePrefix("GET", api("/payments/order/")).answer(ordersListAnswer({}));
  container = std::make_unique<ProviderContainer>(baseOverrides(client));
  core::User cashier;
  cashier.id = "u1";
  cashier.name = "Dilnoza Karimova";
  cashier.role = core::UserRole::cashier;
  container->read(currentUserProvider.notifier()).setUser(cashier);
}

void HallScreenTest::TearDown() {
  // The hall's reads and the database's jobs end before the till they ran for.
  test_support::waitUntilQuiet();
  window.reset();
  container.reset();
  FloorPlanTest::TearDown();
}

core::Order HallScreenTest::order(const std::string& id, const std::string& tableId) {
  core::Order o = sampleOrder(id);
  o.tableId = tableId;
  o.guestCount = 2;
  return o;
}

void HallScreenTest::mount(QSize size) {
  window = std::make_unique<QWidget>();
  navigator = settings_test::mountSettingsWindow(*window, *container, timers).second;
  FloorPlanScreen::Inputs inputs{
      .onTableSelected =
          [this](std::string id, int64_t number, std::optional<int64_t> guests,
                 std::optional<core::Reservation> reservation) {
            selected.push_back({std::move(id), number, guests,
                                reservation ? std::optional(reservation->id) : std::nullopt});
          },
      .onOrderType = [](core::OrderType) {},
  };
  screen = makeConsumerWidget<FloorPlanScreen>(*container, std::move(inputs));
  (void)navigator->push(pageRoute(screen, QStringLiteral("hall")));
  window->resize(size);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(test_support::waitUntil([&] { return card("t4") != nullptr; }))
      << "the hall's cards once the tables load";
}

QWidget* HallScreenTest::card(const std::string& id) const {
  return screen ? screen->findChild<QWidget*>(QString::fromStdString("table-card-" + id)) : nullptr;
}

void HallScreenTest::tap(const std::string& id) {
  QWidget* target = card(id);
  ASSERT_NE(target, nullptr) << id;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

std::vector<std::string> HallScreenTest::tapRequests() {
  std::vector<std::string> out;
  for (const PosRequest& r : server.requests()) {
    const std::string path = r.path.toStdString();
    if (path.ends_with("/rooms") || path.ends_with("/tables") || path.ends_with("/reservations") ||
        path.ends_with("/employees") ||
        (path.ends_with("/orders") && r.queryValue("tableId").isEmpty())) {
      continue;
    }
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

QString HallScreenTest::barText() const {
  MessageBarHost* bars = screen ? MessageBarHost::of(screen) : nullptr;
  QWidget* bar = bars ? bars->current() : nullptr;
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

void HallScreenTest::signIn(core::UserRole role, std::vector<std::string> permissions) {
  core::User user;
  user.id = "u1";
  user.name = "Dilnoza Karimova";
  user.role = role;
  user.permissions = core::List<std::string>(std::move(permissions));
  container->read(currentUserProvider.notifier()).setUser(user);
}

}  // namespace cashier::floor_test
