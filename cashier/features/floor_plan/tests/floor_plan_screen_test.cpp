// The hall screen mounted as the shell mounts it, over the real providers,
// the order engine and the server double: what a tap on a table asks of the
// server, in which order, and what it hands the shell; the race of two taps;
// the guest dialog; the grid's cells and the screen as it looks.
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/order_engine_json.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

struct Selected {
  std::string tableId;
  int64_t number = 0;
  std::optional<int64_t> guests;
  std::optional<std::string> reservationId;
  bool operator==(const Selected&) const = default;
};

class HallScreenTest : public FloorPlanTest {
 protected:
  void SetUp() override {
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

  void TearDown() override {
    window.reset();
    container.reset();
    FloorPlanTest::TearDown();
  }

  core::Order order(const std::string& id, const std::string& tableId) {
    core::Order o = sampleOrder(id);
    o.tableId = tableId;
    o.guestCount = 2;
    return o;
  }

  // The screen in a shown window, the settings holder and a navigator above it.
  void mount(QSize size = {1280, 800}) {
    window = std::make_unique<QWidget>();
    ui_kit::AppTheme::light().applyTo(window.get());
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* scope = makeConsumerWidget<PosSettingsScope>(*container);
    column->addWidget(scope);
    navigator = new Navigator(timers);
    scope->setChild(navigator);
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

  QWidget* card(const std::string& id) const {
    return screen ? screen->findChild<QWidget*>(QString::fromStdString("table-card-" + id))
                  : nullptr;
  }
  void tap(const std::string& id) {
    QWidget* target = card(id);
    ASSERT_NE(target, nullptr) << id;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }
  // The requests of the tap, as "GET /orders?tableId=t3&size=50".
  std::vector<std::string> tapRequests() {
    std::vector<std::string> out;
    for (const PosRequest& r : server.requests()) {
      const std::string path = r.path.toStdString();
      if (path.ends_with("/rooms") || path.ends_with("/tables") ||
          path.ends_with("/reservations") || path.ends_with("/employees") ||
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
  std::optional<std::string> currentOrderId() {
    const auto& state = container->read(currentOrderProvider);
    return state.order ? std::optional(state.order->id) : std::nullopt;
  }
  QWidget* topDialog() const {
    Route* top = navigator->top();
    return top && !top->isPage() ? top->content() : nullptr;
  }
  void press(const char* name) {
    QWidget* dialog = topDialog();
    ASSERT_NE(dialog, nullptr) << name;
    auto* button = dialog->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  std::vector<core::RestaurantTable> tables;
  std::chrono::milliseconds orderDelay{0};
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
  FloorPlanScreen* screen = nullptr;
  std::vector<Selected> selected;
};

TEST_F(HallScreenTest, AFreeTableOpensInTheSameTurnWithoutAskingTheServer) {
  mount();
  server.clearRequests();
  tap("t1");
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, std::nullopt, std::nullopt}}))
      << "before the loop runs again";
  EXPECT_EQ(tapRequests(), std::vector<std::string>{});
}

TEST_F(HallScreenTest, AnOccupiedTableAttachesItsOrderBeforeHandingItOn) {
  struct Case {
    const char* name;
    std::string tableId;
    std::vector<std::string> requests;
  };
  const std::vector<Case> cases{
      {"a known order skips the look-up", "t2", {"GET /orders/o2", "GET /payments/order/o2"}},
  };
  mount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    selected.clear();
    tap(c.tableId);
    ASSERT_TRUE(test_support::waitUntil([&] { return !selected.empty(); }));
    EXPECT_EQ(selected, (std::vector<Selected>{{"t2", 2, 2, std::nullopt}}));
    EXPECT_EQ(currentOrderId(), "o2") << "attached before the shell hears of it";
    test_support::waitUntilQuiet();
    EXPECT_EQ(tapRequests(), c.requests);
  }
}

TEST_F(HallScreenTest, ATableLeftOccupiedWithoutAnOrderIsFreedOnlyWhenConfirmed) {
  server.route("PATCH", api("/tables/t3/status")).answer(patchedAnswer(tableOf("t3", "r1", 3), 2));
  mount();
  server.clearRequests();
  tap("t3");
  ASSERT_TRUE(test_support::waitUntil([&] {
    return topDialog() && topDialog()->objectName() == QStringLiteral("confirm-dialog");
  }));
  EXPECT_EQ(tapRequests(), std::vector<std::string>{"GET /orders?tableId=t3&size=50"});
  auto* body = topDialog()->findChild<QLabel*>(QStringLiteral("confirm-dialog-body"));
  if (body) {
    EXPECT_EQ(body->text(), QStringLiteral("Stol #3 'band' deb belgilangan, lekin ochiq buyurtma "
                                           "topilmadi. Stolni bo'shatib yangi buyurtma uchun "
                                           "tayyorlaymizmi?"));
  }
  press("confirm-dialog-confirm");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !server.requests("PATCH", api("/tables/t3/status")).empty(); }));
  const QByteArray sent = server.requests("PATCH", api("/tables/t3/status")).front().body;
  EXPECT_TRUE(sent.contains(R"("status":"free")")) << sent.toStdString();
  EXPECT_TRUE(sent.contains(R"("currentOrderId":null)")) << sent.toStdString();
  EXPECT_FALSE(sent.contains("currentGuests")) << "the guests are left as they were";
  test_support::waitUntilQuiet();
  EXPECT_TRUE(selected.empty()) << "the table is not opened; the cashier taps again";
}

TEST_F(HallScreenTest, ALaterTapWinsOverAnEarlierOneStillWaitingForTheServer) {
  orderDelay = 2s;
  mount();
  tap("t2");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !server.requests("GET", api("/orders/o2")).empty(); }));
  tap("t1");
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, std::nullopt, std::nullopt}}));
  timers->advance(3s);
  test_support::waitUntilQuiet();
  EXPECT_EQ(selected.size(), 1u) << "the first table is never handed on";
  EXPECT_EQ(currentOrderId(), std::nullopt) << "nor its order attached";
}

TEST_F(HallScreenTest, TheGuestDialogTakesNoMoreThanTheTableSeatsAndConfirmsFromOne) {
  mount();
  updateSettings(screen, [](const PosSettings& old) {
    return old.copyWith([](PosSettings& s) { s.askGuestCount = true; });
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(screen).askGuestCount; }));
  tap("t1");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return topDialog() && topDialog()->objectName() == QStringLiteral("guest-dialog"); }));
  const auto value = [&] {
    return topDialog()->findChild<QLabel*>(QStringLiteral("guest-dialog-value"))->text();
  };
  const auto confirmEnabled = [&] {
    auto* confirm =
        topDialog()->findChild<ui_kit::PosButton*>(QStringLiteral("guest-dialog-confirm"));
    return static_cast<bool>(confirm->options().onPressed);
  };
  press("numpad-key-5");
  EXPECT_EQ(value(), QStringLiteral("0")) << "more than the 4 seats";
  press("numpad-key-0");
  EXPECT_EQ(value(), QStringLiteral("0"));
  EXPECT_FALSE(confirmEnabled());
  press("numpad-key-3");
  EXPECT_EQ(value(), QStringLiteral("03"));
  EXPECT_TRUE(confirmEnabled());
  test_support::saveScreenshot(*window, "floor_guest_dialog");
  press("guest-dialog-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return !selected.empty(); }));
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, 3, std::nullopt}}));
}

TEST_F(HallScreenTest, ChipsNarrowTheGridWhileTheStatisticsCountEveryTable) {
  mount({1000, 700});
  const auto shown = [&] {
    std::string out;
    for (const auto& t : screen->grid()->model().tables) out += (out.empty() ? "" : ",") + t.id;
    return out;
  };
  EXPECT_EQ(screen->_filterMode(), CategoryPosition::top) << "below 1024";
  EXPECT_EQ(shown(), "t1,t2,t3,t4");
  auto* occupied = screen->findChild<QAbstractButton*>(QStringLiteral("hall-stat-occupied"));
  ASSERT_NE(occupied, nullptr);
  occupied->click();
  EXPECT_EQ(shown(), "t2,t3");
  auto* free = screen->findChild<StatChip*>(QStringLiteral("hall-stat-free"));
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->look().value, QStringLiteral("2")) << "counted over all tables";
  occupied->click();
  EXPECT_EQ(shown(), "t1,t2,t3,t4") << "a second tap returns to every status";
  occupied->click();
  screen->findChild<QAbstractButton*>(QStringLiteral("floor-stat-total"))->click();
  EXPECT_EQ(shown(), "t1,t2,t3,t4") << "Total clears the status";
  screen->findChild<QAbstractButton*>(QStringLiteral("hall-room-r2"))->click();
  EXPECT_EQ(shown(), "t4");
  screen->findChild<QAbstractButton*>(QStringLiteral("hall-room-all"))->click();
  EXPECT_EQ(shown(), "t1,t2,t3,t4");
  test_support::saveScreenshot(*window, "floor_hall_top_1000");
}

TEST_F(HallScreenTest, ADueReservationIsFreedOrSeatedWithoutTouchingTheTablesStatus) {
  struct Case {
    const char* name;
    const char* id;
    std::vector<std::string> tableIds;
    const char* button;
    const char* request;
    const char* body;
    std::vector<Selected> selected;
  };
  const std::vector<Case> cases{
      {"freeing one of two tables keeps the other",
       "r1",
       {"t1", "t4"},
       "reserved-free",
       "/reservations/r1/tables",
       R"(["t4"])",
       {}},
      {"freeing its only table cancels it",
       "r2",
       {"t1"},
       "reserved-free",
       "/reservations/r2/status",
       R"("status":"cancelled")",
       {}},
      {"seating passes its guests, past the guest dialog",
       "r3",
       {"t1"},
       "reserved-seat",
       "/reservations/r3/status",
       R"("status":"seated")",
       {{"t1", 1, 2, "r3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::Reservation due =
        reservationOf(c.id, midnightOf(clock.now()), "12:00", "confirmed", c.tableIds);
    server.route("GET", api("/reservations")).answer(reservationsAnswer({due}));
    core::Reservation changed = due;
    changed.status = "seated";
    server.routePrefix("PATCH", api("/reservations/")).answer(reservationAnswer(200, changed));
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
    selected.clear();
    mount();
    updateSettings(screen, [](const PosSettings& old) {
      return old.copyWith([](PosSettings& s) { s.askGuestCount = true; });
    });
    ASSERT_TRUE(test_support::waitUntil([&] {
      const auto overlays = container->read(tableReservationOverlayProvider).value();
      if (!overlays || !overlays->contains("t1") || overlays->at("t1").id != c.id) return false;
      auto* t1 = screen->findChild<TableCard*>(QStringLiteral("table-card-t1"));
      return ps(screen).askGuestCount && t1 &&
             t1->inputs().statusLabel == QStringLiteral("RESERVED");
    })) << "the due reservation colours the free table";
    server.clearRequests();
    tap("t1");
    ASSERT_TRUE(test_support::waitUntil([&] {
      return topDialog() && topDialog()->findChild<QWidget*>(QStringLiteral("reserved-seat"));
    }));
    press(c.button);
    ASSERT_TRUE(
        test_support::waitUntil([&] { return !server.requests("PATCH", api(c.request)).empty(); }));
    const QByteArray sent = server.requests("PATCH", api(c.request)).front().body;
    EXPECT_TRUE(sent.contains(c.body)) << sent.toStdString();
    test_support::waitUntilQuiet();
    EXPECT_EQ(selected, c.selected);
    EXPECT_TRUE(server.requests("PATCH", api("/tables/t1/status")).empty())
        << "the table's own status is the order engine's";
    window.reset();
  }
}

TEST(HallGridSizing, SplitsTheWidthIntoColumnsAndRows) {
  struct Case {
    const char* name;
    std::optional<int64_t> columns;
    double ratio;
    int expectedColumns;
    double expectedRow;
  };
  const std::vector<Case> cases{
      {"as many as fit", std::nullopt, 1.5, 6, 132},
      {"lowered to the setting", 4, 1.5, 4, (1000.0 - 3 * 12) / 4 / 1.5},
      {"no ratio keeps the least height", 4, 0, 4, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PosSettings settings;
    settings.tableGap = 12;
    settings.tableColumns = c.columns;
    settings.tableAspectRatio = c.ratio;
    const HallGridSizing sizing = hallGridSizing(1000, 1280, false, settings, 1);
    EXPECT_EQ(sizing.columns, c.expectedColumns);
    EXPECT_NEAR(sizing.rowHeight, c.expectedRow, 0.01);
  }
}

TEST(HallTableCard, ShowsBillsOwnerAndReservationAsTheTableStands) {
  const AppLocalizationsEn en;
  const PosSettings settings;
  core::RestaurantTable busy = tableOf("t2", "r1", 2);
  busy.status = core::TableStatus::occupied;
  const auto bill = [](const std::string& id, double total) {
    core::Order o = sampleOrder(id);
    o.total = total;
    return o;
  };
  TableCard::Inputs one =
      hallTableCardInputs(en, {.table = busy, .bills = {bill("a", 1000)}}, settings);
  EXPECT_EQ(one.billCountLabel, std::nullopt) << "no badge for one bill";
  EXPECT_EQ(one.ownerLabel, QStringLiteral("—"));
  TableCard::Inputs three = hallTableCardInputs(
      en, {.table = busy, .bills = {bill("a", 1000), bill("b", 2000), bill("c", 3000)}}, settings);
  EXPECT_EQ(three.billCountLabel, QStringLiteral("3"));
  EXPECT_EQ(three.totalLabel, QStringLiteral("6\u00A0000"));
  EXPECT_EQ(three.elapsedLabel, std::nullopt) << "no busy time without the flag's figure";
  const TableCard::Inputs free =
      hallTableCardInputs(en, {.table = tableOf("t1", "r1", 1)}, settings);
  EXPECT_EQ(free.ownerLabel, QStringLiteral("Free"));
  EXPECT_EQ(free.totalLabel, QStringLiteral("—"));
  const core::DateTime at = core::DateTime::local(2025, 3, 5, 19, 0);
  const TableCard::Inputs reserved =
      hallTableCardInputs(en,
                          {.table = tableOf("t1", "r1", 1),
                           .state = ReservationTableState::reservedFree,
                           .reservedAt = at},
                          settings);
  EXPECT_EQ(reserved.statusLabel, QStringLiteral("RESERVED"));
  EXPECT_EQ(reserved.noteColor, QColor::fromRgba(0xFFEF4444));
  const TableCard::Inputs blocked = hallTableCardInputs(
      en, {.table = busy, .state = ReservationTableState::blockedOccupied, .reservedAt = at},
      settings);
  EXPECT_EQ(blocked.statusLabel, QStringLiteral("ORDER")) << "keeps the occupied colours";
  EXPECT_EQ(blocked.noteColor, QColor::fromRgba(0xFF3B82F6));
  EXPECT_EQ(tableCapacityText(tableOf("t1", "r1", 1), true), QStringLiteral("0/4"))
      << "no guests yet over its four seats";
}

TEST_F(HallScreenTest, TheHallAsItLooksOnADeskInUzbekAndOnAPhoneUnderThePointer) {
  const AppLocalizationsUzCyrl uzCyrl;
  std::vector<Override> overrides = baseOverrides(client);
  overrides.push_back(
      appLocalizationsProvider.overrideWithValue(static_cast<const AppLocalizations*>(&uzCyrl)));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  mount({1280, 800});
  auto* all = screen->findChild<FilterBtn*>(QStringLiteral("hall-status-all"));
  ASSERT_NE(all, nullptr) << "the side layout's toolbar from 1024 up";
  EXPECT_EQ(all->text(), QStringLiteral("Барчаси"));
  test_support::saveScreenshot(*window, "floor_hall_desk_uz_cyrl");

  window.reset();
  container = std::make_unique<ProviderContainer>(baseOverrides(client));
  mount({390, 844});
  auto* first = screen->findChild<MobileTableCard*>(QStringLiteral("table-card-t1"));
  ASSERT_NE(first, nullptr) << "the phone's own card";
  EXPECT_EQ(first->inputs().footerLabel, QStringLiteral("Seat guests"));
  EXPECT_EQ(first->inputs().capacityText, QStringLiteral("0/4")) << "guests shown over the seats";
  QTest::mouseMove(first, first->rect().center());
  ASSERT_TRUE(test_support::waitUntil([&] { return first->hovered(); }));
  timers->advance(300ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return first->scale() > 1.019; }));
  test_support::saveScreenshot(*window, "floor_hall_phone_hover");
}

}  // namespace
}  // namespace cashier::floor_test
