// The settings page over the real settings holder, window mode controller and
// locale notifier: the column of cards, and the preference cards driven by taps
// and typing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/settings/presentation/page/settings_rows.h"
#include "cashier/features/settings/presentation/page/settings_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_window_port.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Object names from top to bottom. A section with nothing to show, such as ReadyAlertSection on
// the desktop, keeps its place in the column, so one list serves both runs.
const std::vector<std::string> kOrder{"AppearanceSection",
                                      "CustomizationSection",
                                      "KeyboardSection",
                                      "ReadyAlertSection",
                                      "NoteRecommendationsSection",
                                      "LanguageSection",
                                      "ReceiptLanguageSection",
                                      "PrinterSection",
                                      "ScaleSection",
                                      "FiscalSection",
                                      "ManageSessionsSection",
                                      "UpdatesSection",
                                      "AboutSection",
                                      "DiagnosticsSection"};

// Walks the layout and not the visible children, so hidden sections are listed too. Items without
// a widget, such as spacers, are passed over.
std::vector<std::string> columnOrder(const SettingsPageTill& till) {
  auto* column = till.find(QStringLiteral("settings-column"));
  std::vector<std::string> names;
  for (int i = 0; i < column->layout()->count(); ++i) {
    if (QWidget* widget = column->layout()->itemAt(i)->widget()) {
      names.push_back(widget->objectName().toStdString());
    }
  }
  return names;
}

// The room between the bottom of one section and the top of the next.
int gapBetween(const SettingsPageTill& till, const char* above, const char* below) {
  // Both geometries are relative to the parent, so the result has meaning only for sections of the
  // same column. Top plus height is the first row below a section: a top of 100 and a height of 50
  // give 150, and a next section at 166 is 16 away.
  const QWidget* top = till.find(QString::fromLatin1(above));
  const QWidget* bottom = till.find(QString::fromLatin1(below));
  return bottom->geometry().top() - (top->geometry().top() + top->height());
}

// Starts from default settings, so a test names just the values it depends on.
PosSettings with(const std::function<void(PosSettings&)>& change) {
  PosSettings settings;
  change(settings);
  return settings;
}

TEST(SettingsPage, SectionsStandInOrderWithTheirGapsAndTheDesktopLeavesOutNotifications) {
  for (const bool mobileAlerts : {false, true}) {
    SCOPED_TRACE(mobileAlerts ? "mobile alerts" : "desktop");
    SettingsPageTill till({.mobileAlerts = mobileAlerts});
    EXPECT_EQ(columnOrder(till), kOrder);
    const int gap = qRound(s(till.screen, 16));
    // The layout may still be moving when the till is ready, so the first gap is waited for. The
    // checks after it read the geometry once, which is why a timeout here ends the test.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return gapBetween(till, "AppearanceSection", "CustomizationSection") == gap; }));
    EXPECT_EQ(gapBetween(till, "LanguageSection", "ReceiptLanguageSection"), gap);
    EXPECT_EQ(gapBetween(till, "PrinterSection", "ScaleSection"), gap);
    // The fiscal card is hidden while the tax flag is not true: its gaps stay.
    EXPECT_EQ(gapBetween(till, "ScaleSection", "ManageSessionsSection"), 2 * gap);
    auto* alerts = till.find(QStringLiteral("ReadyAlertSection"));
    if (mobileAlerts) {
      EXPECT_EQ(gapBetween(till, "KeyboardSection", "ReadyAlertSection"), gap);
      EXPECT_NE(till.find(QStringLiteral("settings-ready-alert-vibrate")), nullptr);
      // Its own gap: from the bottom of its card to the next card.
      const QWidget* card =
          till.find(QStringLiteral("settings-ready-alert-vibrate"))->parentWidget();
      // The row's parent is taken as the card, and the card's geometry counts from the section's
      // top, so that top is added. QRect::bottom() is the last row inside the rectangle, hence the
      // 1: a card from 0 with a height of 50 has its bottom at 49.
      EXPECT_EQ(till.find(QStringLiteral("NoteRecommendationsSection"))->geometry().top() -
                    (alerts->geometry().top() + card->geometry().bottom() + 1),
                gap)
          << alerts->geometry().top() << " " << alerts->height() << " card "
          << card->geometry().top() << " " << card->height();
    } else {
      // The desktop section shrinks to nothing and brings no gap with it, unlike the fiscal card
      // above, so its two neighbours stand one gap apart.
      EXPECT_EQ(alerts->height(), 0);
      EXPECT_EQ(gapBetween(till, "KeyboardSection", "NoteRecommendationsSection"), gap);
    }
  }
}

TEST(SettingsPage, TheBackArrowCallsBackAndTheKioskSwitchDrivesTheWindow) {
  SettingsPageTill till;
  till.tap(QStringLiteral("settings-back"));
  EXPECT_EQ(till.backs, 1);
  auto* kiosk = till.find<SwitchRow>(QStringLiteral("settings-kiosk"));
  EXPECT_FALSE(kiosk->isChecked());
  till.tap(QStringLiteral("settings-kiosk"));
  // The window and the row are waited for separately, since neither has to have changed by the
  // time the tap returns. The second tap checks the way back, so the switch is not just one that
  // turns on.
  ASSERT_TRUE(test_support::waitUntil([&] { return till.windowPort->fullScreen(); }));
  EXPECT_TRUE(test_support::waitUntil([&] { return kiosk->isChecked(); }));
  till.tap(QStringLiteral("settings-kiosk"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.windowPort->fullScreen(); }));
  EXPECT_TRUE(test_support::waitUntil([&] { return !kiosk->isChecked(); }));
}

TEST(SettingsPage, TheTableSettingsRowIsOnlyForASignedInUserWhoIsNoWaiter) {
  struct Case {
    const char* name;
    std::optional<core::UserRole> role;
    bool shown;
  };
  for (const Case& c :
       {Case{"nobody", std::nullopt, false}, Case{"waiter", core::UserRole::waiter, false},
        Case{"cashier", core::UserRole::cashier, true},
        Case{"admin", core::UserRole::admin, true}}) {
    SCOPED_TRACE(c.name);
    SettingsPageTill till;
    // Without a role no user is set at all, which is the signed-out case. The page is already
    // built when setUser() runs, so the row has to follow the change, not just read the user once.
    if (c.role) {
      core::User user;
      user.id = "u1";
      user.name = "Aziza";
      user.role = *c.role;
      till.container->read(currentUserProvider.notifier()).setUser(user);
    }
    // The row has to exist in all four cases and differ in visibility alone. The null check keeps
    // a renamed row from passing as a hidden one.
    auto* row = till.find(QStringLiteral("settings-table-settings"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(test_support::waitUntil([&] { return row->isVisible() == c.shown; }));
  }
}

TEST(SettingsPage, OnAPhoneTheKeyboardSwitchShowsOffAndTakesNoTap) {
  // The keyboard is stored as on, so a switch that shows off on the phone can have got that from
  // the phone layout and not from the setting.
  const PosSettings stored = with([](PosSettings& s) { s.virtualKeyboardEnabled = true; });
  {
    SettingsPageTill phone({.stored = stored, .width = 390, .height = 844});
    ASSERT_TRUE(isPhone(phone.screen));
    auto* keys = phone.find<SwitchRow>(QStringLiteral("settings-virtual-keyboard"));
    EXPECT_FALSE(keys->isChecked());
    EXPECT_FALSE(keys->isEnabled());
    EXPECT_EQ(keys->subtitle(), QStringLiteral("Only available on tablet and desktop"));
    phone.tap(QStringLiteral("settings-virtual-keyboard"));
    // No change is expected, so there is no condition to wait for. The loop runs until it is
    // quiet, and a write caused by the tap would show in the stored value by then.
    test_support::waitUntilQuiet();
    EXPECT_TRUE(phone.stored().virtualKeyboardEnabled);
    EXPECT_FALSE(keys->isChecked());
  }
  // The same stored settings at the default 1366 by 768 are the counterpart: the switch shows the
  // stored value, has no subtitle, and its tap is written.
  SettingsPageTill desk({.stored = stored});
  auto* keys = desk.find<SwitchRow>(QStringLiteral("settings-virtual-keyboard"));
  EXPECT_TRUE(keys->isChecked());
  EXPECT_TRUE(keys->subtitle().isEmpty());
  desk.tap(QStringLiteral("settings-virtual-keyboard"));
  EXPECT_TRUE(test_support::waitUntil([&] { return !desk.stored().virtualKeyboardEnabled; }));
  EXPECT_FALSE(keys->isChecked());
}

TEST(SettingsPage, TheSizeChipsChooseByExactValueAndTheChosenOneIgnoresATap) {
  // Collects all checked chips and does not stop at the first, so two chips chosen at once would
  // fail the comparisons below.
  const auto chosen = [](const SettingsPageTill& till) {
    std::vector<std::string> keys;
    for (const char* key : {"interface-scale-90", "interface-scale-100", "interface-scale-110",
                            "interface-scale-120"}) {
      if (till.find<QAbstractButton>(QString::fromLatin1(key))->isChecked()) keys.emplace_back(key);
    }
    return keys;
  };
  // A chip is chosen on an exact match and not as the nearest one: 1.15 checks neither 110 nor
  // 120, so the list is empty.
  SettingsPageTill between({.stored = with([](PosSettings& s) { s.userScale = 1.15; })});
  EXPECT_EQ(chosen(between), std::vector<std::string>{}) << "1.15 lies between two chips";
  between.tap(QStringLiteral("interface-scale-110"));
  ASSERT_TRUE(test_support::waitUntil([&] { return between.stored().userScale == 1.1; }));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return chosen(between) == std::vector<std::string>{"interface-scale-110"}; }));

  // Work left over from the first tap has to end before the state is noted, or it could be taken
  // for a change made by the second tap. After that tap the loop runs out again, because the proof
  // is that nothing happens.
  test_support::waitUntilQuiet();
  const auto before = between.scope->state().stored();
  between.tap(QStringLiteral("interface-scale-110"));
  test_support::waitUntilQuiet();
  EXPECT_EQ(between.scope->state().stored(), before) << "no change was made";
  EXPECT_EQ(chosen(between), std::vector<std::string>{"interface-scale-110"});
}

TEST(SettingsPage, TheMenuPhotosSwitchAndTheReceiptLanguageRowsWriteTheirKeys) {
  // Russian is stored beforehand, so the tap on the interface row is a real change whatever the
  // default is.
  SettingsPageTill till(
      {.stored = with([](PosSettings& s) { s.receiptLanguage = ReceiptLanguage::ru; })});
  EXPECT_TRUE(till.find<QRadioButton>(QStringLiteral("receipt-language-ru"))->isChecked());
  till.tap(QStringLiteral("receipt-language-interface"));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.stored().receiptLanguage == ReceiptLanguage::interface; }));
  EXPECT_TRUE(till.find<QRadioButton>(QStringLiteral("receipt-language-interface"))->isChecked());

  // The starting value is read from the settings, so the test checks that the tap flips it and
  // does not depend on which way the default stands.
  const bool photos = till.stored().productShowImages;
  till.tap(QStringLiteral("settings-menu-images"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().productShowImages != photos; }));
  EXPECT_EQ(till.find<SwitchRow>(QStringLiteral("settings-menu-images"))->isChecked(), !photos);
}

TEST(SettingsPage, NotesAreTrimmedKeptOnceAndRemovedByPlace) {
  SettingsPageTill till;
  auto* field = till.find<QLineEdit>(QStringLiteral("settings-new-note"));
  // A function and not a value, because the waits below need the list as it is on each pass.
  const auto notes = [&] { return till.stored().noteRecommendations.items(); };
  EXPECT_TRUE(till.find(QStringLiteral("settings-notes-empty"))->isVisible());

  struct Step {
    const char* typed;
    const char* how;  // "add" taps the button, "enter" submits the field
    std::vector<std::string> notes;
    const char* left;  // what the field holds afterwards
  };
  // The steps share one till, so each list builds on the one before. "  No onion  " is stored as
  // "No onion" and the field is cleared. The same note again adds nothing but still clears the
  // field. Three spaces trim to nothing, so the list stays and so does the typed text.
  for (const Step& step :
       {Step{"  No onion  ", "add", {"No onion"}, ""}, Step{"No onion", "enter", {"No onion"}, ""},
        Step{"   ", "add", {"No onion"}, "   "}, Step{"Spicy", "enter", {"No onion", "Spicy"}, ""},
        Step{"Takeaway", "add", {"No onion", "Spicy", "Takeaway"}, ""}}) {
    SCOPED_TRACE(step.typed);
    field->setText(QString::fromUtf8(step.typed));
    if (std::string(step.how) == "add") {
      till.tap(QStringLiteral("settings-add-note"));
    } else {
      QTest::keyClick(field, Qt::Key_Return);
    }
    EXPECT_TRUE(test_support::waitUntil([&] { return notes() == step.notes; }));
    EXPECT_EQ(field->text(), QString::fromUtf8(step.left));
  }
  // Chips are numbered from 0, so chip 2 exists once there are three notes.
  EXPECT_TRUE(
      test_support::waitUntil([&] { return till.find(QStringLiteral("note-chip-2")) != nullptr; }));
  EXPECT_FALSE(till.find(QStringLiteral("settings-notes-empty"))->isVisible());
  // Place 1 is "Spicy", the middle note. The chips after it move up, so "Takeaway" becomes chip 1
  // and chip 2 is gone.
  till.tap(QStringLiteral("note-remove-1"));
  EXPECT_TRUE(test_support::waitUntil([&] {
    return notes() == std::vector<std::string>{"No onion", "Takeaway"};
  }));
  EXPECT_TRUE(
      test_support::waitUntil([&] { return till.find(QStringLiteral("note-chip-2")) == nullptr; }));
}

TEST(SettingsPage, EnglishIsChosenWithoutALocaleAndARowSwitchesTheInterfaceAndStoresIt) {
  // No locale is stored, so the checked English row shows the fallback and not a saved choice.
  SettingsPageTill till;
  EXPECT_TRUE(till.find<QRadioButton>(QStringLiteral("language-en"))->isChecked());
  till.tap(QStringLiteral("language-uz_Cyrl"));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return till.container->read(localeProvider) ==
           std::optional<AppLocale>(AppLocale{"uz", "Cyrl"});
  }));
  // The language and the script are stored as one text joined by an underscore. storedPreference()
  // waits for pending saves before it reads.
  EXPECT_EQ(till.storedPreference(std::string(LocaleNotifier::kPreferenceKey)), "uz_Cyrl");
  // The page speaks the new language, with the same row chosen.
  EXPECT_TRUE(test_support::waitUntil([&] {
    // The title is looked up anew on each pass and may be missing for a while, so the wait also
    // holds if the page replaces its widgets when the language changes.
    auto* title = till.find<QLabel>(QStringLiteral("settings-title"));
    return title != nullptr && title->text() == QStringLiteral("Созламалар");
  }));
  EXPECT_TRUE(till.find<QRadioButton>(QStringLiteral("language-uz_Cyrl"))->isChecked());
}

TEST(SettingsPage, PicturesOfTheWholePageInEnglishAndUzbek) {
  // The window is 3400 high so that the column has room beyond a usual screen. Two notes are
  // stored, so the pictures show chips and not the empty text.
  for (const bool uzbek : {false, true}) {
    SettingsPageTill till({.stored = with([](PosSettings& s) {
                             s.noteRecommendations = std::vector<std::string>{"No onion", "Spicy"};
                           }),
                           .height = 3400});
    if (uzbek) {
      till.tap(QStringLiteral("language-uz"));
      ASSERT_TRUE(test_support::waitUntil([&] {
        auto* title = till.find<QLabel>(QStringLiteral("settings-title"));
        return title != nullptr && title->text() == QStringLiteral("Sozlamalar");
      }));
    }
    // Running animations are waited for too, so the picture does not catch a control halfway
    // through its change.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    test_support::saveScreenshot(till.window, uzbek ? "settings_page_uz" : "settings_page_en");
  }
  // These pictures show what fits on a screen, so the height goes with the width: 1366 by 768 and
  // 1920 by 1080. The till's constructor has already waited for animations, and nothing is tapped
  // after it.
  for (const auto& [width, name] :
       {std::pair{1366, "settings_page_1366"}, std::pair{1920, "settings_page_1920"}}) {
    SettingsPageTill till({.width = width, .height = width == 1366 ? 768 : 1080});
    test_support::saveScreenshot(till.window, name);
  }
}

}  // namespace
}  // namespace cashier
