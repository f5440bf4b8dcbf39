// The frames around a working screen at the window sizes of real tills: the
// desktop header above it and the phone's tab bar below it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/app/shell/tests/desktop_chrome_parts.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

using Screen = CashierScreen;
using chrome_test::cashierInputs;
using chrome_test::Inputs;
using chrome_test::kAllScreens;
using chrome_test::waiterInputs;

// A till window under the settings holder, in a language.
class FrameTest : public ::testing::Test {
 protected:
  // Takes over `frame`. Assigning the window deletes the one before with the frame in it, so a
  // loop may call this once per case but must not use an earlier frame afterwards. A failed ASSERT
  // here leaves only this function, not the test.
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
    // Lets events posted by the show, such as layout requests, run before a test reads geometry.
    QCoreApplication::processEvents();
  }

  DesktopChrome* chrome(Inputs inputs) {
    auto* body = new QLabel(QStringLiteral("the screen"));
    body->setObjectName(QStringLiteral("body"));
    body->setAlignment(Qt::AlignCenter);
    return makeConsumerWidget<DesktopChrome>(container, std::move(inputs), body);
  }

  // Records bar clicks in `calls` by the tab's name; `calls` must not be null and has to live as
  // long as clicks are sent. The chrome inside gets no list, so its own actions leave no trace
  // there.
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
    // A tab that is not there gives a null string, so the comparison fails instead of the test
    // crashing.
    auto* l = window->findChild<ui_kit::ElidedLabel*>(QStringLiteral("mobile-tab-label-") +
                                                      QString::fromUtf8(tab));
    return l ? l->text() : QString();
  }

  // Members are destroyed in reverse order: the window with its widgets first, then the container
  // they read from, then the directory. The container also takes its path from `dir`, which must
  // therefore stay above it.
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
  // QRect::bottom() is the last row inside, so one more gives the next: a header 60 high at the
  // top ends at 59 and the body starts at 60. With the check below, the body has no gap above or
  // beneath it.
  EXPECT_EQ(frame->header()->geometry().bottom() + 1, frame->body()->y());
  EXPECT_EQ(frame->body()->geometry().bottom() + 1, frame->height());
  auto* tab = window->findChild<QWidget*>(QStringLiteral("headerTab_allTables"));
  ASSERT_NE(tab, nullptr);
  QTest::mouseClick(tab, Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"all tables"});

  window->resize(900, 700);
  // The frame follows the resize through events, so the test waits; the checks below repeat the
  // condition to report a wait that ran out.
  test_support::waitUntil(
      [&] { return frame->header() == nullptr && frame->body()->geometry() == frame->rect(); });
  EXPECT_EQ(frame->header(), nullptr);
  EXPECT_EQ(frame->body()->geometry(), frame->rect());
  window->resize(1280, 800);
  test_support::waitUntil([&] { return frame->header() != nullptr; });
  EXPECT_NE(frame->header(), nullptr);
}

TEST_F(FrameTest, ScreensWithoutAShellHeaderShowOnlyTheirBody) {
  // The floor plan does get a header at this window size, so here it is the screen and not the
  // width that keeps it away.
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
  // The first label follows only the flag, the current tab both flag and screen: queueTabs is
  // under tables when skipping and under orders otherwise.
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
    // The bar sets the colour by style sheet, and the label's palette gives it back.
    EXPECT_EQ(current->palette().color(QPalette::WindowText), QColor(0xFF38A169));
    EXPECT_EQ(current->font().weight(), QFont::Bold);
    // The handlers only record, so the shell stays on its screen and one bar takes all five
    // clicks; the list shows that each arrived once and in order.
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
  // The first two screens belong to no tab, so no layout gives them a bar. The floor plan has one,
  // so only the desktop size can keep it off.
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
  // The test does not rebuild the shell; the resize alone has to lead it to add the bar.
  window->resize(900, 700);
  test_support::waitUntil([&] { return shell->tabBar() != nullptr; });
  EXPECT_NE(shell->tabBar(), nullptr);
}

// The first part ends up in the file names, so the two Uzbek scripts need different ones. English
// runs without a locale set.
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
      // The spec is looked into only once it is known to exist. A screen that draws its own header
      // would show just the body label here.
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
      // Only an empty result fails; the pictures are not compared with anything. Skipping in
      // Russian gives mobile_tabs_queue_ru, so the shots of this loop do not overwrite each other.
      EXPECT_FALSE(test_support::saveScreenshot(
                       *window, std::string("mobile_tabs_") + (skips ? "queue" : "tables") + suffix)
                       .empty());
    }
  }
}

}  // namespace
}  // namespace cashier
