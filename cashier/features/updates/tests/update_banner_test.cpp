// The update banner and the version pill, offscreen, with a fake update
// framework and a state stream the test drives.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/app_version.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/updates/presentation/app_version_overlay.h"
#include "cashier/features/updates/presentation/update_banner.h"
#include "cashier/features/updates/providers/open_settings_request.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fake_velopack_port.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;
using updater::UpdatePhase;
using updater::UpdaterState;

namespace cashier {
namespace {

// A state that makes the banner show; `version` ends up in its text and is what the cross
// dismisses.
UpdaterState ready(const char* version) {
  return {.phase = UpdatePhase::readyToApply, .version = QString::fromUtf8(version)};
}

// A till: its preferences in a folder that outlives each run, and per run a
// container, a navigator and a banner over the state stream of the test.
class UpdateBannerTest : public ::testing::Test {
 protected:
  // With no `locale` the texts come out in English, as the strings expected below show.
  void start(std::optional<AppLocale> locale = std::nullopt) {
    // A second call acts as a restart: the old window and container go, while `dir`, `timers`,
    // `port` and `states` stay.
    stop();
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        timerFactoryProvider.overrideWithValue(timers),
        preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
            std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }))),
        updaterStateProvider.overrideWith([this](Ref&) { return states.stream(); }),
        updaterPortProvider.overrideWithValue(
            std::static_pointer_cast<updater::VelopackPort>(port)),
    });
    container->read(localeProvider.notifier()).setState(std::move(locale));
    navigator = std::make_unique<Navigator>(timers);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    // The window's size bears on the margin of the message bar, which the install test measures as
    // 41.
    navigator->resize(1280, 800);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    banner = makeConsumerWidget<UpdateBanner>(*container);
    column->addWidget(banner);
    // Takes the spare height, so the banner gets only what it asks for and settles() can compare
    // it with 48 and 0.
    column->addStretch();
    (void)navigator->push(pageRoute(page, QStringLiteral("home")));
    navigator->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
    // The banner hears of updates once its first frame is up.
    ASSERT_TRUE(test_support::waitUntil([&] { return states.hasListeners(); }));
  }

  void stop() {
    // The navigator goes first because the banner inside it was made from the container and would
    // otherwise outlive it. `banner` is not reset, so it may be used again only after the next
    // start().
    navigator.reset();
    container.reset();
  }

  void TearDown() override { stop(); }

  // Waits for the height to settle after a change of visibility.
  bool settles(bool shown) {
    return test_support::waitUntil(
        [&] {
          // The height is animated and moves only while events are handled. isShown() changes at
          // once and height() follows, so both are compared: 48 when fully open, 0 when fully
          // closed.
          QCoreApplication::processEvents();
          return banner->isShown() == shown && banner->height() == (shown ? 48 : 0);
        },
        5s);
  }

  QString text() const {
    return banner->findChild<QLabel*>(QStringLiteral("update-banner-text"))->text();
  }
  QWidget* child(const char* name) const {
    return banner->findChild<QWidget*>(QString::fromUtf8(name));
  }

  // Keeps the preferences between two calls of start(), which is how a dismissal can be seen to
  // survive a restart.
  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  // Stands in for the update framework: it counts the installs and, with `holdInstalls` set, keeps
  // one pending until finish().
  std::shared_ptr<test_support::FakeVelopackPort> port =
      std::make_shared<test_support::FakeVelopackPort>();
  StreamController<UpdaterState> states;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<Navigator> navigator;
  // Belongs to the page in the navigator, not to the test; each start() puts a new one here.
  UpdateBanner* banner = nullptr;
};

TEST_F(UpdateBannerTest, ShowsOnlyAReadyUpdateAndSaysWhichVersion) {
  start();
  EXPECT_FALSE(banner->isShown()) << "nothing known yet";
  for (auto phase :
       {UpdatePhase::checking, UpdatePhase::downloading, UpdatePhase::idle, UpdatePhase::error}) {
    SCOPED_TRACE(static_cast<int>(phase));
    // Each phase comes with a version, so only the phase can be what keeps the banner hidden.
    states.add({.phase = phase, .version = QStringLiteral("1.104.0")});
    // The banner is hidden already, so this can hold after a single round of events; that round
    // gives the state its chance to show the banner wrongly.
    ASSERT_TRUE(settles(false));
  }
  states.add(ready("1.104.0"));
  ASSERT_TRUE(settles(true));
  EXPECT_EQ(text(), QStringLiteral("New version (1.104.0) is ready"));
  EXPECT_EQ(banner->height(), 48);

  // A new run in Uzbek with Cyrillic letters. The ready state is sent again for the new banner.
  start(AppLocale{"uz", "Cyrl"});
  states.add(ready("1.104.0"));
  ASSERT_TRUE(settles(true));
  EXPECT_EQ(text(), QStringLiteral("Янги версия (1.104.0) тайёр"));
  test_support::saveScreenshot(*navigator, "update_banner_uz_cyrl");
}

TEST_F(UpdateBannerTest, TheCrossHidesThatVersionForGoodButNotTheNextOne) {
  start();
  states.add(ready("1.104.0"));
  ASSERT_TRUE(settles(true));
  QTest::mouseClick(child("update-banner-close"), Qt::LeftButton);
  EXPECT_FALSE(banner->isShown()) << "hidden at once";
  ASSERT_TRUE(settles(false));
  EXPECT_EQ(container->read(openSettingsRequestProvider), 0) << "the cross opens nothing";

  // The new container reads its preferences from the same folder, so the version dismissed above
  // is known to the new banner.
  start();  // a restart
  states.add(ready("1.104.0"));
  // Staying hidden cannot be waited for, so one round of events gives the banner its chance to
  // appear.
  QCoreApplication::processEvents();
  EXPECT_FALSE(banner->isShown());
  // 1.105.0 is not the stored 1.104.0, so the dismissal does not cover it.
  states.add(ready("1.105.0"));
  ASSERT_TRUE(settles(true));
}

TEST_F(UpdateBannerTest, InstallsOnceAtATimeAndAFailureFreesBothButtonsWithAMessage) {
  // Keeps the install pending until finish(), so that the clicks below fall into the time it runs.
  port->holdInstalls = true;
  start();
  states.add(ready("1.104.0"));
  ASSERT_TRUE(settles(true));
  auto* install = child("update-banner-install");
  QTest::mouseClick(install, Qt::LeftButton);
  // This click comes while the first install is still pending and must not reach the port, hence
  // one apply call.
  QTest::mouseClick(install, Qt::LeftButton);
  EXPECT_EQ(port->applyCalls, 1);
  EXPECT_TRUE(banner->isInstalling());
  EXPECT_TRUE(child("update-banner-spinner")->isVisible());
  QTest::mouseClick(child("update-banner-close"), Qt::LeftButton);
  EXPECT_TRUE(banner->isShown()) << "the cross waits for the install";

  // Finishing with a text ends the held install as a failure, which frees the buttons and brings
  // up the message bar.
  port->finish(QStringLiteral("package refused"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->isInstalling(); }, 5s));
  EXPECT_TRUE(banner->isShown());
  EXPECT_FALSE(child("update-banner-spinner")->isVisible());
  auto* bar = navigator->messageBars().current();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->findChild<QLabel*>()->text() ==
              QStringLiteral("Could not install the update — reinstall the app via Setup"));
  // bottom() is the last row inside the bar, hence the - 1: in a window 800 high, a bottom() of
  // 758 leaves the 41 rows of the margin.
  EXPECT_EQ(navigator->height() - bar->geometry().bottom() - 1, 41);

  QTest::mouseClick(install, Qt::LeftButton);
  EXPECT_EQ(port->applyCalls, 2) << "Install is usable again";
  // The second install has to end as well, since the cross does nothing while one runs.
  port->finish(QStringLiteral("again"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->isInstalling(); }, 5s));
  QTest::mouseClick(child("update-banner-close"), Qt::LeftButton);
  EXPECT_FALSE(banner->isShown()) << "so is the cross";
}

TEST_F(UpdateBannerTest, AFailureAfterTheBannerWentAwaySaysNothing) {
  port->holdInstalls = true;
  start();
  states.add(ready("1.104.0"));
  ASSERT_TRUE(settles(true));
  QTest::mouseClick(child("update-banner-install"), Qt::LeftButton);
  // The idle state takes the update away while its install is still pending, so the banner closes
  // first and the failure comes after.
  states.add({.phase = UpdatePhase::idle});
  ASSERT_TRUE(settles(false));
  port->finish(QStringLiteral("package refused"));
  QCoreApplication::processEvents();
  // The same failure shows a bar in the test before this one; here the hidden banner keeps it to
  // itself.
  EXPECT_EQ(navigator->messageBars().current(), nullptr);
}

TEST_F(UpdateBannerTest, ATapOnTheStripAsksForTheSettings) {
  start();
  states.add(ready("1.104.0"));
  ASSERT_TRUE(settles(true));
  // The point lies inside the 48 high strip and off its buttons.
  QTest::mouseClick(banner, Qt::LeftButton, {}, {40, 20});
  // The text covers part of the strip, so a click on it has to count as one on the banner itself.
  QTest::mouseClick(child("update-banner-text"), Qt::LeftButton);
  // The count starts at 0 and each of the two clicks raises it by one.
  EXPECT_EQ(container->read(openSettingsRequestProvider), 2);
  QTest::mouseClick(child("update-banner-install"), Qt::LeftButton);
  EXPECT_EQ(container->read(openSettingsRequestProvider), 2) << "the buttons are not the strip";
}

TEST(MessageBarMargin, KeepsABarAboveThePillAndInAMobileLayoutAboveTheTabBarAndTheSystemBar) {
  QWidget desktop;
  desktop.resize(1280, 800);
  // The margins run left, top, right, bottom: 16 on both sides by default and 41 below, the gap
  // that the install test finds under its bar.
  EXPECT_EQ(snackBarMarginAboveVersionPill(&desktop), QMargins(16, 0, 16, 41));
  // The two numbers replace the left and the right margin only; the bottom stays at 41.
  EXPECT_EQ(snackBarMarginAboveVersionPill(&desktop, 4, 8), QMargins(4, 0, 8, 41));

  QWidget phone;
  phone.resize(390, 844);
  // The inset has to be in place before the margin is asked for. At 390 by 844 the mobile layout
  // applies: the sides stay at 16 while the bottom grows from 41 to 140.
  BottomInsetScope::install(&phone)->setBottomInset(20);
  EXPECT_EQ(snackBarMarginAboveVersionPill(&phone), QMargins(16, 0, 16, 140));
}

// The overlay around a button, with the version the test gives.
struct Pill {
  explicit Pill(const QString& version)
      : container(std::vector<Override>{currentAppVersionProvider.overrideWithValue(version)}) {
    overlay = makeConsumerWidget<AppVersionOverlay>(container);
    below = new QPushButton(QStringLiteral("below"));
    overlay->setChild(below);
    overlay->resize(400, 300);
    overlay->show();
    // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(overlay));
    QCoreApplication::processEvents();
  }
  // The overlay was made from `container`, so it must go here, in the body, before the members are
  // destroyed.
  ~Pill() { delete overlay; }

  ProviderContainer container;
  AppVersionOverlay* overlay;
  QPushButton* below;
};

TEST(AppVersionOverlay, LiesInTheCornerAndLetsClicksThrough) {
  Pill shown(QStringLiteral("1.103.13"));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.overlay->pill()->isVisible(); }, 5s));
  auto* pill = shown.overlay->pill();
  EXPECT_EQ(pill->x(), 10);
  // bottom() is the last row inside the pill, so + 1 gives its lower edge. In an overlay 300 high
  // an edge at 290 leaves 10 below, the same distance as on the left.
  EXPECT_EQ(pill->geometry().bottom() + 1, 290);
  // The pill lies over the button and takes no room from it: the button still fills the whole
  // overlay.
  EXPECT_EQ(shown.below->geometry(), shown.overlay->rect());
  int clicks = 0;
  QObject::connect(shown.below, &QPushButton::clicked, shown.below, [&] { ++clicks; });
  const QPoint onPill = pill->geometry().center();
  QWidget* hit = shown.overlay->childAt(onPill);
  // childAt() is asked for a point in the middle of the pill; a pill that took the mouse would be
  // found here instead of the button.
  EXPECT_EQ(hit, shown.below);
  // mouseClick() delivers to the widget it is given, so the target is looked up first and the
  // point is mapped into the button's own coordinates.
  QTest::mouseClick(hit, Qt::LeftButton, {}, shown.below->mapFrom(shown.overlay, onPill));
  EXPECT_EQ(clicks, 1);
  test_support::saveScreenshot(*shown.overlay, "app_version_pill");

  Pill empty{QString()};
  EXPECT_FALSE(empty.overlay->pill()->isVisible());
}

}  // namespace
}  // namespace cashier
