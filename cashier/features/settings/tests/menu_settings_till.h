#pragma once

// A till's window for the menu settings panel: the settings holder over
// preferences in a fresh folder, a navigator on fake timers with a page, the
// file dialogs answering chosen paths and the panel's parts as the till's
// start puts them in. Its bodies are in menu_settings_till.cpp.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QColor>
#include <QString>
#include <QWidget>

#include "cashier/features/settings/domain/pos_settings.h"
#include "core/models/user.h"
#include "test_support/fake_clock.h"
#include "test_support/temp_dir.h"

class QAbstractButton;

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

struct MenuTill {
  MenuTill();
  ~MenuTill();

  /// The window at `width` by `height`, shown, with the holder fitted to it.
  void show(int width, int height);
  void signIn(core::UserRole role);

  [[nodiscard]] const PosSettings& stored() const;
  [[nodiscard]] const PosSettings& published() const;
  /// Changes the stored record as a screen would and waits for it to be shown.
  void change(const std::function<void(PosSettings&)>& edit);

  /// Opens the panel from the page and waits until it is shown and faded in.
  QWidget* openPanel();
  [[nodiscard]] QWidget* panel() const;
  [[nodiscard]] bool panelClosed() const;
  /// The named child of the panel (or of the navigator, for what the panel
  /// opened over itself).
  template <typename W = QWidget>
  W* find(const QString& name) const;
  void tap(const QString& name) const;
  /// Answers the import's question with a tap.
  void answerImport(bool yes) const;
  /// A file in the test's folder holding `bytes`.
  QString writeFile(const char* name, const QByteArray& bytes) const;

  [[nodiscard]] MessageBarHost& bars() const;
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
};

}  // namespace cashier
