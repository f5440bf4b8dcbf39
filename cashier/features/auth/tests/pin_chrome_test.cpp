// The pieces the two PIN screens share: the photos behind them, the split
// arrangement, the support badge and the tips, on virtual time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/features/auth/presentation/pin_chrome.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Builds single pieces in a plain window, without a navigator or a server. Only the timer factory
// is replaced in the container, so tips and pulses move when a test advances the timers.
class PinChromeTest : public ::testing::Test {
 protected:
  // A split layout in a window of `size`, with no back button and no actions.
  PinSplitLayout* split(QSize size, QWidget* back = nullptr, std::vector<QWidget*> actions = {}) {
    // To be called once in a test: the window takes a layout here, and Qt refuses a second one on
    // the same widget.
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* shown = makeConsumerWidget<PinSplitLayout>(container, new QLabel(QStringLiteral("PIN")),
                                                     back, std::move(actions));
    layout->addWidget(shown);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return shown;
  }
  template <typename W = QWidget>
  W* find(const char* key) const {
    return window.findChild<W*>(QString::fromLatin1(key));
  }

  // The order of these members matters. Each is built from those above it, and the window, being
  // last, is destroyed first, so its widgets go while the container and the timers they use still
  // exist.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  ProviderContainer container{
      {timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers))}};
  QWidget window;
};

TEST(PinChromeSizes, PanelWidthTakesAShareOfTheWindowWithinItsBoundsAndNeverOverHalf) {
  struct Case {
    double width, scale, panel;
  };
  // At 1280 the share is 38 %, or 486.4. At 2000 it would be 760 and stops at the upper bound of
  // 560. At 800 it would be 304; the lower bound lifts it, but half the window holds it at 400. A
  // scale of 1.5 raises the lower bound to 630, still under the half of 1280.
  for (const Case c : std::vector<Case>{
           {1280, 1, 486.4}, {800, 1, 400}, {2000, 1, 560}, {1280, 1.5, 630}, {0, 1, 0}}) {
    SCOPED_TRACE(c.width);
    EXPECT_DOUBLE_EQ(PinSplitLayout::panelWidthFor(c.width, c.scale), c.panel);
  }
}

TEST(PinChromeSizes, ThePhotoDecodesAtTheShownWidthInDevicePixelsUpTo1999) {
  struct Case {
    double width, ratio;
    int decode;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The width is multiplied by the ratio, rounded and capped: 800 by 1.5 is 1200, 800 by 3 would
  // be 2400 and becomes 1999, and 1332.5 by 1.5 is 1998.75, rounded to 1999. Infinite, NaN and
  // zero widths say nothing about the size, so they get the cap. Tiny ones still give at least 1,
  // since 0.2 would round to 0.
  for (const Case c : std::vector<Case>{{800, 1.5, 1200},
                                        {800, 3, 1999},
                                        {inf, 1, 1999},
                                        {std::nan(""), 1, 1999},
                                        {0, 2, 1999},
                                        {0.5, 1, 1},
                                        {0.2, 1, 1},
                                        {1332.5, 1.5, 1999},
                                        {999.5, 1, 1000}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(PinBackground::decodeWidthFor(c.width, c.ratio), c.decode);
  }
}

TEST_F(PinChromeTest, TheBackgroundDecodesItsPhotoAtItsWidthAndAMissingOneDrawsNothing) {
  LoginBackground photo;
  LoginBackground missing({.image = QStringLiteral(":/assets/images/none.webp")});
  // A photo that cannot be loaded has to settle too; if it did not, this wait would run out.
  ASSERT_TRUE(test_support::waitUntil([&] { return photo.settled() && missing.settled(); }));
  // Without a decode width the photo comes at 1920 pixels.
  EXPECT_EQ(photo.image().width(), 1920);
  EXPECT_TRUE(missing.image().isNull());

  PinBackground side;
  side.resize(800, 600);
  side.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&side));
  ASSERT_TRUE(test_support::waitUntil([&] { return side.background()->settled(); }));
  // The expected width is computed from the real device pixel ratio, as that depends on the screen
  // the test runs on.
  EXPECT_EQ(side.background()->image().width(),
            PinBackground::decodeWidthFor(800, side.devicePixelRatioF()));
}

TEST_F(PinChromeTest, ScreensMadeWhileThePhotoDecodesShareOneDecodeAndCoverEverySize) {
  // A width no other test decodes at, so that the decode starts here.
  const LoginBackground::Options options{.decodeWidth = 1217};
  LoginBackground first(options);
  auto closed = std::make_unique<LoginBackground>(options);
  LoginBackground second(options);
  ASSERT_FALSE(first.settled()) << "the decode runs off the UI thread";
  // One of the three goes away in mid-decode. The shared result must still reach the other two,
  // and nothing may be delivered to the destroyed one.
  closed.reset();
  ASSERT_TRUE(test_support::waitUntil([&] { return first.settled() && second.settled(); }));
  EXPECT_EQ(first.image().width(), 1217);
  // Images have equal cache keys when they share the same pixel data, so this tells one shared
  // decode from two equal ones.
  EXPECT_EQ(first.image().cacheKey(), second.image().cacheKey()) << "one decode for both";
  const LoginBackground later(options);
  EXPECT_TRUE(later.settled()) << "a decoded photo shows at once";

  // The painted picture follows the size: every corner is covered, also
  // after a change to a shape of other proportions.
  for (const QSize size : {QSize(400, 300), QSize(300, 500), QSize(400, 300)}) {
    SCOPED_TRACE(size.width());
    first.resize(size);
    const QImage shown = first.grab().toImage();
    // Two opposite corners are enough: a picture too short in either direction misses at least one
    // of them.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)}) {
      EXPECT_EQ(shown.pixelColor(corner).alpha(), 255);
    }
  }
}

TEST_F(PinChromeTest, TheBadgeIsCompactWhenThePanelIsShorterThan700) {
  // The panel is 48 pixels lower than the window. A height of 747 leaves it 699, just under the
  // limit, and 748 below gives exactly 700, which is no longer compact.
  PinSplitLayout* layout = split(QSize(1280, 700 + 48 - 1));
  auto* badge = find<PinSupportBadge>("pin-split-badge");
  ASSERT_EQ(badge, layout->badge());
  EXPECT_TRUE(badge->isCompact());
  EXPECT_FALSE(find("pin-support-caption")->isVisibleTo(&window));
  window.resize(1280, 700 + 48);
  // The result is not used, as the two expectations after it report which of the conditions
  // failed.
  test_support::waitUntil(
      [&] { return !badge->isCompact() && find("pin-support-caption")->isVisibleTo(&window); });
  EXPECT_FALSE(badge->isCompact());
  EXPECT_TRUE(find("pin-support-caption")->isVisibleTo(&window));
}

TEST_F(PinChromeTest, CornersHoldOnlyWhatIsGiven) {
  split(QSize(1280, 800));
  EXPECT_EQ(find("pin-split-actions"), nullptr);
  EXPECT_EQ(find("pin-floating-button"), nullptr);
  const QRect panel = find("pin-split-side")->geometry();
  // The share of 1280 is 486.4, laid out as 486 whole pixels. QRect::right() is the last pixel
  // inside, hence 1279 for a panel that touches the edge.
  EXPECT_EQ(panel.width(), 486);
  EXPECT_EQ(panel.right(), 1279);
}

TEST_F(PinChromeTest, ABackButtonSitsTopLeftAndTheActionsTopRight) {
  int backs = 0;
  auto* back = new PinFloatingButton(ui_kit::Icon::arrowBack, [&] { ++backs; });
  // Built with an empty callback: the click below must do nothing, and in particular must not call
  // the empty function.
  auto* inert = new PinFloatingButton(ui_kit::Icon::logout, {}, QStringLiteral("Log out"));
  split(QSize(1280, 800), back, {inert});
  QTest::mouseClick(back, Qt::LeftButton);
  QTest::mouseClick(inert, Qt::LeftButton);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(inert->toolTip(), QStringLiteral("Log out"));
  EXPECT_EQ(back->pos(), QPoint(16, 16));
  const QRect actions = find("pin-split-actions")->geometry();
  EXPECT_EQ(actions.top(), 16);
  EXPECT_EQ(actions.right(), 1280 - 16 - 1);
  // The gap of 10 follows each action including the last, so the button ends 10 pixels before its
  // row does.
  EXPECT_EQ(inert->geometry().right(), actions.width() - 10 - 1) << "a gap after the last action";
}

TEST_F(PinChromeTest, TheCornersAndThePanelKeepInsideTheSafeArea) {
  // The scope is on the window before the layout is built, so the first check covers insets known
  // from the start and the later ones cover changes.
  SafeAreaScope* safeArea = SafeAreaScope::install(&window);
  safeArea->setInsets(QMargins(30, 20, 40, 25));
  auto* back = new PinFloatingButton(ui_kit::Icon::arrowBack, {});
  split(QSize(1280, 800), back, {new PinFloatingButton(ui_kit::Icon::logout, {})});
  // Works out each position from the insets plus the fixed margins, so the same checks serve for
  // all three sets. With a right inset of 40 the actions end at 1280 - 40 - 16 - 1 = 1223.
  const auto check = [&](QMargins insets) {
    EXPECT_EQ(back->pos(), QPoint(insets.left() + 16, insets.top() + 16));
    const QRect actions = find("pin-split-actions")->geometry();
    EXPECT_EQ(actions.top(), insets.top() + 16);
    EXPECT_EQ(actions.right(), 1280 - insets.right() - 16 - 1);
    const QWidget* side = find("pin-split-side");
    EXPECT_EQ(side->geometry().right(), 1279) << "the grey reaches the edge";
    // The panel is nested inside the side area, so its position is mapped to the window before it
    // is compared with the insets.
    const QRect panel(find("pin-split-panel")->mapTo(&window, QPoint()),
                      find("pin-split-panel")->size());
    EXPECT_LE(panel.right(), 1280 - insets.right() - 28 - 1);
    EXPECT_GE(panel.top(), insets.top() + 24);
  };
  check(QMargins(30, 20, 40, 25));
  // The insets change when the device turns: the layout follows them.
  safeArea->setInsets(QMargins(0, 44, 0, 34));
  check(QMargins(0, 44, 0, 34));
  safeArea->setInsets({});
  check({});
}

TEST_F(PinChromeTest, ThePhotoIsHiddenFromAssistiveTools) {
  auto* photo = new LoginBackground(&window);
  // An ordinary label beside the photo serves as the control: it shows that the invisible state
  // belongs to the photo and not to the whole window.
  auto* text = new QLabel(QStringLiteral("PIN"), &window);
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(photo);
  QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(text);
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(readable, nullptr);
  EXPECT_TRUE(hidden->state().invisible);
  EXPECT_FALSE(hidden->state().focusable);
  EXPECT_EQ(hidden->role(), QAccessible::NoRole);
  EXPECT_TRUE(hidden->text(QAccessible::Name).isEmpty());
  EXPECT_FALSE(readable->state().invisible) << "only the photo is hidden";
}

TEST_F(PinChromeTest, TipsTurnEvery15SecondsAndComeRoundAfterEleven) {
  split(QSize(1280, 800));
  auto* ticker = find<PinTipsTicker>("pin-tips");
  const QStringList tips = pinTips(*container.read(appLocalizationsProvider));
  ASSERT_EQ(tips.size(), 11);
  EXPECT_EQ(ticker->tip(), tips[0]);
  timers->advance(15s);
  EXPECT_EQ(ticker->tip(), tips[1]);
  // Ten more turns of 15 seconds after the first make eleven, which brings the ticker from the
  // second tip past the last and back to the first.
  timers->advance(150s);
  EXPECT_EQ(ticker->tip(), tips[0]);
  EXPECT_LE(ticker->width(), 630);
}

TEST(PinTips, EveryLanguageHasElevenDistinctTips) {
  for (const AppLocale& locale : supportedLocales()) {
    const QStringList tips = pinTips(lookupAppLocalizations(locale));
    // A set drops repeats, so a tip copied within a language would leave fewer than eleven.
    EXPECT_EQ(std::set<QString>(tips.begin(), tips.end()).size(), 11U);
  }
}

TEST_F(PinChromeTest, TheBadgePulsesEveryFourSecondsOnlyWhileShown) {
  split(QSize(1280, 800));
  auto* badge = find<PinSupportBadge>("pin-split-badge");
  // One millisecond short of the period, so the next step shows that the pulse comes at four
  // seconds and not before.
  timers->advance(3999ms);
  EXPECT_EQ(badge->pulses(), 0);
  timers->advance(1ms);
  EXPECT_EQ(badge->pulses(), 1);
  // Counted relative to what runs now, because other pieces of the layout keep timers as well.
  // Hiding the badge must stop exactly one.
  const std::size_t running = timers->activeCount();
  badge->hide();
  EXPECT_EQ(timers->activeCount(), running - 1);
  // Long enough for two more pulses if the timer had merely been muted.
  timers->advance(8s);
  EXPECT_EQ(badge->pulses(), 1);
}

}  // namespace
}  // namespace cashier
