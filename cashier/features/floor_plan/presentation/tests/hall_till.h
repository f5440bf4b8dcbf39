#pragma once

// A till's window for the hall's pieces: the settings holder over preferences
// in a fresh folder, a navigator on fake timers with a hall page, the file
// dialogs answering chosen paths, and a table card that follows the settings
// as the hall's grid does. Its bodies are in hall_till.cpp, so that the test
// files compile neither the providers' container nor the preferences' store.

#include <memory>
#include <string>

#include <QWidget>

#include "cashier/features/floor_plan/presentation/table_card.h"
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

/// A card that takes its number size from the settings whenever they change.
class WatchingCard : public QWidget {
 public:
  explicit WatchingCard(QWidget* parent = nullptr);
  TableCard* card = nullptr;

 protected:
  bool event(QEvent* event) override;

 private:
  void follow();
};

struct HallTill {
  HallTill();
  ~HallTill();

  /// The window at `width` by `height`, shown, with the holder fitted to it.
  void show(int width, int height);

  /// The stored record, and its saved text once the store has written it.
  [[nodiscard]] const PosSettings& stored() const;
  [[nodiscard]] std::string savedText();
  /// Changes the stored record as a screen would.
  void change(const std::function<void(PosSettings&)>& edit);

  /// Opens the table settings panel from the hall page and waits until it is
  /// shown and faded in; none when it did not open.
  QWidget* openPanel();
  /// The panel on top, or none.
  [[nodiscard]] QWidget* panel() const;
  [[nodiscard]] bool panelClosed() const;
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
  WatchingCard* watching = nullptr;
};

}  // namespace cashier
