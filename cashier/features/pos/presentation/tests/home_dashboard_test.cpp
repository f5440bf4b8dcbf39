/*
 * Builds the home dashboard for different staff, window sizes and data states, then checks its
 * rows, counts, layout, painting and taps. A test sets up a HomeWorld, takes its callbacks from a
 * Recorder, makes a HomeScreen from both and shows it, after which it reads the dashboard through
 * dashboardOf, rowsOf and rowOf. Taps come back as strings in the Recorder, so a wrong or doubled
 * call shows up as a different list. Where the signed-in user matters, signIn comes before the
 * screen is made, and orders are served after it is shown.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <string>
#include <unordered_set>
#include <vector>

#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/features/pos/presentation/panels/dashboard_section.h"
#include "cashier/features/pos/presentation/panels/home_dashboard.h"
#include "cashier/features/pos/presentation/tests/home_world.h"
#include "core/enums/wire_enum.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::UserRole;

// These colours are compared with rendered pixels and with text colours, so they must match the
// widgets' own exactly, alpha included.
constexpr QRgb kGreen = 0xFF38A169;
constexpr QRgb kBlue = 0xFF3182CE;
constexpr QRgb kGrey = 0xFF94A3B8;
constexpr QRgb kBorder = 0xFFD8DEE6;

// Every action the shell may give, each noting its name when called.
struct Recorder {
  // Grows in call order and is not cleared here, so a test that taps more than once clears it
  // between taps.
  std::vector<std::string> calls;

  // The returned callback keeps this Recorder's address and the bare pointer `name`. The Recorder
  // must therefore stay in place while taps can arrive, and `name` should be a string literal.
  std::function<void()> note(const char* name) {
    return [this, name] { calls.emplace_back(name); };
  }

  // `full` asks for the optional actions too, but a waiter gets none of them even when it is true.
  HomeInputs inputs(const core::User& user, bool fastfood, bool full) {
    HomeInputs in{
        .user = user,
        .shift = dayShift(user.id),
        .onOrderType =
            [this](OrderType type) {
              // Carries the order type in the string, so two rows that share this callback can
              // still be told apart: a quick check notes "orderType:takeaway", the floor plan
              // "orderType:dineIn".
              calls.push_back("orderType:" + std::string(core::enumName(type)));
            },
        .onOpenReservations = note("reservations"),
        .onOpenReadyDishes = note("readyDishes"),
        .onOpenSettings = note("settings"),
        .onSwitchUser = note("switchUser"),
        .onOpenQueue = note("queue"),
        .onOpenActiveOrders = note("activeOrders"),
        .onOpenClosedOrders = note("closedOrders"),
        .onOpenTakeawayOrders = note("takeawayOrders"),
        .onOpenDeliveryOrders = note("deliveryOrders"),
        .isFastfood = fastfood,
    };
    // What the shell gives only to some: none for a waiter.
    if (full && user.role != UserRole::waiter) {
      // An action left unset takes its row off the dashboard: with `full` false the cashier loses
      // closeShift, reports, debts and homeCashMovement.
      in.onCloseShift = note("closeShift");
      in.onOpenReports = note("reports");
      in.onOpenDebts = note("debts");
      in.onCashMovement = note("cashMovement");
    }
    return in;
  }
};

// The cast is not checked at run time, so `screen` must really be a HomeScreen.
HomeDashboard* dashboardOf(QWidget* screen) {
  return static_cast<HomeScreen*>(screen)->dashboard();
}

// "cash: openOrders quickCheck … | guests: …", the cards and their rows as shown.
std::string rowsOf(HomeDashboard* dashboard) {
  std::string out;
  for (const auto& card : dashboard->cards()) {
    if (!out.empty()) out += " | ";
    // Cuts the ten characters of "home-card-", so "home-card-shift" becomes "shift:".
    out += card->objectName().mid(10).toStdString() + ":";
    for (const auto& row : card->rows()) {
      QString key = row->objectName();
      // The prefix is cut only where present, because the cash movement row is named plain
      // "homeCashMovement" and must come through whole.
      if (key.startsWith(QStringLiteral("home-row-"))) key = key.mid(9);
      out += " " + key.toStdString();
    }
  }
  return out;
}

// Takes the full object name, prefix included, and gives null when the screen has no such row.
// Tests use that null to tell a missing row from one with the wrong text.
DashboardRow* rowOf(QWidget* screen, const char* key) {
  return screen->findChild<DashboardRow*>(QString::fromUtf8(key));
}

// The border is a value type used as a hash key, so equality and hash have to agree. The second
// half checks its geometry on a 100 by 50 row, where the top has neither line nor rounding.
TEST(DashboardRowBorder, EqualsByWidthAndRadiusHashesAllThreeAndScales) {
  struct Case {
    const char* name;
    DashboardRowBorder a;
    DashboardRowBorder b;
    bool equal;
  } cases[] = {
      {"same values", {1, 10}, {1, 10}, true},
      {"other width", {1, 10}, {2, 10}, false},
      {"other radius", {1, 10}, {1, 0}, false},
      {"scaled by 2", DashboardRowBorder(1, 10).scaled(2), {2, 20}, true},
      {"scaled by 0", DashboardRowBorder(1, 10).scaled(0), {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Only equal pairs are held to equal hashes; unequal ones may collide, so nothing is expected
    // of them.
    if (c.equal) {
      EXPECT_EQ(std::hash<DashboardRowBorder>{}(c.a), c.b.hash());
    }
    EXPECT_EQ(c.a.color().rgba(), kBorder);
  }
  // The repeated {1, 10} collapses into one entry, while {1, 0} stays apart by its radius alone,
  // which leaves two.
  const std::unordered_set<DashboardRowBorder> set{{1, 10}, {1, 10}, {1, 0}};
  EXPECT_EQ(set.size(), 2u);
  const DashboardRowBorder border(2, 10);
  EXPECT_EQ(border.insets(), QMarginsF(2, 0, 2, 2)) << "nothing at the top";
  const QRectF row(0, 0, 100, 50);
  // A width of 2 takes 2 from the left, right and bottom but nothing from the top: 100 - 2 - 2 =
  // 96 wide and 50 - 2 = 48 high.
  EXPECT_EQ(border.innerPath(row).boundingRect(), QRectF(2, 0, 96, 48));
  // With radius 10 the corner's arc is centred on (10, 40). The point (0.5, 49.5) lies about 13.4
  // from it, so it falls outside the curve.
  EXPECT_FALSE(border.outerPath(row).contains(QPointF(0.5, 49.5))) << "a rounded bottom corner";
  EXPECT_TRUE(border.outerPath(row).contains(QPointF(0.5, 0.5))) << "a square top corner";
  // The stroke runs along the middle of the 2 wide line, hence x = 1 on the left and 100 - 1 = 99
  // on the right. It starts and ends at y = 0 and is left open there, which is what keeps the top
  // free of a line.
  const QPainterPath stroke = border.strokePath(row);
  EXPECT_EQ(stroke.elementAt(0).x, 1.0);
  EXPECT_EQ(stroke.elementAt(0).y, 0.0);
  EXPECT_EQ(stroke.currentPosition(), QPointF(99, 0)) << "ends at the top of the right side";
}

// One user and service mode with the rows expected for them, written in the format of rowsOf.
// `full` is handed on to Recorder::inputs.
struct RowsCase {
  const char* name;
  core::User user;
  bool fastfood;
  bool full;
  std::string rows;
};

class DashboardRows : public ::testing::TestWithParam<RowsCase> {};

// Compares the whole string, so a row that is missing, extra, out of order or on the wrong card
// fails the case.
TEST_P(DashboardRows, FollowTheRoleThePermissionsAndTheServiceMode) {
  const RowsCase& c = GetParam();
  HomeWorld world;
  Recorder recorder;
  auto* screen =
      makeConsumerWidget<HomeScreen>(*world.container, recorder.inputs(c.user, c.fastfood, c.full));
  world.show(screen, {1280, 800});
  EXPECT_EQ(rowsOf(dashboardOf(screen)), c.rows);
}

// The shift card when closing and reports are both given; without them only settings and logout
// remain.
const std::string kShiftRows = "shift: closeShift reports settings logout";

// Fast food drops the guests card and adds dineIn to the end of the cash card. The takeaway right
// gives a waiter both quickCheck and takeaway, the delivery right only delivery. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Home, DashboardRows,
    ::testing::Values(
        RowsCase{"CashierWithEveryAction", staff("c1", UserRole::cashier), false, true,
                 "cash: openOrders quickCheck takeaway delivery closedOrders debts "
                 "homeCashMovement | guests: floorPlan reservations | kitchen: readyToServe | " +
                     kShiftRows},
        RowsCase{"CashierInFastfoodWithoutTheOptionalActions", staff("c1", UserRole::cashier), true,
                 false,
                 "cash: openOrders quickCheck takeaway delivery closedOrders dineIn | kitchen: "
                 "readyToServe | shift: settings logout"},
        RowsCase{"WaiterWithoutRights", staff("w1", UserRole::waiter), false, true,
                 "cash: openOrders closedOrders | guests: floorPlan reservations | kitchen: "
                 "readyToServe | shift: settings logout"},
        RowsCase{"WaiterWhoMayTakeAway",
                 staff("w1", UserRole::waiter, {"orders.orders.create_takeaway"}), false, true,
                 "cash: openOrders quickCheck takeaway closedOrders | guests: floorPlan "
                 "reservations | kitchen: readyToServe | shift: settings logout"},
        RowsCase{"WaiterInFastfoodWhoMayDeliver",
                 staff("w1", UserRole::waiter, {"orders.orders.create_delivery"}), true, true,
                 "cash: openOrders delivery closedOrders dineIn | kitchen: readyToServe | shift: "
                 "settings logout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeDashboard, EveryRowAndTheButtonCallTheirOwnAction) {
  HomeWorld world;
  Recorder recorder;
  auto* screen = makeConsumerWidget<HomeScreen>(
      *world.container, recorder.inputs(staff("c1", UserRole::cashier), false, true));
  world.show(screen, {1280, 800});
  // Pairs an object name with the one string its tap must note. The quickCheck row starts a
  // takeaway order, while the takeaway row opens the list of such orders, so the two must not be
  // swapped.
  const std::vector<std::pair<const char*, const char*>> taps{
      {"home-row-openOrders", "activeOrders"},
      {"home-row-quickCheck", "orderType:takeaway"},
      {"home-row-takeaway", "takeawayOrders"},
      {"home-row-delivery", "deliveryOrders"},
      {"home-row-closedOrders", "closedOrders"},
      {"home-row-debts", "debts"},
      {"homeCashMovement", "cashMovement"},
      {"home-row-floorPlan", "orderType:dineIn"},
      {"home-row-reservations", "reservations"},
      {"home-row-readyToServe", "readyDishes"},
      {"home-row-closeShift", "closeShift"},
      {"home-row-reports", "reports"},
      {"home-row-settings", "settings"},
      {"home-row-logout", "switchUser"},
      {"ordersFab", "queue"},
  };
  for (const auto& [key, call] : taps) {
    SCOPED_TRACE(key);
    // Looked up as a plain QWidget because the table also holds the orders button, which is found
    // by its own name among the rows.
    auto* target = screen->findChild<QWidget*>(QString::fromUtf8(key));
    ASSERT_NE(target, nullptr);
    // Cleared before each tap, so the comparison below also fails on a second call or on another
    // row's callback.
    recorder.calls.clear();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{call});
  }

  // The dineIn row exists only in fast food, so it needs a second world with its own screen.
  HomeWorld fastfood;
  auto* quick = makeConsumerWidget<HomeScreen>(
      *fastfood.container, recorder.inputs(staff("c1", UserRole::cashier), true, false));
  fastfood.show(quick, {1280, 800});
  // The same Recorder is used again and still holds "queue" from the last tap above.
  recorder.calls.clear();
  QTest::mouseClick(rowOf(quick, "home-row-dineIn"), Qt::LeftButton);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"orderType:dineIn"});
}

TEST(HomeDashboard, CountsShowAGreyDashUntilTheirSourcesLoadAndTheRowsStayTappable) {
  // Three kinds of absence meet here: the order stream has sent nothing, the tables are an empty
  // optional and the reservations request fails. The counts must show the same dash for all three.
  HomeWorld world({.tables = false, .reservations = false});
  Recorder recorder;
  const core::User cashier = staff("c1", UserRole::cashier);
  world.signIn(cashier);
  auto* screen =
      makeConsumerWidget<HomeScreen>(*world.container, recorder.inputs(cashier, false, true));
  world.show(screen, {1280, 800});
  // Gives the text and colour as one string, such as "3 ff38a169". It captures `screen` by
  // reference, so pointing that variable at another screen redirects the lookup.
  const auto right = [&](const char* key) {
    DashboardRow* row = rowOf(screen, key);
    if (row == nullptr) return std::string("(none)");
    return row->rightText().toStdString() + " " +
           QString::number(row->rightColor().rgba(), 16).toStdString();
  };
  const std::string dash = "\u2014 " + QString::number(kGrey, 16).toStdString();
  for (const char* key : {"home-row-openOrders", "home-row-takeaway", "home-row-delivery",
                          "home-row-floorPlan", "home-row-reservations", "home-row-readyToServe"}) {
    EXPECT_EQ(right(key), dash) << key;
  }
  // This row shows a fixed hint instead of a count, so it has its text even while nothing is
  // loaded.
  EXPECT_EQ(right("home-row-quickCheck"), "no table " + QString::number(kGrey, 16).toStdString());
  auto* fab = dashboardOf(screen)->fab();
  EXPECT_EQ(fab->countText(), QStringLiteral("\u2014"));
  test_support::saveScreenshot(world.window, "home_dashboard_loading");
  QTest::mouseClick(rowOf(screen, "home-row-openOrders"), Qt::LeftButton);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"activeOrders"});

  // A second world with its sources present; the first stays alive but is not read again.
  HomeWorld loaded;
  loaded.signIn(cashier);
  auto* shown =
      makeConsumerWidget<HomeScreen>(*loaded.container, recorder.inputs(cashier, false, true));
  loaded.show(shown, {1280, 800});
  // One order of each type and one of them ready: 3 open, 1 takeaway, 1 delivery and 1 ready to
  // serve.
  loaded.serveOrders({activeOrder("o1", OrderType::dineIn, OrderStatus::confirmed),
                      activeOrder("o2", OrderType::takeaway, OrderStatus::preparing),
                      activeOrder("o3", OrderType::delivery, OrderStatus::ready)});
  // The button's count is the sign that the orders have reached the dashboard; the rows below are
  // then read without a further wait.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return dashboardOf(shown)->fab()->countText() == QStringLiteral("3"); }));
  // From here `right` reads the loaded screen.
  screen = shown;
  const auto hex = [](QRgb c) { return QString::number(c, 16).toStdString(); };
  EXPECT_EQ(right("home-row-openOrders"), "3 " + hex(kGreen));
  EXPECT_EQ(right("home-row-takeaway"), "1 " + hex(kGreen));
  EXPECT_EQ(right("home-row-delivery"), "1 " + hex(kBlue));
  // HomeWorld has three tables, of which t1 and t3 are free.
  EXPECT_EQ(right("home-row-floorPlan"), "2 free " + hex(kGreen));
  EXPECT_EQ(right("home-row-reservations"), "2 " + hex(kGrey)) << "grey even when known";
  EXPECT_EQ(right("home-row-readyToServe"), "1 " + hex(kGreen));
  auto* since = shown->findChild<QLabel*>(QStringLiteral("home-shift-since"));
  ASSERT_NE(since, nullptr);
  // The shift starts at 09:05 UTC, so a conversion to local time would change this text on a
  // machine in another zone.
  EXPECT_EQ(since->text(), QStringLiteral("since 09:05")) << "as held, not moved to local time";
  test_support::saveScreenshot(loaded.window, "home_dashboard_cashier");
}

TEST(HomeDashboard, ColumnsFollowTheWidthWithTheHallGutter) {
  struct Case {
    const char* name;
    QSize window;
    bool fastfood;
    // The expected count is limited by the cards as well as the width: at 1920 there is room for
    // five columns, but the cashier has four cards, and three in fast food, where the guests card
    // is gone.
    int columns;
  } cases[] = {
      {"too narrow for one card", {250, 800}, false, 1},
      {"phone", {390, 844}, false, 1},
      {"tablet", {800, 1280}, false, 2},
      {"desktop", {1280, 800}, false, 4},
      {"room for five, four cards", {1920, 1080}, false, 4},
      {"room for five, three cards in fast food", {1920, 1080}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeWorld world;
    Recorder recorder;
    auto* screen = makeConsumerWidget<HomeScreen>(
        *world.container, recorder.inputs(staff("c1", UserRole::cashier), c.fastfood, true));
    world.show(screen, c.window);
    HomeDashboard* dashboard = dashboardOf(screen);
    EXPECT_EQ(dashboard->columns(), c.columns);
    // The gutter is 1.2 % of the window width, kept within 12 to 20: 390 gives 4.68 and so 12,
    // 1280 gives 15.36 and so 15, 1920 gives 23.04 and so 20.
    const int gutter = qRound(std::clamp(0.012 * c.window.width(), 12.0, 20.0));
    const QPoint first = dashboard->cards().front()->mapTo(&world.window, QPoint());
    EXPECT_EQ(first, QPoint(gutter, gutter));
    if (c.columns == 1) {
      EXPECT_EQ(dashboard->cards().front()->width(), dashboard->scrollArea()->viewport()->width())
          << "as wide as the padded page";
    }
    // QRect::right() is the last pixel inside, one less than x plus width, hence the extra 1. With
    // a single column the second card sits below the first and the value means nothing, so it is
    // checked only for more columns.
    const int gap = dashboard->cards()[1]->x() - dashboard->cards()[0]->geometry().right() - 1;
    if (c.columns > 1) {
      EXPECT_NEAR(gap, gutter, 1);
    }
    if (c.window == QSize(1920, 1080)) {
      test_support::saveScreenshot(world.window, c.fastfood ? "home_dashboard_fastfood_1920"
                                                            : "home_dashboard_cashier_1920");
    }
  }
}

TEST(HomeDashboard, LastRowsRoundTheirBottomAndNoRowDrawsATopLine) {
  HomeWorld world;
  Recorder recorder;
  auto* screen = makeConsumerWidget<HomeScreen>(
      *world.container, recorder.inputs(staff("c1", UserRole::cashier), false, true));
  world.show(screen, {1280, 800});
  // Pixels are looked up by widget coordinates, which match the image only at a device pixel ratio
  // of 1.
  const QImage image = world.window.grab().toImage();
  const auto at = [&](QWidget* w, QPoint p) { return image.pixel(w->mapTo(&world.window, p)); };
  for (const auto& card : dashboardOf(screen)->cards()) {
    SCOPED_TRACE(card->objectName().toStdString());
    EXPECT_EQ(at(card, QPoint(4, card->headerHeight() / 2)), card->headerColor().rgba());
    DashboardRow* last = card->rows().back();
    DashboardRow* first = card->rows().front();
    EXPECT_TRUE(last->slot().isLast);
    // Rows of the shift card are lower than those of the other cards.
    EXPECT_EQ(last->slot().rowHeight,
              card->objectName() == QStringLiteral("home-card-shift") ? 84 : 96);
    const int bottom = last->height() - 1;
    EXPECT_EQ(at(last, QPoint(0, last->height() / 2)), kBorder) << "the left side";
    EXPECT_EQ(at(last, QPoint(last->width() / 2, bottom)), kBorder) << "the bottom";
    // The pixel at (2, 2) lies in the 15 pixel gutter and so gives the page's background. The same
    // colour in the row's bottom corner shows that the rounding leaves it unpainted.
    EXPECT_EQ(at(last, QPoint(0, bottom)), image.pixel(2, 2)) << "a rounded corner";
    EXPECT_EQ(at(first, QPoint(first->width() / 2, 0)), 0xFFFFFFFFu) << "no top line";
    // In a card with one row, such as the kitchen's, the first row is also the last and has
    // rounded corners, so it is left out.
    if (card->rows().size() > 1) {
      EXPECT_FALSE(first->slot().isLast);
      EXPECT_NE(at(first, QPoint(0, first->height() - 1)), image.pixel(2, 2)) << "a square corner";
    }
  }
  DashboardRow outside({.key = QStringLiteral("loose"), .label = QStringLiteral("x")});
  // A row outside a card keeps the default slot. The parentheses stop the macro from splitting its
  // argument at the comma inside the braces.
  EXPECT_EQ(outside.slot(), (DashboardRowSlot{96, false}));
  outside.setSlot({96, false});
  EXPECT_EQ(outside.slotChanges(), 0) << "the same slot tells nobody";
  outside.setSlot({84, true});
  EXPECT_EQ(outside.slotChanges(), 1);
}

TEST(HomeDashboard, KeepsItsContentInsideTheSafeArea) {
  HomeWorld world;
  Recorder recorder;
  auto* screen = makeConsumerWidget<HomeScreen>(
      *world.container, recorder.inputs(staff("c1", UserRole::waiter, {}, ""), false, true));
  // Installed before the screen is shown, with no insets set yet, so the first check gives the
  // plain gutter of 15.
  SafeAreaScope* scope = SafeAreaScope::install(&world.window);
  world.show(screen, {1280, 800});
  HomeDashboard* dashboard = dashboardOf(screen);
  const auto firstCard = [&] { return dashboard->cards().front()->mapTo(&world.window, QPoint()); };
  EXPECT_EQ(firstCard(), QPoint(15, 15));
  // No wait follows, so the new insets must already show in the positions read next. The gutter is
  // 15 for the full 1280 as well as for the 1248 left between the insets, since 14.98 rounds up.
  scope->setInsets(QMargins(16, 24, 16, 0));
  EXPECT_EQ(firstCard(), QPoint(16 + 15, 24 + 15));
  // The button keeps 40 from the safe area: 1280 - 16 - 40 is its outer edge, and the last 1 is
  // there because right() names the last pixel inside. The bottom inset is 0, so only the 40
  // counts below.
  EXPECT_EQ(dashboard->fab()->geometry().right(), 1280 - 16 - 40 - 1);
  EXPECT_EQ(dashboard->fab()->geometry().bottom(), 800 - 40 - 1);
  auto* name = screen->findChild<QWidget*>(QStringLiteral("home-shift-user"));
  ASSERT_NE(name, nullptr) << "an empty name is an empty line";
  test_support::saveScreenshot(world.window, "home_dashboard_waiter");
}

TEST(HomeDashboard, SpeaksUzbekCyrillic) {
  // The default sources are kept, so the two free tables and the 09:05 start are those of the
  // English test and only the wording differs.
  HomeWorld world(HomeSources(), AppLocale{"uz", "Cyrl"});
  Recorder recorder;
  auto* screen = makeConsumerWidget<HomeScreen>(
      *world.container, recorder.inputs(staff("c1", UserRole::cashier), false, true));
  world.show(screen, {1920, 1080});
  EXPECT_EQ(rowOf(screen, "home-row-floorPlan")->rightText(), QStringLiteral("2 бўш"));
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("home-shift-since"))->text(),
            QStringLiteral("09:05 дан бери"));
  test_support::saveScreenshot(world.window, "home_dashboard_uz_cyrl");
}

}  // namespace
}  // namespace cashier
