/*
 * Checks the bar that tells a cashier about the server link, at three levels. The first tests the
 * bar alone against a table of states. The fixture then wraps a page in the banner scope and
 * drives a real client against a server double, with fake timers deciding when the client acts.
 * The last test saves pictures of the looks in three languages.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QtTest/qtestsystem.h>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/widgets/offline_banner.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// These are compared with QColor::rgba(), which includes the alpha byte, so the leading FF is part
// of the expected value.
const QRgb kGrey = 0xFF374151;
const QRgb kAmber = 0xFFF59E0B;
const QRgb kRed = 0xFFEF4444;

struct Look {
  QRgb background;
  std::string text;
  bool operator==(const Look&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Look.
// Without it a failed comparison would not print the colour in hex beside the text.
void PrintTo(const Look& look, std::ostream* out) {
  *out << std::hex << look.background << std::dec << " " << look.text;
}

// Connecting has two wordings: with 0 attempts the plain one, from 1 on the one with the number.
// The error state shows no number although 2 attempts are passed, and the reason "refused" appears
// in none of the texts.
TEST(OfflineBar, EachStateHasItsLook) {
  // Plain fields: g++ 12 warns falsely about optionals in a table like this.
  struct Case {
    WsConnectionStatus status;
    int attempts;
    const char* language;
    Look look;
  };
  const std::vector<Case> cases{
      {WsConnectionStatus::disconnected, 0, "en", {kGrey, "Offline. Orders are stored locally."}},
      {WsConnectionStatus::connecting, 0, "en", {kAmber, "Connecting to server…"}},
      {WsConnectionStatus::connecting, 3, "en", {kAmber, "Reconnect #3…"}},
      {WsConnectionStatus::connecting, 1, "uz", {kAmber, "Qayta ulanish #1…"}},
      {WsConnectionStatus::error,
       2,
       "ru",
       {kRed,
        "Нет связи с сервером. Заказы сохраняются локально и синхронизируются при "
        "восстановлении связи."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look.text);
    OfflineBar bar;
    const WsConnectionState state{c.status, std::string("refused"), c.attempts};
    bar.show(state, lookupAppLocalizations(resolveAppLocale(AppLocale{c.language, std::nullopt})));
    EXPECT_EQ((Look{bar.background().rgba(), bar.text().toStdString()}), c.look);
  }
}

class OfflineBannerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  void TearDown() override {
    window.reset();
    container.flush();
  }

  // Puts a page inside the scope, shows it and starts recording looks. The listener reads through
  // `scope`, so it is added only after the scope has been made. Call this before save() in a test
  // that inspects `looks`.
  void mount(std::optional<AppLocale> locale = std::nullopt) {
    container.read(localeProvider.notifier()).setState(std::move(locale));
    window = std::make_unique<QWidget>();
    ui_kit::AppTheme::light().applyTo(window.get());
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new QLabel(QStringLiteral("page"));
    page->setObjectName(QStringLiteral("page"));
    scope = makeConsumerWidget<OfflineBannerScope>(container, page);
    column->addWidget(scope);
    window->resize(800, 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // What the bar showed at each state of the link, in order.
    looks = std::make_shared<std::vector<Look>>();
    record = container.listen(
        wsConnectionStateProvider,
        [this, looks = looks](const AsyncValue<WsConnectionState>&) { looks->push_back(look()); });
  }

  // Flushes after the change, so that a test can check the bar on the very next line.
  void save(std::optional<ConnectionConfig> config) {
    container.read(connectionConfigProvider.notifier()).setState(std::move(config));
    container.flush();
  }
  // Points at the server double, so a client made from this configuration connects to it.
  ConnectionConfig link() const {
    return {server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till", std::nullopt, false};
  }

  Look look() const {
    const OfflineBar& bar = scope->banner().bar();
    return {bar.background().rgba(), bar.text().toStdString()};
  }
  int bannerHeight() const { return scope->banner().height(); }
  // The size change ends at once: no test waits for an animation.
  void finishResize() const {
    // Jumps a running animation to its end value, then lets the resulting layout settle. An
    // animation that is not running is left alone.
    QVariantAnimation& size = scope->banner().sizeAnimation();
    if (size.state() == QAbstractAnimation::Running) size.setCurrentTime(size.duration());
    EXPECT_TRUE(test_support::waitUntilQuiet());
  }

  // The timer factory uses the clock and the server gets a bare pointer to the factory, so both
  // must be declared earlier and thus outlive it.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  ProviderContainer container{
      {timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers))}};
  std::unique_ptr<QWidget> window;
  OfflineBannerScope* scope = nullptr;
  std::shared_ptr<std::vector<Look>> looks;
  ProviderSubscription record;
};

// Follows one link from no configuration to connected. Saving a configuration alone leaves the bar
// grey, and only the answer from the server makes it go, by a shrinking height that the page below
// follows.
TEST_F(OfflineBannerTest, GreyUntilTheLinkSaysAnythingAndGoneOnceConnected) {
  mount();
  const Look offline{kGrey, "Offline. Orders are stored locally."};
  // No saved connection (the setup screen): no client, so disconnected.
  EXPECT_EQ(look(), offline);
  EXPECT_GT(bannerHeight(), 0);
  EXPECT_EQ(scope->findChild<QWidget*>(QStringLiteral("page"))->y(), bannerHeight());

  save(link());
  EXPECT_EQ(look(), offline) << "a new client has reported nothing yet";
  // Zero time is enough to fire timers that are already due, which sets the client going; its
  // first frame shows that the socket is open.
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));
  server.pushType("pong");
  ASSERT_TRUE(test_support::waitUntil([&] {
    const QVariant target = scope->banner().sizeAnimation().endValue();
    // An animation without an end value returns an invalid QVariant, whose toInt() is 0 as well,
    // so validity is checked first.
    return target.isValid() && target.toInt() == 0;
  }));
  QVariantAnimation& size = scope->banner().sizeAnimation();
  EXPECT_EQ(size.state(), QAbstractAnimation::Running) << "the bar leaves by a size change";
  EXPECT_EQ(size.duration(), 200);
  EXPECT_EQ(size.easingCurve().type(), QEasingCurve::BezierSpline);
  // A linear curve would be at 0.25 here; more than 0.35 after a quarter of the time means a quick
  // start.
  EXPECT_GT(size.easingCurve().valueForProgress(0.25), 0.35) << "ease-out: fast at first";
  finishResize();
  EXPECT_EQ(bannerHeight(), 0);
  EXPECT_EQ(scope->findChild<QWidget*>(QStringLiteral("page"))->y(), 0);
}

TEST_F(OfflineBannerTest, AFailedAttemptTurnsItRedThenAmberWithTheAttempt) {
  // Stopped before the client exists, so its first attempt is bound to fail.
  server.stop();
  mount();
  save(link());
  timers->advance(0ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return looks->size() >= 3; }));
  // The whole list is compared, so a look that is skipped, repeated or out of order fails the
  // test.
  EXPECT_EQ(*looks, (std::vector<Look>{
                        {kGrey, "Offline. Orders are stored locally."},
                        {kRed,
                         "No server connection. Orders are stored locally and will sync "
                         "when reconnected."},
                        {kAmber, "Reconnect #1…"},
                    }));
  EXPECT_GT(bannerHeight(), 0);
}

TEST_F(OfflineBannerTest, DemoModeHasNoBarWhateverTheState) {
  mount();
  // Shows that the bar is there to begin with; otherwise a height of 0 in demo mode would prove
  // nothing.
  ASSERT_GT(bannerHeight(), 0);
  save(ConnectionConfig::demoConnection("till"));
  finishResize();
  EXPECT_EQ(bannerHeight(), 0);
  save(std::nullopt);
  finishResize();
  EXPECT_GT(bannerHeight(), 0) << "back to setup: disconnected again";
}

// Pictures of the four looks, in English, Russian and Uzbek Cyrillic.
TEST(OfflineBarGallery, TheFourLooks) {
  const std::vector<std::pair<std::string, WsConnectionState>> states{
      {"offline", {WsConnectionStatus::disconnected, std::nullopt, 0}},
      {"connecting", {WsConnectionStatus::connecting, std::nullopt, 0}},
      {"reconnect", {WsConnectionStatus::connecting, "refused", 1}},
      {"no_connection", {WsConnectionStatus::error, "refused", 1}},
  };
  const std::vector<std::pair<std::string, std::optional<AppLocale>>> languages{
      {"en", std::nullopt},
      {"ru", AppLocale{"ru", std::nullopt}},
      {"uz_cyrl", AppLocale{"uz", "Cyrl"}}};
  // Stacks the bars for each language in one window. Nothing about their look is asserted, only
  // that saving gave a result; the suffix keeps the pictures of the languages apart.
  for (const auto& [suffix, locale] : languages) {
    QWidget window;
    ui_kit::AppTheme::light().applyTo(&window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const auto& [name, state] : states) {
      auto* bar = new OfflineBar;
      bar->show(state, lookupAppLocalizations(resolveAppLocale(locale)));
      column->addWidget(bar);
    }
    window.resize(720, 140);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(test_support::saveScreenshot(window, "offline_bars_" + suffix).empty());
  }
}

}  // namespace
}  // namespace cashier
