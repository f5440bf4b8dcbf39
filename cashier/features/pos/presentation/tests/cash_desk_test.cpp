/*
 * Shows the cash desk screen in a test window for different users and checks what each may see and
 * do. A user's role and permissions are turned by Calls into the screen's inputs, with callbacks
 * that record their names in place of real actions. Small readers then turn the stat cards and
 * action tiles into strings that a test can compare whole. A table of users covers what is
 * visible, and separate tests cover the average check, the taps, live fast-food counts, safe-area
 * insets and Uzbek Cyrillic.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <string>
#include <vector>

#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/features/pos/presentation/panels/cash_desk_screen.h"
#include "cashier/features/pos/presentation/tests/home_world.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::UserRole;

const char* const kView = "finance.sessions.view";
const char* const kTotals = "finance.sessions.view_totals";
const char* const kCashMovement = "finance.cash_movement.create";

// Keeps the names of the actions run, in order. The callbacks hold a pointer to this object, so it
// must stay in place for as long as one of them can run.
struct Calls {
  std::vector<std::string> names;
  std::function<void()> note(const char* name) {
    return [this, name] { names.emplace_back(name); };
  }

  // The actions as the shell hands them to `user`.
  CashDeskInputs inputs(const core::User& user, bool fastfood) {
    // The role decides here which actions exist at all: a waiter gets "myOrders" but neither
    // closing the shift nor debts, and the other roles the reverse. Cash movement depends on the
    // permission alone.
    const bool waiter = user.role == UserRole::waiter;
    // Callbacks not named here stay unset, and the tests expect no tile or button for an action
    // without one.
    CashDeskInputs in{
        .user = user,
        .shift = dayShift(user.id),
        .isFastfood = fastfood,
        .canSeeShift = user.hasPermission(kView),
        .onOpenReservations = note("reservations"),
        .onSwitchUser = note("switchUser"),
        .onOpenReports = note("reports"),
        .onOpenSettings = note("settings"),
    };
    if (!waiter) {
      in.onCloseShift = note("closeShift");
      in.onOpenDebts = note("debts");
    }
    if (user.hasPermission(kCashMovement)) in.onCashMovement = note("cashMovement");
    if (waiter) in.onOpenMyOrders = note("myOrders");
    return in;
  }
};

// Returns "(none)" for a missing widget, so that absence differs from an empty text. A widget that
// is neither kind of label is read through its accessible name.
QString textOf(QWidget* screen, const char* key) {
  QWidget* w = screen->findChild<QWidget*>(QString::fromUtf8(key));
  if (w == nullptr) return QStringLiteral("(none)");
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* elided = qobject_cast<ui_kit::ElidedLabel*>(w)) return elided->text();
  return w->accessibleName();
}

// The stat cards' values, in order: "orders=8 cash=… …".
std::string statsOf(QWidget* screen) {
  std::string out;
  for (const char* id : {"orders", "cash", "card", "avg-check"}) {
    QWidget* card =
        screen->findChild<QWidget*>(QStringLiteral("cash-desk-stat-") + QString::fromUtf8(id));
    // A card that is not on the page is left out of the string, so a page without statistics gives
    // an empty one.
    if (card == nullptr) continue;
    QWidget* value = card->findChild<QWidget*>(QStringLiteral("cash-desk-stat-value"));
    out += (out.empty() ? "" : " ") + std::string(id) + "=" + value->accessibleName().toStdString();
  }
  return out;
}

std::string tilesOf(QWidget* screen) {
  std::string out;
  for (auto* tile : screen->findChildren<QAbstractButton*>()) {
    const QString key = tile->objectName();
    if (!key.startsWith(QStringLiteral("cash-desk-action-"))) continue;
    // The prefix "cash-desk-action-" is 17 characters long, so "cash-desk-action-debts" leaves
    // "debts". The tiles come in the order findChildren gives them, and the expected strings
    // depend on that order.
    out += (out.empty() ? "" : " ") + key.mid(17).toStdString();
  }
  return out;
}

// One user and all that the page must show for them. "(none)" in a text field means that the
// widget must be absent, and a null screenshot means that no picture is saved.
struct DeskCase {
  const char* name;
  core::User user;
  bool shiftCard;
  QString caption;
  QString shiftNumber;
  QString roleLine;
  std::string stats;
  std::string tiles;
  bool closeButton;
  const char* screenshot;
};

class CashDesk : public ::testing::TestWithParam<DeskCase> {};

// The statistics are expected exactly when the shift card is, so one flag covers both.
TEST_P(CashDesk, ShowsWhatTheUserMaySee) {
  const DeskCase& c = GetParam();
  HomeWorld world;
  Calls calls;
  auto* screen = makeConsumerWidget<CashDeskScreen>(*world.container, calls.inputs(c.user, false));
  world.show(screen, {390, 844});
  EXPECT_EQ(textOf(screen, "cash-desk-title"), QStringLiteral("Cash desk"));
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cash-desk-shift-card")) != nullptr,
            c.shiftCard);
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cash-desk-statistics")) != nullptr,
            c.shiftCard);
  EXPECT_EQ(textOf(screen, "cash-desk-total-caption"), c.caption);
  EXPECT_EQ(textOf(screen, "cash-desk-shift-number"), c.shiftNumber);
  // The start time belongs to the shift card, so it is checked only for users who have one.
  if (c.shiftCard) {
    EXPECT_EQ(textOf(screen, "cash-desk-started-at"), QStringLiteral("since 09:05"));
  }
  EXPECT_EQ(textOf(screen, "cash-desk-role-line"), c.roleLine);
  EXPECT_EQ(statsOf(screen), c.stats);
  EXPECT_EQ(tilesOf(screen), c.tiles);
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cash-desk-close-shift")) != nullptr,
            c.closeButton);
  if (c.screenshot != nullptr) test_support::saveScreenshot(world.window, c.screenshot);
}

// The tiles of a cashier without the cash movement right, shared by the first two cases; with the
// right, "cash-movement" comes between reports and debts.
const std::string kCashierTiles = "reports debts reservations settings logout";

// The cases add rights step by step. Without the shift right the card and figures go, but the
// button to close the shift stays. Without the totals right the revenue caption goes and the
// average reads "-", while orders, cash and card still show. With it, 700 000 + 500 000 over 8
// orders gives 150 000. A waiter sees "My sales" and no shift number or close button. The amounts
// group digits with a no-break space, so a plain space would not match.
INSTANTIATE_TEST_SUITE_P(
    Desk, CashDesk,
    ::testing::Values(
        DeskCase{"WithoutTheShiftRight", staff("c1", UserRole::cashier), false,
                 QStringLiteral("(none)"), QStringLiteral("(none)"), QStringLiteral("(none)"), "",
                 kCashierTiles, true, "cash_desk_without_shift"},
        DeskCase{"ShiftWithoutTotals", staff("c1", UserRole::cashier, {kView}), true,
                 QStringLiteral("(none)"), QStringLiteral("Shift 12"),
                 QStringLiteral("Cashier: Aziza Karimova"),
                 "orders=8 cash=700\u00A0000 UZS card=500\u00A0000 UZS avg-check=-", kCashierTiles,
                 true, "cash_desk_without_totals"},
        DeskCase{"ShiftWithTotalsAndCashMovement",
                 staff("c1", UserRole::cashier, {kView, kTotals, kCashMovement}), true,
                 QStringLiteral("Revenue"), QStringLiteral("Shift 12"),
                 QStringLiteral("Cashier: Aziza Karimova"),
                 "orders=8 cash=700\u00A0000 UZS card=500\u00A0000 UZS avg-check=150\u00A0000 UZS",
                 "reports cash-movement debts reservations settings logout", true,
                 "cash_desk_with_totals"},
        DeskCase{"Waiter", staff("w1", UserRole::waiter, {kView, kTotals}), true,
                 QStringLiteral("My sales"), QStringLiteral("(none)"),
                 QStringLiteral("Waiter: Aziza Karimova"),
                 "orders=8 cash=700\u00A0000 UZS card=500\u00A0000 UZS avg-check=150\u00A0000 UZS",
                 "my-orders reports reservations settings logout", false, "cash_desk_waiter"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user here has the totals right but not the right to view shifts, so the calculation itself
// depends on the former alone.
TEST(CashDeskScreen, AverageCheckNeedsOrdersAndTheTotalsRight) {
  core::Shift shift = dayShift("c1");
  const core::User mayTotal = staff("c1", UserRole::cashier, {kTotals});
  EXPECT_EQ(CashDeskScreen::avgCheck(mayTotal, shift), 150000.0);
  EXPECT_EQ(CashDeskScreen::avgCheck(staff("c1", UserRole::cashier), shift), std::nullopt);
  // With no orders the result must be empty, since there is nothing to divide by.
  shift.totalOrders = 0;
  EXPECT_EQ(CashDeskScreen::avgCheck(mayTotal, shift), std::nullopt) << "no orders";
}

TEST(CashDeskScreen, TilesRunTheirActionsAndCashMovementIsLightGreen) {
  HomeWorld world;
  Calls calls;
  auto* screen = makeConsumerWidget<CashDeskScreen>(
      *world.container, calls.inputs(staff("c1", UserRole::cashier, {kCashMovement}), false));
  world.show(screen, {390, 844});
  // The order of this list matters: the recorded names are compared with it in sequence. The
  // "logout" tile runs the action recorded as "switchUser".
  for (const char* id :
       {"reports", "cash-movement", "debts", "reservations", "settings", "logout"}) {
    auto* tile = screen->findChild<QAbstractButton*>(QStringLiteral("cash-desk-action-") +
                                                     QString::fromUtf8(id));
    ASSERT_NE(tile, nullptr) << id;
    QTest::mouseClick(tile, Qt::LeftButton);
  }
  auto* close = screen->findChild<QAbstractButton*>(QStringLiteral("cash-desk-close-shift"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  // Comparing the whole list also catches an action that ran twice or a tap that set off a second
  // one.
  EXPECT_EQ(calls.names,
            (std::vector<std::string>{"reports", "cashMovement", "debts", "reservations",
                                      "settings", "switchUser", "closeShift"}));
  auto* tile = screen->findChild<QWidget*>(QStringLiteral("cash-desk-action-cash-movement"));
  const QImage image = tile->grab().toImage();
  // Samples the middle of the tile's top edge, 4 pixels down, to read its background colour as
  // opaque ARGB.
  EXPECT_EQ(image.pixel(tile->width() / 2, 4), 0xFFE6F4EAu);
  // Two columns of (width − 32 − 10) / 2.
  EXPECT_EQ(tile->width(), (390 - 32 - 10) / 2);
}

// In fast-food mode the order count comes from the active orders and not from the shift: it starts
// at 0 although the same shift shows 8 in the cases above.
TEST(CashDeskScreen, FastfoodOrdersFollowTheQueueBoardsAndOnlyThatCardRebuilds) {
  HomeWorld world;
  Calls calls;
  const core::User cashier = staff("c1", UserRole::cashier, {kView, kTotals});
  auto* screen = makeConsumerWidget<CashDeskScreen>(*world.container, calls.inputs(cashier, true));
  world.show(screen, {390, 844});
  auto* live = screen->findChild<QWidget*>(QStringLiteral("cash-desk-stat-live"));
  ASSERT_NE(live, nullptr);
  // Cuts the stats at the first space, which leaves the orders card alone, such as "orders=4".
  const auto orders = [&] { return statsOf(screen).substr(0, statsOf(screen).find(' ')); };
  EXPECT_EQ(orders(), "orders=0") << "nothing on the boards yet";
  // Taken before any orders are served, so that the later check counts just the redraws they
  // cause.
  const int renders = live->property("renders").toInt();

  // Five orders are served and four count: confirmed, preparing and ready ones do, of whatever
  // type, while the one waiting for payment does not.
  world.serveOrders({activeOrder("o1", OrderType::takeaway, OrderStatus::confirmed),
                     activeOrder("o2", OrderType::dineIn, OrderStatus::preparing),
                     activeOrder("o3", OrderType::delivery, OrderStatus::ready),
                     activeOrder("o4", OrderType::kiosk, OrderStatus::confirmed),
                     activeOrder("o5", OrderType::takeaway, OrderStatus::paymentWaiting)});
  ASSERT_TRUE(test_support::waitUntil([&] { return orders() == "orders=4"; })) << orders();
  test_support::saveScreenshot(world.window, "cash_desk_fastfood");
  // o1 is now completed and o5 is gone from the list, which leaves o2, o3 and o4.
  world.serveOrders({activeOrder("o1", OrderType::takeaway, OrderStatus::completed),
                     activeOrder("o2", OrderType::dineIn, OrderStatus::preparing),
                     activeOrder("o3", OrderType::delivery, OrderStatus::ready),
                     activeOrder("o4", OrderType::kiosk, OrderStatus::confirmed)});
  ASSERT_TRUE(test_support::waitUntil([&] { return orders() == "orders=3"; })) << orders();
  // One redraw for each list served: a higher number would mean needless work, a lower one a
  // missed update.
  EXPECT_EQ(live->property("renders").toInt(), renders + 2);
  EXPECT_EQ(screen->builds(), 1) << "the rest of the page stays";
}

// The insets are set after the page is shown, so the page must follow a change and not just read
// them once when built.
TEST(CashDeskScreen, StandsInsideTheSafeAreaButForItsBottom) {
  HomeWorld world;
  Calls calls;
  SafeAreaScope* scope = SafeAreaScope::install(&world.window);
  auto* screen = makeConsumerWidget<CashDeskScreen>(
      *world.container, calls.inputs(staff("c1", UserRole::cashier, {kView}), false));
  world.show(screen, {390, 844});
  scope->setInsets(QMargins(16, 24, 16, 30));
  auto* title = screen->findChild<QWidget*>(QStringLiteral("cash-desk-title"));
  // The inset and the page's own margin add up: 16 + 16 across and 24 + 12 down put the title at
  // (32, 36).
  EXPECT_EQ(title->mapTo(&world.window, QPoint()), QPoint(16 + 16, 24 + 12));
  auto* scroll = screen->findChild<QWidget*>(QStringLiteral("cash-desk-scroll"));
  // The scroll area reaches the window's lower edge at 844 in spite of the bottom inset of 30, so
  // the content runs on under it.
  EXPECT_EQ(scroll->mapTo(&world.window, QPoint(0, scroll->height())).y(), 844);
}

// The time and the role take the word order and script of the language, while the user's name
// stays as stored.
TEST(CashDeskScreen, SpeaksUzbekCyrillic) {
  HomeWorld world(HomeSources(), AppLocale{"uz", "Cyrl"});
  Calls calls;
  auto* screen = makeConsumerWidget<CashDeskScreen>(
      *world.container, calls.inputs(staff("c1", UserRole::cashier, {kView, kTotals}), false));
  world.show(screen, {390, 844});
  EXPECT_EQ(textOf(screen, "cash-desk-started-at"), QStringLiteral("09:05 дан бери"));
  EXPECT_EQ(textOf(screen, "cash-desk-role-line"), QStringLiteral("Кассир: Aziza Karimova"));
  test_support::saveScreenshot(world.window, "cash_desk_uz_cyrl");
}

}  // namespace
}  // namespace cashier
