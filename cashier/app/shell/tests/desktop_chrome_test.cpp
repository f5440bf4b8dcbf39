// The frames around a working screen: the desktop header and the phone's
// tab bar, at the window sizes of real tills.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

using Screen = CashierScreen;
using Inputs = DesktopChrome::Inputs;

const std::vector<Screen> kAllScreens{
    Screen::login,           Screen::orderType, Screen::floorPlan,      Screen::reservations,
    Screen::terminal,        Screen::settings,  Screen::reports,        Screen::orders,
    Screen::ordersByWaiters, Screen::myTables,  Screen::myOrders,       Screen::cashDesk,
    Screen::queueTabs,       Screen::debts,     Screen::takeawayOrders, Screen::deliveryOrders,
    Screen::readyDishes,
};

const AppLocalizationsEn kEn;

TEST(HeaderSpec, EachScreenHasItsFixedSpec) {
  using C = HeaderContent;
  // content, back, lock opens table settings, tabs, home, bills, tools, shell draws
  const auto header = [](C content, bool back, bool lock, bool tabs, bool home, bool bills,
                         bool tools, bool draws) {
    return HeaderSpec{content, back, lock, tabs, home, bills, tools, draws};
  };
  const auto list = [&](C content, bool tabs) {
    return header(content, true, false, tabs, true, false, false, true);
  };
  const std::vector<std::pair<Screen, std::optional<HeaderSpec>>> cases{
      {Screen::orderType, header(C::home, false, false, false, false, false, false, true)},
      {Screen::floorPlan, header(C::hall, true, true, true, true, false, false, true)},
      {Screen::terminal, header(C::terminal, true, false, false, true, true, true, false)},
      {Screen::reports, list(C::reports, false)},
      {Screen::orders, list(C::orders, true)},
      {Screen::ordersByWaiters, list(C::orders, true)},
      {Screen::myTables, list(C::myTables, true)},
      {Screen::myOrders, list(C::myOrders, true)},
      {Screen::takeawayOrders, list(C::takeawayOrders, false)},
      {Screen::deliveryOrders, list(C::deliveryOrders, false)},
      {Screen::readyDishes, list(C::readyDishes, false)},
      {Screen::login, std::nullopt},
      {Screen::cashDesk, std::nullopt},
      {Screen::queueTabs, std::nullopt},
      {Screen::reservations, std::nullopt},
      {Screen::settings, std::nullopt},
      {Screen::debts, std::nullopt},
  };
  ASSERT_EQ(cases.size(), kAllScreens.size());
  for (const auto& [screen, expected] : cases) {
    SCOPED_TRACE(cashierScreenName(screen).toStdString());
    EXPECT_EQ(headerSpecFor(screen), expected);
  }
}

TEST(HeaderSpec, EqualityAndHashCoverEveryField) {
  const HeaderSpec base{};
  using Flip = void (*)(HeaderSpec&);
  const std::vector<std::pair<const char*, Flip>> fields{
      {"content", [](HeaderSpec& s) { s.content = HeaderContent::reports; }},
      {"showBack", [](HeaderSpec& s) { s.showBack = true; }},
      {"lockOpensTableSettings", [](HeaderSpec& s) { s.lockOpensTableSettings = true; }},
      {"showTabs", [](HeaderSpec& s) { s.showTabs = true; }},
      {"showHome", [](HeaderSpec& s) { s.showHome = true; }},
      {"showBills", [](HeaderSpec& s) { s.showBills = true; }},
      {"showTools", [](HeaderSpec& s) { s.showTools = true; }},
      {"shellDraws", [](HeaderSpec& s) { s.shellDraws = false; }},
  };
  QSet<HeaderSpec> seen{base};
  for (const auto& [name, flip] : fields) {
    SCOPED_TRACE(name);
    HeaderSpec changed = base;
    flip(changed);
    EXPECT_NE(changed, base);
    EXPECT_NE(qHash(changed), qHash(base));
    seen.insert(changed);
  }
  EXPECT_EQ(seen.size(), static_cast<qsizetype>(fields.size() + 1));
  EXPECT_EQ(qHash(*headerSpecFor(Screen::orders)), qHash(*headerSpecFor(Screen::ordersByWaiters)));
}

// The shell's actions for a cashier of a restaurant branch.
Inputs cashierInputs(Screen screen, std::vector<std::string>* calls = nullptr) {
  auto note = [calls](std::string what) -> std::function<void()> {
    return [calls, what] {
      if (calls != nullptr) calls->push_back(what);
    };
  };
  return {.screen = screen,
          .shiftNumber = QStringLiteral("12"),
          .shiftUserName = QStringLiteral("Dilnoza"),
          .onBack = note("back"),
          .onLock = note("lock"),
          .onHome = note("home"),
          .onHallTab = note("hall"),
          .onAllTablesTab = note("all tables"),
          .onByStaffTab = note("by staff"),
          .onQuickCheck = note("quick check"),
          .onTableSettings = note("table settings")};
}

// A waiter who may pick the order type, in a restaurant branch.
Inputs waiterInputs(Screen screen, bool takeaway) {
  Inputs in = cashierInputs(screen);
  in.onAllTablesTab = nullptr;
  in.onByStaffTab = nullptr;
  in.onTableSettings = nullptr;
  in.onMyTables = [] {};
  in.onMyOrders = [] {};
  if (!takeaway) in.onQuickCheck = nullptr;
  return in;
}

std::vector<std::string> labelsOf(const std::vector<HeaderTab>& tabs) {
  std::vector<std::string> labels;
  for (const auto& tab : tabs)
    labels.push_back(tab.label.toStdString() + (tab.selected ? "*" : ""));
  return labels;
}

TEST(DesktopHeader, TabsFollowTheActionsTheShellHandsIn) {
  Inputs fastfood = cashierInputs(Screen::floorPlan);
  fastfood.isFastfood = true;
  struct Case {
    const char* name;
    Inputs inputs;
    std::vector<std::string> tabs;  // a selected tab ends in "*"
    std::string lockTooltip;
    bool lockLongPress;
  };
  const std::vector<Case> cases{
      {"a cashier on the floor plan",
       cashierInputs(Screen::floorPlan),
       {"Floor plan*", "All tables", "By staff", "Quick check"},
       "Lock · long-press: table settings",
       true},
      {"a waiter with takeaway",
       waiterInputs(Screen::floorPlan, true),
       {"Floor plan*", "My tables", "My orders", "Quick check"},
       "Lock",
       false},
      {"a waiter without takeaway on their tables",
       waiterInputs(Screen::myTables, false),
       {"Floor plan", "My tables*", "My orders"},
       "Lock",
       false},
      {"a fast-food branch",
       fastfood,
       {"Floor plan*", "Queue", "By staff", "Quick check"},
       "Lock · long-press: table settings",
       true},
      {"the shift's orders",
       cashierInputs(Screen::orders),
       {"Floor plan", "All tables*", "By staff", "Quick check"},
       "Lock",
       false},
      {"the orders by staff",
       cashierInputs(Screen::ordersByWaiters),
       {"Floor plan", "All tables", "By staff*", "Quick check"},
       "Lock",
       false},
      {"a list without tabs", cashierInputs(Screen::takeawayOrders), {}, "Lock", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto options = desktopHeaderOptions(c.inputs, kEn);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(labelsOf(options->tabs), c.tabs);
    EXPECT_EQ(options->lockTooltip.toStdString(), c.lockTooltip);
    EXPECT_EQ(static_cast<bool>(options->onLockLongPress), c.lockLongPress);
    EXPECT_TRUE(options->bills.empty());
    EXPECT_TRUE(options->tools.empty());
    EXPECT_FALSE(options->onNewBill);
  }
  // The fast-food queue tab is drawn as a receipt, a restaurant's as a table.
  EXPECT_EQ(desktopHeaderOptions(fastfood, kEn)->tabs[1].icon, ui_kit::Icon::receiptLong);
  EXPECT_EQ(desktopHeaderOptions(cashierInputs(Screen::floorPlan), kEn)->tabs[1].icon,
            ui_kit::Icon::tableRestaurant);
}

TEST(DesktopHeader, TitlesAndCellsOfEachTitledScreen) {
  struct Case {
    Screen screen;
    const char* title;
    const char* subtitle;
    bool back;
    bool home;
  };
  const std::vector<Case> cases{
      {Screen::orderType, "Workspace", "Choose an action", false, false},
      {Screen::floorPlan, "Floor plan", "Pick a table and start the order", true, true},
      {Screen::orders, "Shift orders", "View and manage orders", true, true},
      {Screen::takeawayOrders, "Takeaway", "View and manage orders", true, true},
      {Screen::deliveryOrders, "Delivery", "View and manage orders", true, true},
      {Screen::myTables, "My tables", "View and manage orders", true, true},
      {Screen::myOrders, "My orders", "View and manage orders", true, true},
      {Screen::reports, "Dilnoza", "#12", true, true},
      {Screen::readyDishes, "Ready to serve", "View and manage orders", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cashierScreenName(c.screen).toStdString());
    const auto options = desktopHeaderOptions(cashierInputs(c.screen), kEn);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->title, QString::fromUtf8(c.title));
    EXPECT_EQ(options->subtitle, QString::fromUtf8(c.subtitle));
    EXPECT_EQ(static_cast<bool>(options->onBack), c.back);
    EXPECT_EQ(static_cast<bool>(options->onHome), c.home);
    EXPECT_EQ(options->homeTooltip, QStringLiteral("Workspace"));
    EXPECT_TRUE(options->onLock);
  }
  for (const Screen none : {Screen::terminal, Screen::settings, Screen::cashDesk,
                            Screen::reservations, Screen::debts, Screen::queueTabs}) {
    EXPECT_FALSE(desktopHeaderOptions(cashierInputs(none), kEn))
        << cashierScreenName(none).toStdString();
  }

  Inputs blank = cashierInputs(Screen::reports);
  blank.shiftUserName = QStringLiteral("   ");
  blank.shiftNumber = QStringLiteral("7");
  const auto reports = desktopHeaderOptions(blank, AppLocalizationsUzCyrl());
  EXPECT_EQ(reports->title, QStringLiteral("Ҳисоботлар"));
  EXPECT_EQ(reports->subtitle, QStringLiteral("#7"));
  Inputs padded = cashierInputs(Screen::reports);
  padded.shiftUserName = QStringLiteral("  Aziz Karimov ");
  EXPECT_EQ(desktopHeaderOptions(padded, kEn)->title, QStringLiteral("Aziz Karimov"));
}

struct MobileTabCase {
  bool mobile;
  Screen screen;
  bool skips;
  std::optional<MobileTab> tab;
};

TEST(MobileTabFor, MapsScreensToTheirTabInMobileLayoutsOnly) {
  using T = MobileTab;
  const std::vector<MobileTabCase> cases{
      {false, Screen::floorPlan, false, std::nullopt},
      {false, Screen::cashDesk, true, std::nullopt},
      {true, Screen::floorPlan, false, T::tables},
      {true, Screen::floorPlan, true, T::tables},
      {true, Screen::queueTabs, true, T::tables},
      {true, Screen::queueTabs, false, T::orders},
      {true, Screen::orders, false, T::orders},
      {true, Screen::ordersByWaiters, true, T::orders},
      {true, Screen::myTables, false, T::orders},
      {true, Screen::myOrders, false, T::orders},
      {true, Screen::takeawayOrders, false, T::takeaway},
      {true, Screen::deliveryOrders, true, T::takeaway},
      {true, Screen::cashDesk, false, T::cashDesk},
      {true, Screen::terminal, false, std::nullopt},
      {true, Screen::orderType, false, std::nullopt},
      {true, Screen::settings, false, std::nullopt},
      {true, Screen::reports, false, std::nullopt},
      {true, Screen::reservations, false, std::nullopt},
      {true, Screen::debts, false, std::nullopt},
      {true, Screen::readyDishes, false, std::nullopt},
      {true, Screen::login, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cashierScreenName(c.screen).toStdString() + (c.mobile ? " mobile" : " desktop") +
                 (c.skips ? " skipping" : ""));
    EXPECT_EQ(mobileTabFor(c.mobile, c.screen, c.skips), c.tab);
  }
  // A tab always leads to a screen that shows that same tab.
  for (const bool skips : {false, true}) {
    for (const T tab : {T::tables, T::orders, T::takeaway, T::cashDesk}) {
      EXPECT_EQ(mobileTabFor(true, screenForMobileTab(tab, skips), skips), tab)
          << mobileTabName(tab).toStdString() << (skips ? " skipping" : "");
    }
  }
}

// A till window under the settings holder, in a language.
class FrameTest : public ::testing::Test {
 protected:
  void open(QWidget* frame, QSize size, std::optional<AppLocale> locale = std::nullopt) {
    container.read(localeProvider.notifier()).setState(std::move(locale));
    window = std::make_unique<QWidget>();
    ui_kit::AppTheme::light().applyTo(window.get());
    window->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* scope = makeConsumerWidget<PosSettingsScope>(container);
    column->addWidget(scope);
    scope->setChild(frame);
    window->resize(size);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
  }

  DesktopChrome* chrome(Inputs inputs) {
    auto* body = new QLabel(QStringLiteral("the screen"));
    body->setObjectName(QStringLiteral("body"));
    body->setAlignment(Qt::AlignCenter);
    return makeConsumerWidget<DesktopChrome>(container, std::move(inputs), body);
  }

  MobileShell* mobile(Screen screen, bool skips, std::vector<std::string>* calls) {
    MobileShell::Inputs inputs{
        .screen = screen,
        .dineInSkipsFloorPlan = skips,
        .onTab = [calls](MobileTab tab) { calls->push_back(mobileTabName(tab).toStdString()); },
        .onNewOrder = [calls] { calls->push_back("new order"); }};
    return makeConsumerWidget<MobileShell>(container, std::move(inputs),
                                           chrome(cashierInputs(screen)));
  }

  QString label(const char* tab) const {
    auto* l = window->findChild<ui_kit::ElidedLabel*>(QStringLiteral("mobile-tab-label-") +
                                                      QString::fromUtf8(tab));
    return l ? l->text() : QString();
  }

  test_support::TempDir dir;
  ProviderContainer container{{preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; })))}};
  std::unique_ptr<QWidget> window;
};

TEST_F(FrameTest, TheDesktopHeaderSitsAboveTheScreenAndGoesInATabletWindow) {
  std::vector<std::string> calls;
  auto* frame = chrome(cashierInputs(Screen::floorPlan, &calls));
  open(frame, {1280, 800});
  ASSERT_NE(frame->header(), nullptr);
  EXPECT_EQ(frame->header()->geometry().bottom() + 1, frame->body()->y());
  EXPECT_EQ(frame->body()->geometry().bottom() + 1, frame->height());
  auto* tab = window->findChild<QWidget*>(QStringLiteral("headerTab_allTables"));
  ASSERT_NE(tab, nullptr);
  QTest::mouseClick(tab, Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"all tables"});

  window->resize(900, 700);
  test_support::waitUntil(
      [&] { return frame->header() == nullptr && frame->body()->geometry() == frame->rect(); });
  EXPECT_EQ(frame->header(), nullptr);
  EXPECT_EQ(frame->body()->geometry(), frame->rect());
  window->resize(1280, 800);
  test_support::waitUntil([&] { return frame->header() != nullptr; });
  EXPECT_NE(frame->header(), nullptr);
}

TEST_F(FrameTest, ScreensWithoutAShellHeaderShowOnlyTheirBody) {
  for (const Screen screen : {Screen::settings, Screen::cashDesk, Screen::reservations,
                              Screen::debts, Screen::queueTabs, Screen::terminal}) {
    SCOPED_TRACE(cashierScreenName(screen).toStdString());
    auto* frame = chrome(cashierInputs(screen));
    open(frame, {1280, 800});
    EXPECT_EQ(frame->header(), nullptr);
    EXPECT_EQ(frame->body()->geometry(), frame->rect());
  }
}

TEST_F(FrameTest, ThePhoneTabBarLeadsByTheFloorPlanRule) {
  struct Case {
    Screen screen;
    bool skips;
    const char* firstLabel;
    const char* current;
  };
  for (const Case c : {Case{Screen::queueTabs, true, "Queue", "tables"},
                       Case{Screen::queueTabs, false, "Tables", "orders"},
                       Case{Screen::floorPlan, false, "Tables", "tables"}}) {
    SCOPED_TRACE(cashierScreenName(c.screen).toStdString() + (c.skips ? " skipping" : ""));
    std::vector<std::string> calls;
    auto* shell = mobile(c.screen, c.skips, &calls);
    open(shell, {390, 844});
    ASSERT_NE(shell->tabBar(), nullptr);
    EXPECT_EQ(label("tables"), QString::fromUtf8(c.firstLabel));
    EXPECT_EQ(label("orders"), QStringLiteral("Orders"));
    EXPECT_EQ(shell->tabBar()->geometry().bottom() + 1, shell->height());
    EXPECT_EQ(shell->chrome()->geometry().bottom() + 1, shell->tabBar()->y());
    auto* current = window->findChild<ui_kit::ElidedLabel*>(QStringLiteral("mobile-tab-label-") +
                                                            QString::fromUtf8(c.current));
    EXPECT_EQ(current->palette().color(QPalette::WindowText), QColor(0xFF38A169));
    EXPECT_EQ(current->font().weight(), QFont::Bold);
    for (const char* tab : {"tables", "orders", "takeaway", "cashDesk"}) {
      QTest::mouseClick(
          window->findChild<QWidget*>(QStringLiteral("mobile-tab-") + QString::fromUtf8(tab)),
          Qt::LeftButton);
    }
    auto* plus = window->findChild<QWidget*>(QStringLiteral("mobile-new-order-button"));
    EXPECT_EQ(plus->toolTip(), QStringLiteral("New order"));
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"tables", "orders", "takeaway", "cashDesk", "new order"}));
  }
}

TEST_F(FrameTest, NoTabBarOnScreensWithoutATabNorOnADesktop) {
  std::vector<std::string> calls;
  for (const auto& [screen, size] :
       std::vector<std::pair<Screen, QSize>>{{Screen::terminal, {390, 844}},
                                             {Screen::settings, {800, 1280}},
                                             {Screen::floorPlan, {1280, 800}}}) {
    SCOPED_TRACE(cashierScreenName(screen).toStdString());
    auto* shell = mobile(screen, false, &calls);
    open(shell, size);
    EXPECT_EQ(shell->tabBar(), nullptr);
    EXPECT_EQ(shell->chrome()->geometry(), shell->rect());
  }
  // A tablet window made from a desktop one gains the bar on a tab's screen.
  auto* shell = mobile(Screen::cashDesk, false, &calls);
  open(shell, {1280, 800});
  EXPECT_EQ(shell->tabBar(), nullptr);
  window->resize(900, 700);
  test_support::waitUntil([&] { return shell->tabBar() != nullptr; });
  EXPECT_NE(shell->tabBar(), nullptr);
}

const std::vector<std::pair<const char*, std::optional<AppLocale>>> kLanguages{
    {"en", std::nullopt},
    {"ru", AppLocale{"ru", std::nullopt}},
    {"uz", AppLocale{"uz", std::nullopt}},
    {"uz_cyrl", AppLocale{"uz", "Cyrl"}},
};

TEST_F(FrameTest, Screenshots) {
  for (const auto& [language, locale] : kLanguages) {
    const std::string suffix = std::string("_") + language;
    for (const Screen screen : kAllScreens) {
      if (!headerSpecFor(screen) || !headerSpecFor(screen)->shellDraws) continue;
      open(chrome(cashierInputs(screen)), {1280, 800}, locale);
      EXPECT_FALSE(test_support::saveScreenshot(
                       *window, "chrome_" + cashierScreenName(screen).toStdString() + suffix)
                       .empty());
    }
    open(chrome(waiterInputs(Screen::floorPlan, true)), {1280, 800}, locale);
    EXPECT_FALSE(test_support::saveScreenshot(*window, "chrome_floorPlan_waiter" + suffix).empty());
    std::vector<std::string> calls;
    for (const bool skips : {false, true}) {
      open(mobile(Screen::queueTabs, skips, &calls), {390, 844}, locale);
      EXPECT_FALSE(test_support::saveScreenshot(
                       *window, std::string("mobile_tabs_") + (skips ? "queue" : "tables") + suffix)
                       .empty());
    }
  }
}

}  // namespace
}  // namespace cashier
