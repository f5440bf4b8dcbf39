#pragma once

// The till's window with the settings holder at its root, over preferences
// in a fresh folder that may hold a stored record. Its bodies are in the .cpp,
// so that the holder's test file compiles neither the providers' container
// nor the preferences' store.

#include <memory>
#include <optional>
#include <string>

#include <QEvent>
#include <QWidget>

#include "cashier/core/utils/preferences.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/temp_dir.h"

namespace cashier {

class CrashSafePrefsStore;
class ProviderContainer;

namespace settings_test {

/// The default record with one change made.
inline PosSettings stored(void (*edit)(PosSettings&)) {
  return PosSettings().copyWith(edit);
}

}  // namespace settings_test

// A screen below the holder that counts the records it was told of.
class SettingsProbe : public QWidget {
 public:
  int told = 0;

 protected:
  bool event(QEvent* e) override;
};

struct SettingsScopeTill {
  /// Without the migration marks the holder writes them before it has read
  /// the record, and the till is handed over while it still reads.
  explicit SettingsScopeTill(std::optional<PosSettings> stored = std::nullopt,
                             bool migrated = true);
  ~SettingsScopeTill();

  void show(int width, int height);

  const PosSettings& published() { return ps(probe); }

  std::string storedText();

  test_support::TempDir dir;
  std::shared_ptr<CrashSafePrefsStore> store;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  SettingsProbe* probe = nullptr;
};

}  // namespace cashier
