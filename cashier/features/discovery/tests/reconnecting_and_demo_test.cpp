/*
 * Checks the reconnecting screen, the demo strip and the dialogs for entering and leaving demo
 * mode. Some tests hand the reconnecting screen its inputs directly, to check what it shows;
 * others save a connection first, start the monitor and follow a click through to the server
 * double, the store or a provider. The saved connection and the locale are set before the
 * container is built, because they are read as the app starts. Clicks are followed by settle(), or
 * by runUntil() where the result has to reach the store.
 */
#include <gtest/gtest.h>
#include <QLabel>

#include <chrono>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QVBoxLayout>

#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/presentation/demo_mode.h"
#include "cashier/features/discovery/presentation/reconnecting_screen.h"
#include "cashier/features/discovery/presentation/setup_screen.h"
#include "cashier/features/discovery/tests/first_screens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Uzbek with no script named is the Latin one; the Cyrillic cases name theirs.
const AppLocale kUzbekLatin{"uz", std::nullopt};

// A normal link, not a demo one, to device srv-1 of till-1. Comparing stored() with it shows
// whether a saved connection was left alone.
ConnectionConfig savedAt(std::string baseUrl, std::string branch = "b-1") {
  return ConnectionConfig{std::move(baseUrl), "srv-1",      std::move(branch),
                          "till-1",           std::nullopt, false};
}

// Another address and another device than savedAt() gives, as a server has that could be adopted
// in its place.
DiscoveredServer offered(std::optional<std::string> branch) {
  return DiscoveredServer{"http://10.1.2.9:8080", "srv-2", std::move(branch), "Kassa 2"};
}

using ReconnectingScreenTest = FirstScreensTest;

TEST_F(ReconnectingScreenTest, NamesTheHostInTheWordsOfEachLanguage) {
  struct Case {
    std::optional<AppLocale> locale;
    const char* baseUrl;
    const char* line;
  };
  for (const Case& c : {
           Case{std::nullopt, "http://10.1.2.3:8080", "Restoring the link with 10.1.2.3"},
           Case{kUzbekLatin, "http://10.1.2.3:8080", "10.1.2.3 bilan aloqa tiklanmoqda"},
           Case{AppLocale{"uz", "Cyrl"}, "https://pos.local/", "pos.local билан алоқа тикланмоқда"},
           Case{AppLocale{"ru", std::nullopt}, "http://[::1", "Восстановление связи с http://[::1"},
       }) {
    SCOPED_TRACE(c.line);
    locale = c.locale;
    // The locale is read when app() builds the container, so each case needs a new one.
    container.reset();
    show(makeConsumerWidget<ReconnectingScreen>(
        app(), ReconnectingInputs{savedAt(c.baseUrl), std::nullopt, nullptr, nullptr, nullptr}));
    EXPECT_EQ(textOf(find("reconnecting-line")), c.line);
    EXPECT_EQ(findAll("reconnecting-adopt-card").size(), 0U);
    // The page was made over the container, so the window has to go before the next round resets
    // that.
    navigator.reset();
  }
}

TEST_F(ReconnectingScreenTest, TheAdoptCardFollowsTheOfferAndIsTitledByBranchElseName) {
  int adopted = 0;
  ReconnectingInputs inputs{savedAt("http://10.1.2.3:8080"), offered("b-1"), nullptr,
                            [&] { ++adopted; }, nullptr};
  auto* screen = makeConsumerWidget<ReconnectingScreen>(app(), inputs);
  show(screen);
  ASSERT_EQ(findAll("reconnecting-adopt-card").size(), 1U);
  // The offer has a branch and a name, and the branch wins.
  EXPECT_EQ(textOf(find("reconnecting-adopt-title")), "New server found (b-1)");
  click("reconnecting-adopt-connect");
  EXPECT_EQ(adopted, 1);

  // Without a branch the title falls back to the server's name. The same screen is updated, so
  // this also covers a change of offer while the card is up.
  inputs.adoptable = offered(std::nullopt);
  screen->setInputs(inputs);
  EXPECT_EQ(textOf(find("reconnecting-adopt-title")), "New server found (Kassa 2)");

  // Back to reconnecting: no card, the three ways out only.
  inputs.adoptable.reset();
  inputs.onAdopt = nullptr;
  screen->setInputs(inputs);
  // findAll() counts visible widgets, so a card that is merely hidden passes too.
  EXPECT_EQ(findAll("reconnecting-adopt-card").size(), 0U);
  for (const char* key :
       {"reconnecting-retry", "reconnecting-pick-another", "reconnecting-demo-mode"}) {
    EXPECT_TRUE(find(key)->isVisible()) << key;
  }
}

TEST_F(ReconnectingScreenTest, ItsActionsReachTheMonitorOnceAndTheShowSetupFlag) {
  // The saved server answers slowly, so that a recheck is still running.
  answersAs("srv-1", 3s);
  // The monitor reads the store as it starts, so the connection has to be there first. It points
  // at the double, whose port is known since SetUp().
  store->put("connection_config", savedAt(url()).encode());
  startMonitor();
  ASSERT_EQ(status().phase, ConnectionPhase::ready);
  // The checks made while starting are counted already, so what follows is measured from here.
  const size_t before = server.requests("GET", u"/health").size();

  show(makeConsumerWidget<ReconnectingScreen>(app(),
                                              ReconnectingScreen::inputsFor(status(), app())));
  click("reconnecting-retry");
  // The first check is now at the server, held back for 3 s of virtual time. Neither settle() nor
  // the clicks move that time, so the second tap finds the check still running.
  ASSERT_TRUE(server.waitForRequests(before + 1));
  click("reconnecting-retry");
  settle();
  EXPECT_EQ(server.requests("GET", u"/health").size(), before + 1) << "one check at a time";

  EXPECT_FALSE(forcePicker());
  click("reconnecting-pick-another");
  EXPECT_TRUE(forcePicker());
}

class DemoModeTest : public FirstScreensTest {
 protected:
  // The setup screen below a demo strip, as the root lays them out.
  QWidget* setupWithBanner() {
    auto* root = new QWidget;
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeConsumerWidget<DemoBanner>(app()));
    column->addWidget(makeConsumerWidget<SetupScreen>(app()), 1);
    return root;
  }
  QWidget* banner() { return find("demo-banner"); }
};

TEST_F(DemoModeTest, EnteringSavesTheDemoLinkAndATapOutsideChangesNothing) {
  store->put("connection_config", savedAt("http://10.1.2.3:8080").encode());
  startMonitor();
  // Set by hand, as the reconnecting screen's button would do, so that the setup screen is open
  // over a working connection and offers Back.
  app().read(forcePickerProvider.notifier()).set(true);
  show(setupWithBanner());
  ASSERT_FALSE(banner()->isVisible());

  click("setup-demo-mode");
  settle();
  ASSERT_EQ(routeNames().back(), "demo-enter");
  // The dialog's parent covers the area around it, and its corner at (5, 5) lies outside the
  // dialog.
  QTest::mouseClick(find("confirm-dialog")->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  // The dialog's route is gone and the first page is the one left.
  EXPECT_EQ(routeNames(), std::vector<std::string>{"first"});
  EXPECT_EQ(stored(), savedAt("http://10.1.2.3:8080"));
  EXPECT_FALSE(banner()->isVisible());

  click("setup-demo-mode");
  settle();
  click("confirm-dialog-cancel");
  settle();
  EXPECT_EQ(stored(), savedAt("http://10.1.2.3:8080"));

  click("setup-demo-mode");
  settle();
  click("confirm-dialog-confirm");
  // stored() is empty while nothing is saved, so it is tested before its demo flag is read.
  ASSERT_TRUE(runUntil([&] { return stored() && stored()->demo; }));
  settle();
  // The demo link carries this till's own id, the one the store holds.
  EXPECT_EQ(stored(), ConnectionConfig::demoConnection(tillId()));
  EXPECT_EQ(status(), ConnectionStatus::ready(*stored()));
  // The show-setup flag is left alone: the setup screen stays, with its Back.
  EXPECT_TRUE(forcePicker());
  EXPECT_TRUE(find("setup-back")->isVisible());
  EXPECT_TRUE(banner()->isVisible());
}

TEST_F(DemoModeTest, TheStripLeavesDemoModeForNoSavedConnectionAtAll) {
  store->put("connection_config", ConnectionConfig::demoConnection("till-1").encode());
  startMonitor();
  show(setupWithBanner());
  ASSERT_TRUE(banner()->isVisible());

  QTest::mouseClick(banner(), Qt::LeftButton, {}, QPoint(3, 3));
  settle();
  ASSERT_EQ(routeNames().back(), "demo-exit");
  // Leaving asks with a title alone; there is no body text.
  EXPECT_EQ(findAll("confirm-dialog-body").size(), 0U);
  EXPECT_EQ(textOf(find("confirm-dialog-title")), "Exit demo");
  click("confirm-dialog-cancel");
  settle();
  EXPECT_TRUE(stored().has_value());

  QTest::mouseClick(banner(), Qt::LeftButton, {}, QPoint(3, 3));
  settle();
  click("confirm-dialog-confirm");
  // Leaving removes the entry from the store instead of saving another connection, so stored()
  // comes back empty.
  ASSERT_TRUE(runUntil([&] { return !stored().has_value(); }));
  settle();
  EXPECT_EQ(status(), ConnectionStatus::unconfigured());
  EXPECT_FALSE(banner()->isVisible());
  // With no connection left there is nothing to go back to, so Back is hidden too.
  EXPECT_FALSE(find("setup-back")->isVisible());
}

TEST_F(DemoModeTest, ALongTextIsCutWhileExitDemoStaysWhole) {
  store->put("connection_config", ConnectionConfig::demoConnection("till-1").encode());
  // Set before startMonitor(), whose app() call builds the container and reads it.
  locale = AppLocale{"ru", std::nullopt};
  startMonitor();
  show(setupWithBanner());
  auto* text = find<ui_kit::ElidedLabel>("demo-banner-text");
  auto* exit = find<QLabel>("demo-banner-exit");
  ASSERT_NE(text, nullptr);
  // At the default width of 1024 nothing is cut, which shows that the ellipsis below comes from
  // the narrowing.
  EXPECT_EQ(text->shownText(), text->text()) << "whole where it fits";

  navigator->resize(260, 600);
  settle();
  EXPECT_TRUE(text->shownText().endsWith(QChar(0x2026))) << text->shownText().toStdString();
  // The exit label keeps at least the width it asks for, so the loss of space falls on the text
  // beside it.
  EXPECT_GE(exit->width(), exit->sizeHint().width());
  EXPECT_EQ(exit->text().toStdString(), "Выйти из демо");
  // Narrowing must not make the strip taller, as wrapped text would.
  EXPECT_EQ(banner()->height(), banner()->sizeHint().height());
}

}  // namespace
}  // namespace cashier
