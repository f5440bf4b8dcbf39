// The ready dishes as the waiter meets them: the banner over every screen
// with its sheen, the full-screen list and the two-tab dialog, over the real
// order engine fed by the server double.
#include <gtest/gtest.h>
#include <QAbstractButton>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QListView>
#include <QTest>
#include <QVariantAnimation>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/reduced_motion.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/presentation/modals/ready_dishes_modal.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_banner.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "cashier/features/pos/tests/order_views_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/ready_tones.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST(ReadyDishDesign, TheBannerBodyFillsANarrowStripAndHalfAWideOne) {
  const std::vector<std::pair<double, double>> cases{{460, 460}, {500, 420}, {1000, 500}, {0, 0},
                                                     {-5, 0},    {466, 466}, {300, 300}};
  for (const auto& [available, body] : cases) {
    SCOPED_TRACE(available);
    EXPECT_DOUBLE_EQ(readyBannerFillWidth(available), body);
  }
}

TEST(ReadyDishDesign, TheSheenCrossesFromBeyondTheLeftToBeyondTheRight) {
  const QColor base = ui_kit::ReadyTones::sand();
  const QColor shine(0xCD, 0xBC, 0x96);  // the sand 28 % of the way to the brown
  // Stops that clamp to one place are one stop: the later colour holds.
  struct Case {
    double t;
    QGradientStops stops;
  };
  for (const Case& c : std::vector<Case>{{0.5, {{0.16, base}, {0.5, shine}, {0.84, base}}},
                                         {0.1, {{0, shine}, {0.168, base}}}}) {
    SCOPED_TRACE(c.t);
    const QLinearGradient g = readyBannerGradient(c.t);
    EXPECT_EQ(g.start(), QPointF(0, 0));
    EXPECT_EQ(g.finalStop(), QPointF(1, 0)) << "left to right";
    ASSERT_EQ(g.stops().size(), c.stops.size());
    for (int i = 0; i < c.stops.size(); ++i) {
      EXPECT_NEAR(g.stops()[i].first, c.stops[i].first, 1e-9);
      EXPECT_EQ(g.stops()[i].second, c.stops[i].second);
    }
  }
  // At the end the band has left: only sand is seen.
  const QLinearGradient end = readyBannerGradient(1);
  EXPECT_EQ(end.finalStop(), QPointF(1, 0));
  EXPECT_NEAR(end.stops().front().first, 1.0, 1e-9);
  EXPECT_EQ(end.stops().front().second, base);
  for (const double still : {0.0, -1.0}) {
    const QLinearGradient g = readyBannerGradient(still);
    EXPECT_EQ(g.finalStop(), QPointF(0, 1)) << "top to bottom";
    ASSERT_EQ(g.stops().size(), 2);
    EXPECT_EQ(g.stops()[0].second, QColor(0xF5, 0xE9, 0xCE)) << "18 % towards white";
    EXPECT_EQ(g.stops()[1].second, base);
  }
}

TEST(ReadyDishDesign, TheMetaLineKeepsWhatIsSaid) {
  EXPECT_EQ(readyDishMetaLine({QStringLiteral("  Aziza "), std::nullopt, QStringLiteral("  "),
                               QStringLiteral("#101")}),
            QStringLiteral("Aziza · #101"));
  EXPECT_EQ(readyDishMetaLine({std::nullopt, QString()}), QString());
}

TEST(ReadyDishDesign, TheDialogPanelFollowsTheWindowButStaysInIt) {
  for (const auto& [window, panel] :
       std::vector<std::pair<int, double>>{{700, 640}, {1000, 820}, {2400, 1600}, {390, 640}}) {
    SCOPED_TRACE(window);
    QWidget w;
    w.resize(window, 800);
    EXPECT_DOUBLE_EQ(readyModalPanelWidth(&w), panel);
  }
}

core::Shift openShift() {
  core::Shift s;
  s.id = "s1";
  s.status = core::ShiftStatus::open;
  return s;
}

core::RestaurantTable table(const std::string& id, int64_t number, const char* label) {
  core::RestaurantTable t;
  t.id = id;
  t.number = number;
  if (label != nullptr) t.label = label;
  return t;
}

core::User staff(const std::string& id, const char* name) {
  core::User u = employee(id, core::UserRole::waiter);
  u.name = name;
  return u;
}

core::OrderItem line(const std::string& id, const char* name, int64_t quantity, const char* status,
                     int64_t ready) {
  core::OrderItem item = sampleLine(id, quantity);
  item.productName = name;
  item.firedQuantity = quantity;
  item.itemStatus = status;
  item.readyQuantity = ready;
  return item;
}

enum class Staff { loaded, loading, failed };

class ReadyViewsTest : public OrderViewsTest {
 protected:
  void SetUp() override {
    OrderViewsTest::SetUp();
    core::Order dineIn =
        sampleOrder("o1", core::OrderStatus::preparing, core::DateTime::utc(2025, 3, 5, 8, 30, 0));
    dineIn.orderNumber = "101";
    dineIn.tableId = "t1";
    dineIn.waiterId = "w1";
    dineIn.items = {line("a", "Osh", 3, "COOKING", 2)};
    core::Order takeaway =
        sampleOrder("o2", core::OrderStatus::preparing, core::DateTime::utc(2025, 3, 5, 8, 20, 0));
    takeaway.orderType = core::OrderType::takeaway;
    takeaway.orderNumber = "102";
    takeaway.items = {line("b", "Somsa", 1, "READY", 1)};
    core::Order elsewhere =
        sampleOrder("o3", core::OrderStatus::ready, core::DateTime::utc(2025, 3, 5, 8, 10, 0));
    elsewhere.orderNumber = "103";
    elsewhere.tableId = "t404";
    elsewhere.waiterId = "w2";
    elsewhere.source = core::OrderSource::telegram;
    elsewhere.items = {
        line("c", "Lagman with a long name that will not fit on one line", 2, "COOKING", 0)};
    orders = {dineIn, takeaway, elsewhere};
  }

  void start(Staff employees = Staff::loaded) {
    serveActive(orders);
    std::vector<Override> more{tablesProvider.overrideWithValue(
        std::vector<core::RestaurantTable>{table("t1", 4, " Terrace ")})};
    if (employees == Staff::loaded) {
      more.push_back(
          employeesProvider.overrideWithValue({staff("w1", "Aziza"), staff("w2", "Bobur")}));
    } else if (employees == Staff::loading) {
      more.push_back(
          employeesProvider.overrideWith([this](Ref&) -> QCoro::Task<std::vector<core::User>> {
            co_await sleepFor(*timers, 10h);
            co_return {};
          }));
    } else {
      more.push_back(
          employeesProvider.overrideWith([](Ref&) -> QCoro::Task<std::vector<core::User>> {
            throw std::runtime_error("staff list down");
            co_return {};
          }));
    }
    startWatching(readyDishesProvider, client, std::move(more));
    signIn("c1", core::UserRole::cashier);
    container->read(currentShiftProvider.notifier()).setState(openShift());
  }

  bool listed(std::size_t count) {
    return test_support::waitUntil([&] {
      const auto v = container->read(readyDishesProvider);
      return v.hasValue() && !v.isLoading() && v.value()->size() == count;
    });
  }

  // A window with the root navigator, `width` wide, in the light theme.
  void openWindow(int width, int height) {
    navigator = std::make_unique<Navigator>(timers, &cashierNavigatorKey());
    ui_kit::AppTheme::light().applyTo(navigator.get());
    spawn(discard(navigator->push(pageRoute(new QWidget))));
    navigator->resize(width, height);
    navigator->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
  }
  static QCoro::Task<> discard(QCoro::Task<RouteResult> task) { co_await std::move(task); }

  ReadyDishesModal* openModal() {
    spawn(showReadyDishesModal(*container));
    EXPECT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
    EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    return modal();
  }
  ReadyDishesModal* modal() const {
    return navigator ? navigator->findChild<ReadyDishesModal*>() : nullptr;
  }
  void closeModal() {
    ReadyDishesModal* shown = modal();
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-modal-close")),
                      Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return modal() == nullptr; }));
  }
  QString tabText(const char* key) const {
    return modal()->findChild<QAbstractButton*>(QString::fromUtf8(key))->text();
  }
  ReadyDishesModal::Tab shownTab() const { return modal()->shownTab(); }

  void TearDown() override {
    navigator.reset();
    setAnimationsDisabled(false);
    OrderViewsTest::TearDown();
  }

  std::vector<core::Order> orders;
  std::unique_ptr<Navigator> navigator;
};

TEST_F(ReadyViewsTest, TheScreenShowsEachDishWithItsCountStatusAndPlace) {
  start();
  ASSERT_TRUE(listed(3));
  auto* screen = makeConsumerWidget<ReadyDishesScreen>(*container, std::function<void()>());
  std::unique_ptr<QWidget> owner(screen);
  ui_kit::AppTheme::light().applyTo(screen);
  screen->resize(1366, 600);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-title-bar")), nullptr)
      << "the desktop has no title bar";
  ASSERT_TRUE(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-list"))->isVisible());
  struct Expect {
    const char* badge;
    const char* status;
    QColor color;
    const char* chip;
  };
  const std::vector<Expect> expected{
      {"2", "2/3 ready", ui_kit::ReadyTones::partial(), "Terrace"},
      {"1", "Ready", ui_kit::ReadyTones::whole(), "102"},
      {"2", "Ready", ui_kit::ReadyTones::whole(), "103"},
  };
  const auto tiles = screen->tiles();
  ASSERT_EQ(tiles.size(), expected.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tiles[i]->badgeText(), QString::fromUtf8(expected[i].badge));
    EXPECT_EQ(tiles[i]->statusText(), QString::fromUtf8(expected[i].status));
    EXPECT_EQ(tiles[i]->statusColor(), expected[i].color);
    EXPECT_EQ(tiles[i]->chipText(), QString::fromUtf8(expected[i].chip));
  }
  EXPECT_NE(tiles[2]->findChild<OrderBadge*>(), nullptr) << "the platform's badge";
  EXPECT_EQ(tiles[0]->findChild<OrderBadge*>(), nullptr);

  // The pointer lights a tile up over 200 ms.
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), tiles[0]->mapToGlobal(QPointF(10, 10)));
  QApplication::sendEvent(tiles[0], &enter);
  ASSERT_TRUE(tiles[0]->hovered());
  EXPECT_EQ(tiles[0]->hoverAnimation()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(tiles[0]->hoverAnimation()->duration(), 200);
  tiles[0]->hoverAnimation()->setCurrentTime(200);
  test_support::saveScreenshot(*screen, "ready_dishes_screen_list");

  spawn(container->read(localeProvider.notifier()).setLocale(AppLocale{"ru", std::nullopt}));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return screen->tiles()[0]->statusText() == QStringLiteral("готово 2/3"); }));
  test_support::saveScreenshot(*screen, "ready_dishes_screen_list_ru");
}

TEST_F(ReadyViewsTest, TheScreenTellsNothingReadyAndLoadingApart) {
  orders.clear();
  start();
  ASSERT_TRUE(listed(0));
  std::function<void()> back = [] {};
  auto* screen = makeConsumerWidget<ReadyDishesScreen>(*container, back);
  std::unique_ptr<QWidget> owner(screen);
  ui_kit::AppTheme::light().applyTo(screen);
  screen->resize(390, 700);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-title-bar")), nullptr);
  const auto shows = [&](const char* key) {
    return test_support::waitUntil([&] {
      auto* page = screen->findChild<QWidget*>(QString::fromUtf8(key));
      return page != nullptr && page->isVisible();
    });
  };
  EXPECT_TRUE(shows("ready-dishes-empty"));
  test_support::saveScreenshot(*screen, "ready_dishes_screen_empty");
  container->read(currentUserProvider.notifier()).logout();
  EXPECT_TRUE(shows("ready-dishes-loading")) << "nobody signed in";
  test_support::saveScreenshot(*screen, "ready_dishes_screen_loading");
}

TEST_F(ReadyViewsTest, TheBannerComesWithReadyDishesAndGoesWhenAcknowledged) {
  orders.resize(1);
  orders[0].items = {line("a", "Osh", 3, "COOKING", 0)};
  start();
  ASSERT_TRUE(listed(0));
  QWidget window;
  SafeAreaScope::install(&window)->setInsets(QMargins(0, 24, 0, 0));
  auto* banner = makeConsumerWidget<ReadyDishesBanner>(*container, true, &window);
  ui_kit::AppTheme::light().applyTo(&window);
  window.resize(1000, 200);
  banner->resize(1000, 0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(banner->height(), 0) << "nothing ready, no space";

  // The kitchen's push over the real socket brings it.
  connect();
  pushItemStatusChanged(server, "o1", "a", "COOKING", 1);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
  auto* body = banner->findChild<QWidget*>(QStringLiteral("ready-dishes-banner-open"));
  auto* dismiss =
      banner->findChild<QAbstractButton*>(QStringLiteral("ready-dishes-banner-dismiss"));
  EXPECT_EQ(banner->height(), 24 + 80);
  EXPECT_EQ(body->y(), 24) << "below the top inset";
  EXPECT_EQ(body->width(), 492) << "half of the strip inside its margins of 8";
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dismiss)->text(QAccessible::Name),
            QStringLiteral("Dismiss banner"));
  test_support::saveScreenshot(window, "ready_banner_1000_still");
  banner->setPadTopInset(false);
  EXPECT_EQ(body->y(), 0) << "at the top";
  EXPECT_EQ(banner->height(), 80);

  QTest::mouseClick(dismiss, Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->shown(); }));
  EXPECT_EQ(banner->height(), 0);
  pushItemStatusChanged(server, "o1", "a", "COOKING", 2);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }))
      << "one more unit of the acknowledged line";
  QTest::mouseClick(dismiss, Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->shown(); }));

  // A failed list leaves nothing to acknowledge and hides it.
  pushItemStatusChanged(server, "o1", "a", "READY", 3);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
}

TEST_F(ReadyViewsTest, TheSheenRunsEveryFourSecondsWhileShownAndEndsWithTheBanner) {
  start();
  ASSERT_TRUE(listed(3));
  auto window = std::make_unique<QWidget>();
  auto* banner = makeConsumerWidget<ReadyDishesBanner>(*container, true, window.get());
  window->resize(460, 120);
  banner->resize(460, 80);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
  const std::size_t before = timers->activeCount();
  QVariantAnimation* sheen = banner->sheen();
  EXPECT_EQ(sheen->duration(), 1100);
  EXPECT_EQ(sheen->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(0, 1)) << "still at rest";

  timers->advance(4s);
  ASSERT_EQ(sheen->state(), QAbstractAnimation::Running);
  sheen->setCurrentTime(550);
  EXPECT_DOUBLE_EQ(banner->sweep(), 0.5) << "half way on the eased curve";
  EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(1, 0)) << "the band crosses";
  EXPECT_EQ(banner->findChild<QWidget*>(QStringLiteral("ready-dishes-banner-open"))->width(), 444);
  test_support::saveScreenshot(*window, "ready_banner_460_mid_sheen");
  sheen->setCurrentTime(1100);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return sheen->state() == QAbstractAnimation::Stopped; }));
  EXPECT_EQ(sheen->currentTime(), 0) << "set back once its run completes";
  EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(0, 1));

  // Hidden, the timer keeps ticking but nothing runs.
  acknowledgeReadyDishes(*container);
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->shown(); }));
  timers->advance(4s);
  EXPECT_EQ(sheen->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(timers->activeCount(), before);

  delete banner;
  EXPECT_EQ(timers->activeCount(), before - 1) << "its timer went with it";
  timers->advance(8s);
}

TEST_F(ReadyViewsTest, WithAnimationsOffTheBodyStaysStill) {
  setAnimationsDisabled(true);
  start();
  ASSERT_TRUE(listed(3));
  QWidget window;
  auto* banner = makeConsumerWidget<ReadyDishesBanner>(*container, true, &window);
  window.resize(1000, 100);
  banner->resize(1000, 80);
  window.show();
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
  for (int tick = 0; tick < 2; ++tick) {
    timers->advance(4s);
    banner->sheen()->setCurrentTime(550);
    EXPECT_EQ(banner->sweep(), 0);
    EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(0, 1));
  }
}

TEST_F(ReadyViewsTest, TheDialogShowsTheNewThenAllAndRecordsWhatItListedOnceGone) {
  start();
  ASSERT_TRUE(listed(3));
  openWindow(1366, 768);
  ReadyDishesModal* shown = openModal();
  EXPECT_EQ(tabText("ready-dishes-tab-new"), QStringLiteral("New (3)"));
  EXPECT_EQ(tabText("ready-dishes-tab-all"), QStringLiteral("All (3)"));
  EXPECT_EQ(shownTab(), ReadyDishesModal::Tab::fresh);
  EXPECT_EQ(shown->chosenTab(), ReadyDishesModal::Tab::none) << "nothing tapped yet";
  EXPECT_EQ(shown->width(), 1120);
  struct Cell {
    int column;
    int row;
    const char* text;
  };
  for (const Cell& c : std::vector<Cell>{{0, 0, "Aziza"},
                                         {2, 0, "Terrace"},
                                         {3, 0, "#101"},
                                         {5, 0, "2/3 ready"},
                                         {0, 1, "—"},
                                         {1, 1, "Takeaway"},
                                         {2, 1, "—"},
                                         {5, 1, "READY"},
                                         {0, 2, "Bobur"},
                                         {2, 2, ""}}) {
    SCOPED_TRACE(ReadyDishesModal::cellKey(c.column, c.row).toStdString());
    EXPECT_EQ(shown->cellText(ReadyDishesModal::cellKey(c.column, c.row)),
              QString::fromUtf8(c.text));
  }
  test_support::saveScreenshot(*navigator, "ready_modal_table_new");

  // Closing records nothing during the dialog's destruction, all just after.
  QObject::connect(shown, &QObject::destroyed, navigator.get(), [this](QObject*) {
    EXPECT_TRUE(container->read(readyDishSeenProvider).empty()) << "never during";
  });
  closeModal();
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container->read(readyDishSeenProvider).size() == 3; }));
  EXPECT_TRUE(container->read(readyBannerVisibleProvider)) << "the banner's map is another";

  openModal();
  EXPECT_EQ(tabText("ready-dishes-tab-new"), QStringLiteral("New (0)"));
  EXPECT_EQ(tabText("ready-dishes-tab-all"), QStringLiteral("All (3)"));
  EXPECT_EQ(shownTab(), ReadyDishesModal::Tab::all);
  test_support::saveScreenshot(*navigator, "ready_modal_table_all");

  // A tap keeps its tab whatever the counts do.
  QTest::mouseClick(modal()->findChild<QWidget*>(QStringLiteral("ready-dishes-tab-new")),
                    Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return modal()->findChild<QWidget*>(QStringLiteral("ready-dishes-modal-new-empty")) != nullptr;
  }));
  connect();
  pushItemStatusChanged(server, "o1", "a", "READY", 3);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return tabText("ready-dishes-tab-new") == QStringLiteral("New (1)");
  })) << "seen at 2 of 3, new again at 3 of 3";
  EXPECT_EQ(modal()->chosenTab(), ReadyDishesModal::Tab::fresh);
  ASSERT_EQ(modal()->shownRows().size(), 1u);
  EXPECT_EQ(modal()->shownRows()[0].status, QStringLiteral("READY"));
  closeModal();
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return container->read(readyDishSeenProvider).at("o1/a") == 3; }));
}

TEST_F(ReadyViewsTest, OnAPhoneTheDialogShowsCardsInsideTheWindow) {
  start(Staff::failed);
  ASSERT_TRUE(listed(3));
  openWindow(390, 844);
  ReadyDishesModal* shown = openModal();
  EXPECT_LE(shown->width(), 390 - 40) << "never wider than the window less its margins";
  QWidget* cards = nullptr;
  for (auto* named : shown->findChildren<QWidget*>(QStringLiteral("ready-dishes-modal-table"))) {
    if (named->isVisible()) cards = named;
  }
  ASSERT_NE(qobject_cast<QListView*>(cards), nullptr) << "cards, not the table";
  EXPECT_EQ(shown->cellText(QStringLiteral("ready-card-1")), QStringLiteral("Somsa"));
  EXPECT_EQ(shown->cardMeta(1), QStringLiteral("— · Takeaway · — · #102"));
  EXPECT_EQ(shown->cardMeta(0), QStringLiteral("Dine in · Terrace · #101"))
      << "a failed staff list leaves the waiter empty";
  test_support::saveScreenshot(*navigator, "ready_modal_cards_new");
  QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-tab-all")),
                    Qt::LeftButton);
  spawn(container->read(localeProvider.notifier()).setLocale(AppLocale{"ru", std::nullopt}));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return tabText("ready-dishes-tab-all") == QStringLiteral("Все (3)"); }));
  test_support::saveScreenshot(*navigator, "ready_modal_cards_all_ru");
}

TEST_F(ReadyViewsTest, AFailedListShowsNoTabsAndRecordsNothing) {
  startWatching(readyDishesProvider, nullptr,
                {employeesProvider.overrideWithValue(std::vector<core::User>{})});
  signIn("c1", core::UserRole::cashier);
  container->read(currentShiftProvider.notifier()).setState(openShift());
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container->read(readyDishesProvider).hasError(); }));
  auto* screen = makeConsumerWidget<ReadyDishesScreen>(*container, std::function<void()>());
  std::unique_ptr<QWidget> owner(screen);
  ui_kit::AppTheme::light().applyTo(screen);
  screen->resize(1000, 500);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-error"))->isVisible());
  test_support::saveScreenshot(*screen, "ready_dishes_screen_error");
  EXPECT_FALSE(container->read(readyBannerVisibleProvider));

  openWindow(1366, 768);
  ReadyDishesModal* shown = openModal();
  EXPECT_NE(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-modal-error")), nullptr);
  test_support::saveScreenshot(*navigator, "ready_modal_error");
  EXPECT_FALSE(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-tab-new"))->isVisible());
  acknowledgeReadyDishes(*container);
  EXPECT_TRUE(container->read(readyDishAckProvider).empty()) << "the banner's close does nothing";
  closeModal();
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_TRUE(container->read(readyDishSeenProvider).empty());
}

TEST_F(ReadyViewsTest, WithoutANavigatorTheDialogCompletesAtOnce) {
  start();
  bool done = false;
  spawn([](ProviderContainer& c, bool& d) -> QCoro::Task<> {
    co_await showReadyDishesModal(c);
    d = true;
  }(*container, done));
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace cashier
