// The hall screen mounted as the shell mounts it, over the real providers,
// the order engine and the server double: what a tap on a table asks of the
// server, in which order, and what it hands the shell; the race of two taps;
// the guest dialog; the grid's cells and the screen as it looks.
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <map>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/order_engine_json.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_settled_queue_gate.h"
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
    // The hall's reads and the database's jobs end before the till they ran for.
    test_support::waitUntilQuiet();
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

  // The text of the message bar on screen, or empty.
  QString barText() const {
    MessageBarHost* bars = screen ? MessageBarHost::of(screen) : nullptr;
    QWidget* bar = bars ? bars->current() : nullptr;
    auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
  }
  void signIn(core::UserRole role, std::vector<std::string> permissions = {}) {
    core::User user;
    user.id = "u1";
    user.name = "Dilnoza Karimova";
    user.role = role;
    user.permissions = core::List<std::string>(std::move(permissions));
    container->read(currentUserProvider.notifier()).setUser(user);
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

// A window too low for the whole keypad: the dialog stops at 90 % of it and
// its content scrolls to Confirm.
TEST_F(HallScreenTest, TheGuestDialogScrollsInAWindowTooLowForIt) {
  mount({1280, 560});
  updateSettings(screen, [](const PosSettings& old) {
    return old.copyWith([](PosSettings& s) { s.askGuestCount = true; });
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(screen).askGuestCount; }));
  tap("t1");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return topDialog() && topDialog()->objectName() == QStringLiteral("guest-dialog"); }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  QWidget* dialog = topDialog();
  EXPECT_LE(dialog->height(), qRound(navigator->height() * 0.9));
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("guest-dialog-scroll"));
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0)
      << "the keypad is taller than the room: " << dialog->height() << " of " << navigator->height()
      << ", content " << scroll->widget()->height();
  auto* confirm = dialog->findChild<QWidget*>(QStringLiteral("guest-dialog-confirm"));
  const auto confirmInView = [&] {
    const QRect where(confirm->mapTo(scroll->viewport(), QPoint(0, 0)), confirm->size());
    return scroll->viewport()->rect().contains(where);
  };
  EXPECT_FALSE(confirmInView());
  const QPoint middle = scroll->viewport()->rect().center();
  QWheelEvent wheel(middle, scroll->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -1200),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(scroll->viewport(), &wheel);
  ASSERT_TRUE(test_support::waitUntil(confirmInView));
  press("numpad-key-2");
  test_support::saveScreenshot(*window, "floor_guest_dialog_low");
  press("guest-dialog-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return !selected.empty(); }));
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, 2, std::nullopt}}));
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
  // The rooms' chips come with the rooms, which a slow machine reads later.
  const auto button = [&](const char* key) {
    QAbstractButton* found = nullptr;
    EXPECT_TRUE(test_support::waitUntil([&] {
      return (found = screen->findChild<QAbstractButton*>(QString::fromLatin1(key))) != nullptr;
    })) << key;
    return found;
  };
  QAbstractButton* total = button("floor-stat-total");
  ASSERT_NE(total, nullptr);
  total->click();
  EXPECT_EQ(shown(), "t1,t2,t3,t4") << "Total clears the status";
  QAbstractButton* room = button("hall-room-r2");
  ASSERT_NE(room, nullptr);
  room->click();
  EXPECT_EQ(shown(), "t4");
  QAbstractButton* all = button("hall-room-all");
  ASSERT_NE(all, nullptr);
  all->click();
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

TEST_F(HallScreenTest, AFailingLookUpSaysWhyAndOpensNothing) {
  server.route("GET", api("/orders")).handle([](const PosRequest& request) {
    if (request.queryValue("tableId") == QStringLiteral("t3")) {
      return PosAnswer::json(400, nlohmann::ordered_json{{"message", "Stollar bazasi band"}});
    }
    return ordersPageAnswer({}, 0);
  });
  mount();
  tap("t3");
  ASSERT_TRUE(test_support::waitUntil([&] { return !barText().isEmpty(); }));
  EXPECT_TRUE(barText().startsWith(QStringLiteral("Buyurtmani topishda xato: ")))
      << barText().toStdString();
  EXPECT_TRUE(barText().contains(QStringLiteral("Stollar bazasi band"))) << barText().toStdString();
  test_support::waitUntilQuiet();
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(topDialog(), nullptr) << "no offer to free the table after a failed look-up";
}

TEST_F(HallScreenTest, APaidQueueOrderOnATableShowsItsSheetOrItsNoticeInsteadOfOpening) {
  struct Case {
    const char* name;
    bool settled;
    bool shiftOpen;
    size_t sheets;
    bool notice;
    std::vector<Selected> selected;
  };
  const std::vector<Case> cases{
      {"a shift open: the sheet with the notice", true, true, 1, false, {}},
      {"no shift: the notice in a bar", true, false, 0, true, {}},
      {"not paid: the order opens", false, true, 0, false, {{"t2", 2, 2, std::nullopt}}},
  };
  const QString notice = QStringLiteral(
      "The order is paid and in the queue — it cannot be edited. The table is freed once it is "
      "handed over.");
  // The table's open order is among the branch's open orders.
  server.route("GET", api("/orders")).handle([this](const PosRequest&) {
    return ordersPageAnswer({order("o2", "t2")}, 1);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gate = std::make_shared<test_support::FakeSettledQueueGate>();
    if (c.settled) gate->settled.insert("o2");
    std::vector<Override> overrides = baseOverrides(client);
    overrides.push_back(settledQueueGateProvider.overrideWithValue(
        std::static_pointer_cast<SettledQueueGate>(gate)));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    signIn(core::UserRole::cashier);
    if (c.shiftOpen) {
      core::Shift shift;
      shift.id = "s1";
      shift.shiftNumber = "7";
      container->read(currentShiftProvider.notifier()).setState(shift);
    }
    selected.clear();
    mount();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container->read(tableBillsProvider("t2")).size() == 1; }));
    server.clearRequests();
    tap("t2");
    test_support::waitUntilQuiet();
    EXPECT_EQ(gate->checked, std::vector<std::string>{"o2"});
    ASSERT_EQ(gate->sheets.size(), c.sheets);
    if (c.sheets > 0) {
      EXPECT_EQ(gate->sheets.front().notice, notice);
      EXPECT_EQ(gate->sheets.front().shiftId, "s1");
    }
    EXPECT_EQ(barText(), c.notice ? notice : QString());
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(server.requests("GET", api("/orders/o2")).empty(), c.settled)
        << "a paid queue order is not loaded into the terminal";
    window.reset();
  }
}

TEST_F(HallScreenTest, TheGridSaysWhyItHasNoCardsAndOffersRetryOnlyAfterAFailure) {
  struct Case {
    const char* name;
    HallGrid::Model model;
    const char* label;
    QString text;
  };
  const std::vector<Case> cases{
      {"a long error is cut",
       {.phase = HallGrid::Phase::failed, .error = QString(300, QLatin1Char('x'))},
       "hall-grid-error-text",
       QString(240, QLatin1Char('x')) + QStringLiteral("…")},
      {"a short error stands whole",
       {.phase = HallGrid::Phase::failed, .error = QStringLiteral("timeout")},
       "hall-grid-error-text",
       QStringLiteral("timeout")},
      {"nothing of mine",
       {.phase = HallGrid::Phase::shown, .myTables = true},
       "hall-grid-empty-text",
       QStringLiteral("You have no active tables")},
      {"nothing matches",
       {.phase = HallGrid::Phase::shown},
       "hall-grid-empty-text",
       QStringLiteral("No tables match the current filter")},
  };
  int retries = 0;
  auto stage = std::make_unique<QWidget>();
  ui_kit::AppTheme::light().applyTo(stage.get());
  auto* column = new QVBoxLayout(stage.get());
  auto* scope = makeConsumerWidget<PosSettingsScope>(*container);
  column->addWidget(scope);
  auto* grid = new HallGrid(
      *container, [](const core::RestaurantTable&) {}, [&] { ++retries; });
  scope->setChild(grid);
  stage->resize(1000, 700);
  stage->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(stage.get()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->setModel(c.model);
    auto* label = grid->findChild<QLabel*>(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(grid->builtCells(), 0);
    auto* retry = grid->findChild<QAbstractButton*>(QStringLiteral("hall-grid-retry"));
    EXPECT_EQ(retry != nullptr, c.model.phase == HallGrid::Phase::failed);
    if (retry) {
      const int before = retries;
      retry->click();
      EXPECT_EQ(retries, before + 1);
    }
    test_support::waitUntilQuiet();
  }

  // While the list first loads: three rows of the set columns at the cards' ratio.
  updateSettings(grid, [](const PosSettings& old) {
    return old.copyWith([](PosSettings& s) {
      s.tableColumns = 4;
      s.tableGap = 12;
      s.tableAspectRatio = 1.5;
    });
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(grid).tableColumns == 4; }));
  grid->setModel({.phase = HallGrid::Phase::loading});
  auto* skeleton = grid->findChild<QWidget*>(QStringLiteral("hall-grid-skeleton"));
  ASSERT_NE(skeleton, nullptr);
  ASSERT_TRUE(test_support::waitUntil([&] { return skeleton->isVisible(); }));
  const auto boxes = skeleton->findChildren<QWidget*>(QStringLiteral("hall-grid-skeleton-box"));
  ASSERT_EQ(boxes.size(), 12) << "4 columns, 3 rows";
  const double cellWidth = (skeleton->width() - 24 - 3 * 12) / 4.0;
  EXPECT_EQ(boxes.front()->height(), qRound(s(grid, 100))) << "100 times the settings scale";
  EXPECT_NEAR(boxes.front()->parentWidget()->parentWidget()->height(), cellWidth / 1.5, 1)
      << "the cell keeps the cards' ratio";
}

// A bill the server pushes for one table reaches that table's card alone:
// the others are not built again.
TEST_F(HallScreenTest, ABillPushedForOneTableRebuildsThatCellAlone) {
  auto ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  std::vector<Override> overrides = baseOverrides(client);
  overrides.push_back(wsClientProvider.overrideWithValue(ws));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  signIn(core::UserRole::cashier);
  mount();
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));
  test_support::waitUntilQuiet();
  HallGrid* grid = screen->grid();
  const std::vector<std::string> ids{"t1", "t2", "t3", "t4"};
  std::map<std::string, int> before;
  std::map<std::string, QPointer<QWidget>> cells;
  for (const std::string& id : ids) {
    ASSERT_NE(grid->cell(id), nullptr) << id;
    before[id] = grid->cell(id)->builds();
    cells[id] = grid->cell(id)->widget();
  }
  auto* t4 = qobject_cast<TableCard*>(card("t4"));
  ASSERT_NE(t4, nullptr);
  EXPECT_EQ(t4->part(u"table-card-sum")->text, QStringLiteral("—")) << "no bill yet";

  core::Order bill = order("o9", "t4");
  bill.total = 45000;
  pushWithOrder(server, "order.created", bill);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return t4->part(u"table-card-sum")->text != QStringLiteral("—");
  })) << "the bill's total on its table's card";
  test_support::waitUntilQuiet();
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    ASSERT_FALSE(cells[id].isNull()) << "the same cell, kept";
    EXPECT_EQ(grid->cell(id)->builds(), before[id] + (id == "t4" ? 1 : 0));
  }
  ws->dispose();
}

TEST_F(HallScreenTest, ThePhoneMenuFlipsTheGuestSettings) {
  struct Case {
    const char* value;
    std::function<bool(const PosSettings&)> read;
  };
  const std::vector<Case> cases{
      {"toggle_ask_guest", [](const PosSettings& s) { return s.askGuestCount; }},
      {"toggle_show_guests", [](const PosSettings& s) { return s.tableShowGuests; }},
  };
  mount({390, 844});
  auto* button = screen->findChild<QToolButton*>(QStringLiteral("hall-phone-menu"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const bool before = c.read(ps(screen));
    auto* action = button->menu()->findChild<QAction*>(QString::fromLatin1(c.value));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isChecked(), before);
    const QPointer<QAction> chosen(action);
    action->trigger();
    ASSERT_TRUE(test_support::waitUntil([&] { return c.read(ps(screen)) != before; }));
    if (chosen) {
      EXPECT_EQ(chosen->isChecked(), !before) << "the tick follows the setting";
    }
  }
}

TEST_F(HallScreenTest, ThePhoneHeaderGivesWayToTheWideOneAt768) {
  struct Case {
    int width;
    bool phoneMenu;
    bool clock;
    bool statsBar;
  };
  const std::vector<Case> cases{{767, true, false, false}, {768, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
    signIn(core::UserRole::cashier);
    mount({c.width, 900});
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("hall-phone-menu")) != nullptr,
              c.phoneMenu);
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("hall-subtitle")) != nullptr, c.clock);
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("hall-table-settings")) != nullptr,
              c.clock)
        << "a cashier gets the table settings in the wide header";
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("hall-stats-bar")) != nullptr, c.statsBar);
    test_support::waitUntilQuiet();
    window.reset();
  }
}

TEST_F(HallScreenTest, TheSidebarOffersTakeawayToAWaiterOnlyWithThePermission) {
  struct Case {
    const char* name;
    core::UserRole role;
    std::vector<std::string> permissions;
    bool takeaway;
    bool delivery;
  };
  const std::vector<Case> cases{
      {"a cashier", core::UserRole::cashier, {}, true, true},
      {"a waiter without either", core::UserRole::waiter, {}, false, false},
      {"a waiter who may sell takeaway",
       core::UserRole::waiter,
       {"orders.orders.create_takeaway"},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
    signIn(c.role, c.permissions);
    mount({1280, 800});
    auto* sidebar = screen->findChild<HallSidebar*>(QStringLiteral("hall-sidebar"));
    ASSERT_NE(sidebar, nullptr);
    const auto has = [&](HallBucketKind kind) {
      return std::ranges::any_of(sidebar->inputs().buckets,
                                 [&](const HallBucket& b) { return b.kind == kind; });
    };
    EXPECT_EQ(has(HallBucketKind::takeaway), c.takeaway);
    EXPECT_EQ(has(HallBucketKind::delivery), c.delivery);
    test_support::waitUntilQuiet();
    window.reset();
  }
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

  test_support::waitUntilQuiet();
  window.reset();
  container = std::make_unique<ProviderContainer>(baseOverrides(client));
  mount({390, 844});
  auto* first = screen->findChild<MobileTableCard*>(QStringLiteral("table-card-t1"));
  ASSERT_NE(first, nullptr) << "the phone's own card";
  EXPECT_EQ(first->inputs().footerLabel, QStringLiteral("Seat guests"));
  EXPECT_EQ(first->inputs().capacityText, QStringLiteral("0/4")) << "guests shown over the seats";
  // The room's own name once the rooms have come; the table's section before.
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto pill = first->part(u"table-card-room-pill");
    return pill.has_value() && pill->text == QStringLiteral("Asosiy zal");
  })) << first->part(u"table-card-room-pill").value_or(PaintedPart{}).text.toStdString();
  const auto room = first->part(u"table-card-room-pill");
  ASSERT_TRUE(room.has_value());
  EXPECT_TRUE(first->rect().contains(room->rect.toRect())) << "inside the card";
  EXPECT_FALSE(first->part(u"table-card-reservation-pill").has_value()) << "nothing booked";
  QTest::mouseMove(first, first->rect().center());
  ASSERT_TRUE(test_support::waitUntil([&] { return first->hovered(); }));
  timers->advance(300ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return first->scale() > 1.019; }));
  test_support::saveScreenshot(*window, "floor_hall_phone_hover");
}

}  // namespace
}  // namespace cashier::floor_test
