/*
 * Mounts one empty page in a navigator over the settings scope, so that a panel can be tested
 * without the whole settings page. The constructor builds the store, preferences, container and
 * window in that order, since each needs the one before it. A test then calls show() to give the
 * window its size, opens a panel with openPanelWith(), and reads the outcome from the settings or
 * the message bar.
 */
#include "cashier/features/settings/tests/settings_panel_till.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

namespace cashier {

SettingsPanelTill::SettingsPanelTill(std::vector<Override> extra, const QString& pageName)
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      dialogs(std::make_shared<test_support::FakeSettingsFileDialogs>()) {
  store = std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; });
  preferences = std::make_shared<Preferences>(store);
  std::vector<Override> overrides{
      preferencesProvider.overrideWithValue(preferences),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      settingsFileDialogsProvider.overrideWithValue(SettingsFileDialogsFor(
          [d = dialogs](QWidget*) -> std::shared_ptr<SettingsFileDialogs> { return d; })),
  };
  // The caller's overrides join the till's own three before the container is built, as it takes
  // the whole list at once.
  for (Override& more : extra) overrides.push_back(std::move(more));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  window = std::make_unique<QWidget>();
  std::tie(scope, navigator) = settings_test::mountSettingsWindow(*window, *container, timers);
  page = new QWidget;
  page->setObjectName(pageName);
  (void)navigator->push(pageRoute(page, pageName));
}

SettingsPanelTill::~SettingsPanelTill() {
  // The window goes first, while the container and preferences behind its widgets still exist.
  // Waiting for the saves afterwards also covers any that closing the window set off.
  window.reset();
  store->waitForSaves();
}

void SettingsPanelTill::show(int width, int height) {
  window->resize(width, height);
  if (!window->isVisible()) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // The wait is on the size the scope reports and not on the window's own, because the scope may
  // learn of a resize later.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return scope->windowSize() == QSizeF(width, height); }));
}

const PosSettings& SettingsPanelTill::stored() const {
  return *scope->state().stored();
}

MessageBarHost& SettingsPanelTill::bars() const {
  return navigator->messageBars();
}

QString SettingsPanelTill::barText() const {
  // No bar, or a bar without the label, gives an empty string, so callers can compare the text
  // without a null check.
  QWidget* bar = bars().current();
  auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("message-bar-text")) : nullptr;
  return label ? label->text() : QString();
}

QColor SettingsPanelTill::barColor() const {
  QWidget* bar = bars().current();
  if (bar == nullptr) return {};
  // Takes the colour from the bar as drawn, near its left edge at half height: a bar 48 high is
  // read at (6, 24). Without a bar the returned colour is invalid.
  return bar->grab().toImage().pixelColor(6, bar->height() / 2);
}

QWidget* SettingsPanelTill::openPanelWith(const std::function<void()>& open,
                                          const std::function<QWidget*()>& panel) {
  open();
  // A panel counts as open once it exists, is visible and no longer carries a graphics effect. It
  // is looked up through a function because it may not exist before open() runs, and a timeout
  // gives null.
  const bool opened = test_support::waitUntil([&] {
    QWidget* shown = panel();
    return shown != nullptr && shown->isVisible() && shown->graphicsEffect() == nullptr;
  });
  return opened ? panel() : nullptr;
}

}  // namespace cashier
