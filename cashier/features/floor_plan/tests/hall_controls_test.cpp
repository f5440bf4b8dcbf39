// The hall screen's controls and looks: the chips that narrow the grid, the
// phone's menu and header, the sidebar's takeaway, and the hall on a desk in
// Uzbek and on a phone under the pointer.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

TEST_F(HallScreenTest, ChipsNarrowTheGridWhileTheStatisticsCountEveryTable) {
  mount({1000, 700});
  // Reads the grid's model, not its widgets, so the result is the filtered list in display order.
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
  // The grid now holds only t2 and t3, yet the free chip still says 2, for t1 and t4. Counting the
  // filtered list would give 0.
  EXPECT_EQ(free->look().value, QStringLiteral("2")) << "counted over all tables";
  occupied->click();
  EXPECT_EQ(shown(), "t1,t2,t3,t4") << "a second tap returns to every status";
  // The status filter is switched on once more so that Total has something to clear. Otherwise the
  // check after its click would pass without the click doing anything.
  occupied->click();
  // The rooms' chips come with the rooms, which a slow machine reads later.
  const auto button = [&](const char* key) {
    QAbstractButton* found = nullptr;
    // The predicate stores the widget as it looks for it, so a success leaves the pointer ready to
    // return. On a timeout it stays null, which is why callers assert on it before clicking.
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
    // The starting value is read and not assumed, so the row holds whichever way the setting
    // begins, and the flip is measured against it.
    const bool before = c.read(ps(screen));
    auto* action = button->menu()->findChild<QAction*>(QString::fromLatin1(c.value));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isChecked(), before);
    // Changing a setting may rebuild the menu and delete this action. The guarded pointer then
    // turns null, and the tick is checked only if the action is still there.
    const QPointer<QAction> chosen(action);
    action->trigger();
    // The setting is read back through the screen and may change after the trigger returns, so the
    // flip is awaited.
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
  // The two widths sit on either side of the breakpoint: 767 is the last phone width and 768 the
  // first wide one.
  const std::vector<Case> cases{{767, true, false, false}, {768, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Each width gets a fresh container, so nothing carries over from the row before. Signing in
    // comes after it and before mounting, so the screen is first built for the cashier.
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
    // The window goes before the next round replaces the container it was mounted on, since the
    // assignment destroys the old one. Pending work is allowed to finish first.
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
  // The cashier gets both buckets without any listed permission, while a waiter starts with
  // neither. The last row shows that the takeaway permission does not bring delivery along.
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
    // Looks in the data handed to the sidebar, so the answer does not depend on how a bucket is
    // drawn.
    const auto has = [&](HallBucketKind kind) {
      return std::ranges::any_of(sidebar->inputs().buckets,
                                 [&](const HallBucket& b) { return b.kind == kind; });
    };
    EXPECT_EQ(has(HallBucketKind::takeaway), c.takeaway);
    EXPECT_EQ(has(HallBucketKind::delivery), c.delivery);
    test_support::waitUntilQuiet();
    // As the container is replaced for the next role, the window that uses it is closed first.
    window.reset();
  }
}

TEST_F(HallScreenTest, TheHallAsItLooksOnADeskInUzbekAndOnAPhoneUnderThePointer) {
  // The override below passes this object by address, so it has to outlive the container that uses
  // it. The phone half replaces that container before the function ends.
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
  // The second container has no language override, which is why the card's footer is expected in
  // English from here on.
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
  // The part is fetched again after the wait because the predicate's copy is gone, and its
  // rectangle should be the one belonging to the final text.
  const auto room = first->part(u"table-card-room-pill");
  ASSERT_TRUE(room.has_value());
  EXPECT_TRUE(first->rect().contains(room->rect.toRect())) << "inside the card";
  EXPECT_FALSE(first->part(u"table-card-reservation-pill").has_value()) << "nothing booked";
  QTest::mouseMove(first, first->rect().center());
  // The hover state has to be reached before time is moved on, otherwise the growth would not yet
  // have started.
  ASSERT_TRUE(test_support::waitUntil([&] { return first->hovered(); }));
  // The card grows on the test's own clock, so time is advanced by hand. The picture is taken only
  // once the scale has passed 1.019, which shows the card enlarged and not midway.
  timers->advance(300ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return first->scale() > 1.019; }));
  test_support::saveScreenshot(*window, "floor_hall_phone_hover");
}

}  // namespace
}  // namespace cashier::floor_test
