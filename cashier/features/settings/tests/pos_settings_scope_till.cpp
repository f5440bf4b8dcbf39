/*
 * Builds a window with the settings holder over a real preferences file, resizes it and reads back
 * what was saved. The file is written first, then the store, the preferences and the container are
 * built on it, and the holder comes last because it reaches them through the container. A probe
 * below the holder counts the change notices.
 */
#include "cashier/features/settings/tests/pos_settings_scope_till.h"

#include <vector>

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/tests/settings_prefs_file.h"
#include "test_support/wait_until.h"

namespace cashier {

// The notice is only counted; the base class still handles it.
bool SettingsProbe::event(QEvent* e) {
  if (e->type() == PosSettingsChangeEvent::type()) ++told;
  return QWidget::event(e);
}

SettingsScopeTill::SettingsScopeTill(std::optional<PosSettings> stored, bool migrated) {
  settings_test::writeSettingsFile(dir, stored, migrated);
  store = std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; });
  preferences = std::make_shared<Preferences>(store);
  container = std::make_unique<ProviderContainer>(
      std::vector<Override>{preferencesProvider.overrideWithValue(preferences)});
  scope = makeConsumerWidget<PosSettingsScope>(*container, &window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  probe = new SettingsProbe;
  scope->setChild(probe);
  // What the stored text reads back as (a user scale out of range reads within it).
  if (!migrated) return;
  // The holder reads the record after it is built, so the till is handed over only once that text
  // has arrived.
  const std::string expected = settings_test::readBackText(stored);
  EXPECT_TRUE(
      test_support::waitUntil([&] { return scope->state().stored()->toJsonText() == expected; }));
}

SettingsScopeTill::~SettingsScopeTill() = default;

void SettingsScopeTill::show(int width, int height) {
  window.resize(width, height);
  if (!window.isVisible()) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The layout passes the new size on, so the holder may learn of it after resize() returns.
  EXPECT_TRUE(
      test_support::waitUntil([&] { return scope->windowSize() == QSizeF(width, height); }));
}

std::string SettingsScopeTill::storedText() {
  // Pending saves end first; without a stored record the result is empty.
  store->waitForSaves();
  return preferences->getString(kPosSettingsKey).value_or("");
}

}  // namespace cashier
