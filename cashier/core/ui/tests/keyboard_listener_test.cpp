// The on-screen keyboard in a till's window: a settings holder, a navigator
// with real fields, and the listener that raises and hides the keyboard.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;
using ui_kit::KeyboardLayout;

namespace cashier {
namespace {

// A big screen that shrinks above a bottom inset unless told not to.
class TerminalStandIn : public QWidget {
 public:
  explicit TerminalStandIn(QWidget* parent) : QWidget(parent) {}
  // Sets the height the way a screen would: when resizeToAvoidKeyboard has no answer, shrinking is
  // the default. With an area of 500 and an inset of 200 the height is 300, or the full 500 if
  // told not to shrink.
  void fit(int areaHeight) {
    const auto shrink = resizeToAvoidKeyboard(this);
    const int inset = shrink.value_or(true) ? BottomInsetScope::of(this) : 0;
    setFixedHeight(areaHeight - inset);
  }
};

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences are kept in a temporary directory, so no test reads or changes real
    // settings.
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
            std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }))),
    });
    window = std::make_unique<QWidget>();
    std::tie(scope, navigator) = settings_test::mountSettingsWindow(*window, *container, timers);
    // Added before the home page is pushed, so the observer hears of every route the test opens.
    navigator->addObserver(&keyboardRouteObserver());
    listener = new KeyboardFocusListener(*container, navigator);

    auto* page = new QWidget;
    auto* fields = new QVBoxLayout(page);
    name = new QLineEdit(page);
    readOnly = new QLineEdit(QStringLiteral("fixed"), page);
    readOnly->setReadOnly(true);
    button = new QPushButton(QStringLiteral("Apply"), page);
    terminal = new TerminalStandIn(page);
    fields->addWidget(name);
    fields->addWidget(readOnly);
    fields->addWidget(button);
    fields->addWidget(terminal);
    fields->addStretch();
    (void)navigator->push(pageRoute(page, QStringLiteral("home")));
  }

  void show(QSize size) {
    window->resize(size);
    window->show();
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
  }

  void TearDown() override {
    // The observer has to come off first, because the navigator goes with the window.
    navigator->removeObserver(&keyboardRouteObserver());
    window.reset();
  }

  int inset() { return container->read(virtualKeyboardInsetProvider); }
  // Looked up anew on each call, so it gives null once the entry has been deleted.
  QWidget* entry() const {
    return navigator->findChild<QWidget*>(QString::fromUtf8(KeyboardFocusListener::kEntryName));
  }
  void focus(QLineEdit* field) { QTest::mouseClick(field, Qt::LeftButton); }

  // Declared first and so destroyed last: the container with its store goes before the directory
  // it keeps its files in.
  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  KeyboardFocusListener* listener = nullptr;
  QLineEdit* name = nullptr;
  QLineEdit* readOnly = nullptr;
  QPushButton* button = nullptr;
  TerminalStandIn* terminal = nullptr;
};

TEST_F(KeyboardTest, ShowsForAFieldKeepsItThroughTapsElsewhereAndHidesOnDone) {
  show({1280, 800});
  focus(readOnly);
  EXPECT_FALSE(listener->isShown()) << "a read-only field";

  focus(name);
  ASSERT_TRUE(listener->isShown());
  ASSERT_NE(entry(), nullptr);
  // The keyboard counts as shown before its height reaches the provider, so the inset has to be
  // waited for.
  ASSERT_TRUE(test_support::waitUntil([&] { return inset() > 0; }, 5s));
  EXPECT_EQ(inset(), listener->keyboard()->height());
  EXPECT_EQ(entry()->geometry().bottom() + 1, navigator->height());
  EXPECT_EQ(BottomInsetScope::of(name), inset());

  auto* keyboard = listener->keyboard();
  // Taps the digit keys 0 to 9 twice. The text comes out whole only if the field keeps receiving
  // input after each tap on the keyboard.
  for (int i = 0; i < 20; ++i) {
    QTest::mouseClick(
        keyboard->findChild<QAbstractButton*>(QStringLiteral("vk_key_") + QString::number(i % 10)),
        Qt::LeftButton);
  }
  EXPECT_EQ(name->text(), QStringLiteral("01234567890123456789"));
  EXPECT_TRUE(name->hasFocus());

  // Typing left the caret at 20. Moving it to 5 makes a lost position visible, since a caret reset
  // to either end would not be there.
  name->setCursorPosition(5);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(listener->isShown()) << "a tap on a button keeps the keyboard";
  ASSERT_TRUE(test_support::waitUntil([&] { return name->hasFocus(); }, 5s));
  // The focus comes back on a later turn, so the caret is checked when the loop has gone quiet and
  // nothing more can move it.
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(name->cursorPosition(), 5) << "and the caret where it was";

  QTest::mouseClick(keyboard->findChild<QAbstractButton*>(QStringLiteral("vk_done")),
                    Qt::LeftButton);
  EXPECT_FALSE(listener->isShown());
  EXPECT_EQ(inset(), 0);
  EXPECT_FALSE(name->hasFocus());
}

// A keyboard left up would belong to a field that the dialog now covers. Closing the dialog does
// not bring it back by itself; the field is tapped again.
TEST_F(KeyboardTest, ADialogClosesTheKeyboardAndTakesTheFocusFromTheField) {
  show({1280, 800});
  focus(name);
  // Waiting for a real inset first gives the later check for 0 a meaning.
  ASSERT_TRUE(test_support::waitUntil([&] { return inset() > 0; }, 5s));
  (void)showDialog(name, new QPushButton(QStringLiteral("OK")));
  EXPECT_FALSE(listener->isShown());
  EXPECT_FALSE(name->hasFocus());
  EXPECT_EQ(inset(), 0);

  navigator->pop();
  focus(name);
  ASSERT_TRUE(listener->isShown());
  keyboardRouteObserver().dismiss();  // the shell switched screens
  EXPECT_FALSE(listener->isShown());
}

TEST_F(KeyboardTest, StaysAwayOnPhonesAndWhenSwitchedOff) {
  show({390, 844});
  focus(name);
  EXPECT_FALSE(listener->isShown()) << "a phone";

  window->resize(1280, 800);
  QCoreApplication::processEvents();
  // The callback gets the settings as const, so it changes a copy and returns it.
  scope->state().update([](const PosSettings& s) {
    PosSettings off = s;
    off.virtualKeyboardEnabled = false;
    return off;
  });
  QCoreApplication::processEvents();
  // The field may still have the focus from the phone part, and a tap would then change nothing.
  // Going through the read-only field makes the next tap a new focus.
  focus(readOnly);
  focus(name);
  EXPECT_FALSE(listener->isShown()) << "switched off";
}

// The script decides when there is one: uz with Cyrl gives cyrillic, uz with Latn or with none
// gives latin. With no locale at all the layout is latin too.
TEST_F(KeyboardTest, OpensInTheLayoutOfTheLanguage) {
  struct Case {
    std::optional<AppLocale> locale;
    KeyboardLayout layout;
  };
  for (const auto& c :
       std::vector<Case>{{std::nullopt, KeyboardLayout::latin},
                         {AppLocale{"en", std::nullopt}, KeyboardLayout::latin},
                         {AppLocale{"uz", std::nullopt}, KeyboardLayout::latin},
                         {AppLocale{"uz", "Latn"}, KeyboardLayout::latin},
                         {AppLocale{"uz", "Cyrl"}, KeyboardLayout::cyrillic},
                         {AppLocale{"ru", std::nullopt}, KeyboardLayout::cyrillic}}) {
    EXPECT_EQ(keyboardLayoutFromLocale(c.locale), c.layout);
  }
  // Set before the field is tapped, as the layout is checked on the keyboard that this tap opens.
  container->read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  show({1280, 800});
  focus(name);
  ASSERT_TRUE(listener->isShown());
  EXPECT_EQ(listener->keyboard()->layout(), KeyboardLayout::cyrillic);
  test_support::saveScreenshot(*window, "keyboard_in_window_uz_cyrl");
}

TEST_F(KeyboardTest, ADesktopScreenShrinksAboveTheKeyboardATabletOneDoesNot) {
  // Both sizes are large enough for the keyboard to appear; they differ in whether the screen
  // gives way to it.
  for (auto [size, shrinks] :
       {std::pair{QSize(1280, 800), true}, std::pair{QSize(900, 1200), false}}) {
    SCOPED_TRACE(size.width());
    show(size);
    focus(name);
    ASSERT_TRUE(test_support::waitUntil([&] { return inset() > 0; }, 5s));
    terminal->fit(500);
    EXPECT_EQ(terminal->height(), shrinks ? 500 - inset() : 500);
    // Done also takes the focus from the field, so the tap in the next pass raises the keyboard
    // again. The inset drops to 0, and the height is back to 500 in both cases.
    QTest::mouseClick(listener->keyboard()->findChild<QAbstractButton*>(QStringLiteral("vk_done")),
                      Qt::LeftButton);
    terminal->fit(500);
    EXPECT_EQ(terminal->height(), 500);
  }
}

TEST_F(KeyboardTest, ARemovedListenerHidesTheKeyboardAndLetsGoOfTheObserver) {
  show({1280, 800});
  focus(name);
  ASSERT_TRUE(listener->isShown());
  // Held by pointer because it is hidden at once but deleted later, so it can still be asked about
  // its visibility after the listener is gone.
  auto* keyboard = entry();
  delete listener;
  listener = nullptr;
  EXPECT_FALSE(keyboard->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(entry(), nullptr);
  keyboardRouteObserver().dismiss();  // nothing left to call
  // Moves the focus to the field afresh, which would raise a keyboard if something still followed
  // the focus.
  focus(readOnly);
  focus(name);
  EXPECT_EQ(entry(), nullptr);
}

}  // namespace
}  // namespace cashier
