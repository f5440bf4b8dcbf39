// The shift's chip with its information dialog, the handover question and
// the stale-shift strip, on virtual time in the four languages.
#include "core/models/shift.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/features/shifts/presentation/shift_handover_modal.h"
#include "cashier/features/shifts/presentation/shift_indicator.h"
#include "cashier/features/shifts/presentation/stale_shift_banner.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/money.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using core::DateTime;

// The language that SetUp chooses, so texts are expected in English until a test sets another.
const AppLocale kEnglish{"en", std::nullopt};
// Tests pick from this array by position: 0 is English, 1 Russian, 2 Uzbek in Latin letters and 3
// Uzbek in Cyrillic. A new language belongs at the end, or those cases would change their
// language.
const AppLocale kLocales[] = {
    {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};

// A shift with fixed figures that the dialog's rows are compared with. The status keeps its
// default, which the strip's tests count as open; a closed shift has to be marked by the test.
core::Shift shiftOf(std::string number, DateTime start) {
  core::Shift shift;
  shift.id = "s1";
  shift.shiftNumber = std::move(number);
  shift.userId = "u1";
  shift.userName = "Aziza";
  shift.startTime = start;
  shift.accountingDate = start;
  shift.beginningCash = 150000;
  shift.totalOrders = 37;
  shift.netRevenue = 2450000;
  shift.deviceId = "till-1";
  return shift;
}

// Has the same id and name as the user in shiftOf, so the viewer is the shift's own cashier.
core::User userOf(core::UserRole role, std::vector<std::string> permissions = {}) {
  core::User user;
  user.id = "u1";
  user.name = "Aziza";
  user.role = role;
  user.permissions = std::move(permissions);
  return user;
}

// A missing root or label gives an empty text instead of a crash, so a comparison with the
// expected words fails and the test goes on.
QString textOf(QWidget* root, const char* key) {
  auto* label = root != nullptr ? root->findChild<QLabel*>(QString::fromUtf8(key)) : nullptr;
  return label != nullptr ? label->text() : QString();
}

// The value of the row or card `key` of `root`, empty without one.
QString valueOf(QWidget* root, const char* key) {
  // Looks up the row first and the label inside it second, because the rows use the same name
  // "value" for their labels. A missing row gives an empty text, but root itself must not be null.
  return textOf(root->findChild<QWidget*>(QString::fromUtf8(key)), "value");
}

// A real window with a plain page under the dialogs, driven by fake timers. Tests open and close
// routes on the navigator and wait for the result, as a route appears and leaves with a delay.
class ShiftStateViews : public ::testing::Test {
 protected:
  void SetUp() override {
    setLocale(kEnglish);
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.resize(1280, 800);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
    navigator.show();
    // A fatal failure in SetUp keeps the test body from running, so no test clicks on a window
    // that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  void setLocale(const AppLocale& locale) {
    container.read(localeProvider.notifier()).setState(locale);
  }
  // Read from the container at each call, so texts asked for after setLocale are in the new
  // language.
  const AppLocalizations& l10n() { return *container.read(appLocalizationsProvider); }
  // The content of the top route, whatever it is: while a dialog is open this is the dialog and
  // not the terminal page. Call it before opening one.
  QWidget* page() { return navigator.top()->content(); }
  // Recognises the information dialog by its object name, so the page and the handover question
  // both give null.
  QWidget* dialog() {
    return navigator.top() != nullptr && navigator.top()->content() != nullptr &&
                   navigator.top()->content()->objectName() == QStringLiteral("shift-info")
               ? navigator.top()->content()
               : nullptr;
  }
  // Opens the information dialog of `shift` for `user` and waits for it.
  QWidget* openInfo(const core::Shift& shift, const core::User& user) {
    ShiftIndicator::showInfo(page(), l10n(), shift, user, timers);
    // A non-fatal check, because ASSERT macros return without a value and can't be used in a
    // function that returns one. On a timeout the result is null, which callers check before using
    // it.
    EXPECT_TRUE(test_support::waitUntil([&] { return dialog() != nullptr; }));
    return dialog();
  }
  void closeInfo() {
    QWidget* shown = dialog();
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->findChild<QAbstractButton*>(QStringLiteral("shift-info-close")),
                      Qt::LeftButton);
    // Waits until the route is gone, so the next case doesn't find the old dialog and take it for
    // its own.
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog() == nullptr; }));
  }

  // The order of these members matters: the timers are built on the clock, and the container and
  // the navigator on the timers. Destruction runs the other way, so the navigator goes first and
  // the clock last.
  test_support::FakeClock clock{DateTime::local(2025, 5, 3, 12, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  ProviderContainer container{{timerFactoryProvider.overrideWithValue(timers)}};
  Navigator navigator{timers};
};

// Eight characters is a maximum: shorter numbers stay as they are and are not padded.
TEST_F(ShiftStateViews, TheCompactChipShowsTheLastEightCharactersAndTheFullOneItsStart) {
  struct Case {
    const char* number;
    bool compact;
    const char* shown;
  };
  // "SH-2025-0001" has twelve characters, so the first four, "SH-2", are cut. "00000042" has
  // exactly eight and stays whole.
  const Case cases[] = {
      {"SH-2025-0001", true, "025-0001"},
      {"00000042", true, "00000042"},
      {"7", true, "7"},
      // Characters, not bytes: a Cyrillic number is cut where it reads.
      {"Смена-№12345", true, "а-№12345"},
      {"SH-2025-0001", false, "Shift: SH-2025-0001 · since 09:05"},
  };
  auto* bar = new QWidget(page());
  auto* row = new QVBoxLayout(bar);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    auto* chip = makeConsumerWidget<ShiftIndicator>(
        container, shiftOf(c.number, DateTime::local(2025, 5, 3, 9, 5)), c.compact,
        userOf(core::UserRole::cashier), bar);
    row->addWidget(chip, 0, Qt::AlignLeft);
    EXPECT_EQ(chip->text(), QString::fromUtf8(c.shown));
  }
  // The chip is drawn for the terminal's dark bar.
  QPalette dark = bar->palette();
  dark.setColor(QPalette::Window, QColor::fromRgb(0x1A202C));
  bar->setPalette(dark);
  // Without this a child widget doesn't paint its palette's window colour, and the dark bar would
  // be missing from the picture.
  bar->setAutoFillBackground(true);
  bar->adjustSize();
  // The page is already on screen, and Qt keeps a child added to a visible parent hidden until it
  // is shown.
  bar->show();
  test_support::saveScreenshot(*bar, "shift_chip_compact_and_full");

  auto* chip = bar->findChild<ShiftIndicator*>();
  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog() != nullptr; })) << "a tap opens it";
  // The dialog gives the number in full, not the tail "025-0001" that a compact chip shows.
  EXPECT_EQ(textOf(dialog(), "shift-info-number"), QStringLiteral("SH-2025-0001"));
  closeInfo();
}

// Role and permission act separately: the role decides the cashier and opening cash rows and the
// wording of the revenue card, the permission whether that card is there at all.
TEST_F(ShiftStateViews, TheDialogShowsWhatTheUsersRoleAndRightsAllow) {
  struct Case {
    const char* name;
    core::UserRole role;
    std::vector<std::string> permissions;
    bool cashierRow;
    bool openingCash;
    // No value means that the card must be missing, not that its label is empty.
    std::optional<const char*> revenueLabel;
  };
  const Case cases[] = {
      {"waiter_with_totals",
       core::UserRole::waiter,
       {"finance.sessions.view_totals"},
       false,
       false,
       "My sales"},
      {"waiter", core::UserRole::waiter, {}, false, false, std::nullopt},
      {"cashier", core::UserRole::cashier, {}, true, true, std::nullopt},
      {"cashier_with_totals",
       core::UserRole::cashier,
       {"finance.sessions.view_totals"},
       true,
       true,
       "Revenue"},
  };
  // 2 hours and 5 minutes before the clock's noon.
  const core::Shift shift = shiftOf("SH-0042", DateTime::local(2025, 5, 3, 9, 55));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* info = openInfo(shift, userOf(c.role, c.permissions));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(textOf(info, "shift-info-title"), QStringLiteral("Shift active"));
    // Compares presence with the expectation in both directions, so a row shown to a role that
    // must not see it fails as well.
    EXPECT_EQ(info->findChild<QWidget*>(QStringLiteral("shift-info-cashier")) != nullptr,
              c.cashierRow);
    if (c.cashierRow) {
      EXPECT_EQ(valueOf(info, "shift-info-cashier"), QStringLiteral("Aziza"));
    }
    // This row has the time twice: within its label, and alone as its value below.
    EXPECT_EQ(textOf(info->findChild<QWidget*>(QStringLiteral("shift-info-since")), "label"),
              QStringLiteral("since 09:55"));
    EXPECT_EQ(valueOf(info, "shift-info-since"), QStringLiteral("09:55"));
    EXPECT_EQ(valueOf(info, "shift-info-duration"), QStringLiteral("2h 5m"));
    EXPECT_EQ(valueOf(info, "shift-info-orders"), QStringLiteral("37"));
    EXPECT_EQ(info->findChild<QWidget*>(QStringLiteral("shift-info-opening-cash")) != nullptr,
              c.openingCash);
    if (c.openingCash) {
      // Formats the expected amount with the shared formatter, so the test checks which amount is
      // shown and not how money is written.
      EXPECT_EQ(valueOf(info, "shift-info-opening-cash"),
                QString::fromStdString(core::NumExt::currency(150000)));
    }
    auto* revenue = info->findChild<QWidget*>(QStringLiteral("shift-info-revenue"));
    // Fatal, so the label and amount are read only when the card is there.
    ASSERT_EQ(revenue != nullptr, c.revenueLabel.has_value());
    if (c.revenueLabel) {
      EXPECT_EQ(textOf(revenue, "label"), QString::fromUtf8(*c.revenueLabel));
      EXPECT_EQ(textOf(revenue, "value"), QString::fromStdString(core::NumExt::currency(2450000)));
    }
    // Takes pictures of both waiter cases and of the cashier without permissions; the cashier with
    // totals is checked but not pictured.
    if (c.role == core::UserRole::waiter || c.permissions.empty()) {
      // Lets the opening animation end, so the picture doesn't catch the dialog half way.
      test_support::waitUntilQuiet(test_support::Animations::awaited);
      test_support::saveScreenshot(navigator, std::string("shift_info_") + c.name);
    }
    closeInfo();
  }
}

// The width follows the window between limits: 500 gives 470, which is 94 %, while 1920 is held at
// 680. At 390 the 94 % would be 366.6, but two margins of 12 leave 366.
TEST_F(ShiftStateViews, TheDialogIsNearlyTheWholeWidthOfASmallWindowAndCappedOnALargeOne) {
  struct Case {
    int window;
    int width;
  };
  // On a phone the window's 12 at each side hold it to 366 rather than 94 %.
  for (const Case c :
       {Case{1280, 538}, Case{1920, 680}, Case{1100, 520}, Case{500, 470}, Case{390, 366}}) {
    SCOPED_TRACE(c.window);
    // Resized before the dialog opens, so the width is the one it opens with and not the result of
    // a later resize.
    navigator.resize(c.window, 900);
    QWidget* info = openInfo(shiftOf("SH-0042", clock.now()), userOf(core::UserRole::cashier));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width(), c.width);
    closeInfo();
  }
}

// Calls the text function directly, with no dialog, so start and end can be set freely.
TEST_F(ShiftStateViews, TheDurationIsWholeHoursAndTheMinutesLeftInEachLanguage) {
  const DateTime start = DateTime::local(2025, 5, 3, 9, 55);
  struct Case {
    AppLocale locale;
    DateTime now;
    const char* text;
  };
  // The 59 seconds after 12:00 are dropped, not rounded up. From 09:55 to 10:00 the next day is 24
  // hours and 5 minutes: hours go on past a day. A moment before the start, 09:00 against 09:55,
  // gives zero and not a negative time.
  const Case cases[] = {
      {kLocales[0], DateTime::local(2025, 5, 3, 12, 0, 59), "2h 5m"},
      {kLocales[1], DateTime::local(2025, 5, 3, 12, 0), "2ч 5м"},
      {kLocales[2], DateTime::local(2025, 5, 4, 10, 0), "24s 5d"},
      {kLocales[3], DateTime::local(2025, 5, 3, 9, 55), "0с 0д"},
      {kLocales[0], DateTime::local(2025, 5, 3, 9, 0), "0h 0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    setLocale(c.locale);
    EXPECT_EQ(shiftDurationText(l10n(), start, c.now), QString::fromUtf8(c.text));
  }
}

// An empty name is replaced by the language's word for a cashier, so the sentence never starts
// with a gap. The modal only reports which button was pressed.
TEST_F(ShiftStateViews, TheHandoverNamesTheCashierOrTheWordForOneAndLeavesTheAnswerToItsCaller) {
  struct Case {
    AppLocale locale;
    const char* name;
    const char* explanation;
  };
  const Case cases[] = {
      {kLocales[0], "Aziza",
       "Aziza's shift is open on this device. Close it before opening a new one."},
      {kLocales[0], "",
       "Cashier's shift is open on this device. Close it before opening a new one."},
      {kLocales[1], "",
       "На этом устройстве открыта смена сотрудника Кассир. Чтобы открыть новую, сначала закройте "
       "её."},
      {kLocales[2], "",
       "Bu qurilmada Kassir ning smenasi ochiq. Yangi smena ochish uchun avval uni "
       "yopish kerak."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.explanation);
    setLocale(c.locale);
    core::Shift shift = shiftOf("SH-0042", clock.now());
    shift.userName = c.name;
    // The callbacks hold references to these counters, so the modal must get its clicks while this
    // round of the loop is running.
    int closed = 0;
    int cancelled = 0;
    auto* modal = new ShiftHandoverModal(
        l10n(), shift, [&] { ++closed; }, [&] { ++cancelled; }, page());
    // The text is set when the modal is built, so it can be read before the dialog is shown.
    EXPECT_EQ(textOf(modal, "handover-explanation"), QString::fromUtf8(c.explanation));
    (void)showDialog(page(), modal,
                     {.barrierDismissible = false, .name = QStringLiteral("shiftHandover")});
    ASSERT_TRUE(test_support::waitUntil([&] { return modal->isVisible(); }));
    if (c.locale.languageCode == "en" && *c.name == '\0') {
      test_support::saveScreenshot(navigator, "shift_handover_empty_name");
    }
    // Both buttons are pressed on the same modal, which works only because the first press leaves
    // it open.
    QTest::mouseClick(modal->findChild<QAbstractButton*>(QStringLiteral("closeAndOpenNew")),
                      Qt::LeftButton);
    QTest::mouseClick(modal->findChild<QAbstractButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    // Exactly one call for each button, so neither press triggers the other's callback.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(modal->isVisible()) << "closing is the caller's";
    // Here the test plays the caller and takes the route off itself.
    navigator.pop();
    // The route count shows that the handover is gone, leaving the terminal page; dialog() knows
    // only the information dialog.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return dialog() == nullptr && navigator.routes().size() == 1; }));
  }
}

// Puts the strip at the top of a column with free space under it, so its height is its own choice
// and can be seen to drop to zero.
class StaleShiftStrip : public ShiftStateViews {
 protected:
  void SetUp() override {
    // Needed first: page() below returns the page that the base set-up pushes.
    ShiftStateViews::SetUp();
    holder = new QWidget(page());
    auto* column = new QVBoxLayout(holder);
    // With no margins or spacing, the strip can be as wide as its holder and positions are counted
    // from the edge.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    banner = makeConsumerWidget<StaleShiftBanner>(container, holder);
    column->addWidget(banner);
    // Takes the remaining height; otherwise the layout could stretch the strip over the whole
    // holder.
    column->addStretch();
    holder->resize(1280, 200);
    holder->show();
  }
  // Writes to the provider and not to the strip, so the tests cover the path from a change of the
  // current shift to what is shown. No value clears the current shift.
  void setShift(std::optional<core::Shift> shift) {
    if (shift) {
      container.read(currentShiftProvider.notifier()).setState(*shift);
    } else {
      container.read(currentShiftProvider.notifier()).clear();
    }
  }
  QLabel* text() { return banner->findChild<QLabel*>(QStringLiteral("stale-shift-banner")); }

  // Owned through Qt parents: the page owns the holder and the holder owns the strip, so nothing
  // is deleted here.
  QWidget* holder = nullptr;
  StaleShiftBanner* banner = nullptr;
};

TEST_F(StaleShiftStrip, ShowsOnlyForAnOpenShiftOfAnEarlierDayAndTakesNoSpaceOtherwise) {
  // Five minutes past midnight: the day turned a moment ago.
  clock.set(DateTime::local(2025, 5, 3, 0, 5));
  // Only fifteen minutes before the clock's time, but on the day before: the calendar day decides
  // and not the hours that have passed.
  const DateTime lateYesterday = DateTime::local(2025, 5, 2, 23, 50);
  core::Shift closed = shiftOf("SH-12", lateYesterday);
  closed.status = core::ShiftStatus::closed;
  struct Case {
    const char* name;
    std::optional<core::Shift> shift;
    bool shown;
  };
  // Shown and hidden cases alternate to cover both changes. The last one must be shown, because
  // the checks after the loop read its text and size.
  const Case cases[] = {
      {"yesterday", shiftOf("SH-12", lateYesterday), true},
      {"today", shiftOf("SH-13", DateTime::local(2025, 5, 3, 0, 1)), false},
      {"none", std::nullopt, false},
      {"closed", closed, false},
      {"yesterday_again", shiftOf("SH-12", lateYesterday), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setShift(c.shift);
    ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown() == c.shown; }));
    // Waited for separately, since the layout may give the strip its new height after shown() has
    // already changed.
    ASSERT_TRUE(test_support::waitUntil([&] { return (banner->height() > 0) == c.shown; }));
    EXPECT_EQ(text()->isVisible(), c.shown);
  }
  EXPECT_EQ(text()->text(),
            QStringLiteral("Shift SH-12 has been open since 02.05.2025. Close it."));
  EXPECT_EQ(text()->alignment(), Qt::AlignCenter);
  EXPECT_EQ(banner->width(), holder->width());
  test_support::saveScreenshot(*holder, "stale_shift_banner");

  // Only the language changes here, so the visible strip must rewrite its text without a new
  // shift.
  setLocale(kLocales[3]);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return text()->text() == QStringLiteral("SH-12 смена 02.05.2025дан бери очиқ. Уни ёпинг.");
  }));
}

TEST_F(StaleShiftStrip, KeepsItsTextBelowTheTopInsetAndNotAboveTheBottomOne) {
  // Gives the holder 24 at the top and 30 at the bottom, different values so that one can't pass
  // for the other.
  SafeAreaScope::install(holder)->setInsets(QMargins(0, 24, 0, 30));
  setShift(shiftOf("SH-12", DateTime::local(2025, 5, 2, 9, 0)));
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown() && text()->isVisible(); }));
  // The inset of 24 and the strip's own padding of 12 put the text at 36 or lower.
  ASSERT_TRUE(test_support::waitUntil([&] { return text()->y() >= 24 + 12; }));
  // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A label from 36 with
  // height 20 ends at row 55, and in a strip of 68 that leaves 68 - 55 - 1 = 12.
  EXPECT_EQ(banner->height() - text()->geometry().bottom() - 1, 12) << "no bottom inset";
  test_support::saveScreenshot(*holder, "stale_shift_banner_top_inset");

  // Drops only the inset and keeps the padding. The position is read at once with no wait, so the
  // setter has to lay the strip out before it returns.
  banner->setPadTopInset(false);
  EXPECT_EQ(text()->y(), 12) << "under a strip that keeps clear of it already";
}

}  // namespace
}  // namespace cashier
