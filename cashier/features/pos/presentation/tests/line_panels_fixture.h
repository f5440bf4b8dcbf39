/*
 * Shares the setup for testing the cart line's panels: a shown window with the settings scope at
 * its root, a navigator below it and an empty page on top. SetUp builds these over preferences in
 * a temporary directory and waits for the scope to learn the window size. Tests then place an
 * action bar with showBar, change the scale with setScale, and use shown, tap and tapOutside on
 * whatever the navigator holds. TearDown takes the routes down while the container and settings
 * are still alive.
 */
#pragma once

// The line's panels each on their own over the settings holder and a
// navigator in a shown window: what their suites share.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier::line_panels {

using Inputs = CartLineActions::Inputs;

// Static objects, because Inputs keeps only a pointer to its localizations.
inline const AppLocalizationsEn kEn;
inline const AppLocalizationsRu kRu;
inline const AppLocalizationsUz kUz;
inline const AppLocalizationsUzCyrl kUzCyrl;

// Fills a callback so that it counts as set, yet has no effect when called.
inline void nothing() {}

// Sets every action at once; a test can then clear or replace single fields. `l10n` must outlive
// the result, so a temporary must not be passed.
inline Inputs allActions(const AppLocalizations& l10n = kEn) {
  return {.l10n = &l10n,
          .quantityLabel = QStringLiteral("2"),
          .onMinus = nothing,
          .onPlus = nothing,
          .onEnterQuantity = nothing,
          .onEditWeight = nothing,
          .onMoveToGuest = nothing,
          .onToggleTakeaway = nothing,
          .onNote = nothing,
          .onDelete = nothing};
}

// The window with the settings holder at its root and a navigator below it.
class LinePanelsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown still runs. That is why `navigator` is
  // set before the first one.
  void SetUp() override {
    // The store works in this test's own directory, so settings saved by one test do not reach the
    // next.
    preferences = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
    container = std::make_unique<ProviderContainer>(
        std::vector<Override>{preferencesProvider.overrideWithValue(preferences)});
    std::tie(scope, navigator) = settings_test::mountSettingsWindow(window, *container, timers);
    page = new QWidget;
    page->setAutoFillBackground(true);
    (void)navigator->push(pageRoute(page, QStringLiteral("page")));
    // At this size a stored scale of 1 is published as 1.
    window.resize(1920, 1080);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // An exposed window is not enough: the scope gets its size later, and scaled values read
    // before that could still change.
    ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
  }

  // Routes come off from the top down, so a panel goes before the page beneath it. The last wait
  // lets pending work finish before the members are destroyed.
  void TearDown() override {
    window.hide();
    while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
    test_support::waitUntilQuiet();
  }

  // Returns once the new scale can be read from the page. The comparison is exact, so `k` must be
  // a value that is published unchanged at this window size.
  void setScale(double k) {
    updateSettings(page, [k](const PosSettings& now) {
      return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return s(page, 1) == k; }));
  }

  // A bar of `inputs` in a column `width` wide on the page.
  CartLineActions* showBar(Inputs inputs, int width) {
    // Takes the earlier bar with it, so a pointer from a previous call is no longer valid. On the
    // first call `column` is null and the delete does nothing.
    delete column;
    column = new QWidget(page);
    column->setAutoFillBackground(true);
    column->setGeometry(0, 0, width, 200);
    auto* layout = new QVBoxLayout(column);
    // Without margins the bar gets the column's full width, which the wait below relies on.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new CartLineActions(std::move(inputs));
    layout->addWidget(bar);
    // Takes up the spare height of the 200, so the bar stays at the top and is not stretched.
    layout->addStretch();
    column->show();
    EXPECT_TRUE(test_support::waitUntil([&] { return bar->width() == width; }));
    return bar;
  }

  // Searches the whole navigator, so it finds panels in routes above the page as well; null means
  // there is no widget of that name.
  QWidget* shown(const char* key) const {
    return navigator->findChild<QWidget*>(QString::fromLatin1(key));
  }
  // The ASSERT ends only this helper; the calling test goes on after a missing button.
  void tap(const QString& key) {
    auto* button = navigator->findChild<QAbstractButton*>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void tapOutside() {
    auto* barrier = navigator->findChild<QWidget*>(QStringLiteral("modal-barrier"));
    ASSERT_NE(barrier, nullptr);
    // The click goes straight to the barrier, near its top left corner.
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
  }

  // Declared first and so destroyed last, after the preferences whose store uses the directory.
  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  // Plain pointers into the widget tree, set by SetUp and showBar.
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  QWidget* page = nullptr;
  QWidget* column = nullptr;
};

}  // namespace cashier::line_panels
