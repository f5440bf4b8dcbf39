// The hall screen mounted as the shell mounts it: what a tap on a table asks
// of the server, in which order, and what it hands the shell; the race of two
// taps; the filters, the headers and the screen as it looks.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_settled_queue_gate.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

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

TEST_F(HallScreenTest, AFailingLookUpSaysWhyAndOpensNothing) {
  server.route("GET", api("/orders")).handle([](const PosRequest& request) {
    if (request.queryValue("tableId") == QStringLiteral("t3")) {
      return PosAnswer::jsonText(400, R"({"message":"Stollar bazasi band"})");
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
