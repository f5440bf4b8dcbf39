#pragma once

// What the tills of the side panels share: the settings holder over
// preferences in a fresh folder, a navigator on fake timers with a page, and
// the file dialogs answering chosen paths. Its bodies are in
// settings_panel_till.cpp, so that the test files compile neither the
// providers' container nor the preferences' store.

#include <functional>
#include <memory>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "cashier/core/providers/provider_override.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "test_support/fake_clock.h"
#include "test_support/temp_dir.h"

namespace test_support {
class FakeSettingsFileDialogs;
}

namespace cashier {

class CrashSafePrefsStore;
class FakeTimerFactory;
class MessageBarHost;
class Navigator;
class PosSettingsScope;
class Preferences;
class ProviderContainer;

struct SettingsPanelTill {
  /// `extra` overrides the panel needs beside the preferences, the timers
  /// and the file dialogs; the page is named `pageName`.
  SettingsPanelTill(std::vector<Override> extra, const QString& pageName);
  ~SettingsPanelTill();

  /// The window at `width` by `height`, shown, with the holder fitted to it.
  void show(int width, int height);

  [[nodiscard]] const PosSettings& stored() const;

  [[nodiscard]] MessageBarHost& bars() const;
  /// The text of the message bar on screen; empty without one.
  [[nodiscard]] QString barText() const;
  [[nodiscard]] QColor barColor() const;

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  std::shared_ptr<test_support::FakeSettingsFileDialogs> dialogs;
  std::shared_ptr<CrashSafePrefsStore> store;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  QWidget* page = nullptr;

 protected:
  /// Runs `open` and waits until `panel` finds the panel shown and faded in;
  /// none when it did not open.
  QWidget* openPanelWith(const std::function<void()>& open, const std::function<QWidget*()>& panel);
};

}  // namespace cashier
