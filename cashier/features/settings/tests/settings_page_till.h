#pragma once

// The settings page as the till shows it: the settings holder over
// preferences in a fresh folder, a navigator with the page on it, the window
// mode controller over a recording window, fake scale drivers, a scripted
// port catalog and a recording spooler; no server link.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/features/scale/data/scale_port_catalog.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "printing/printer_config.h"
#include "printing/transports/raw_spooler.h"
#include "test_support/fake_clock.h"
#include "test_support/temp_dir.h"

namespace test_support {
class FakeWindowPort;
class RecordingRawSpooler;
}  // namespace test_support

namespace cashier {

class CrashSafePrefsStore;
class FakeScaleDriverFactory;
class FakeTimerFactory;
class Navigator;
class Preferences;
class PosSettingsScope;
class ProviderContainer;
class SettingsScreen;
class WindowModeController;

// A port catalog that answers the ports it is given, or throws.
class ScriptedPortCatalog final : public ScalePortCatalog {
 public:
  QCoro::Task<std::vector<std::string>> availablePorts() override;
  std::vector<std::string> ports;
  bool fails = false;
  int listings = 0;
};

struct SettingsPageOptions {
  std::optional<PosSettings> stored{};
  bool mobileAlerts = false;
  /// The stored scale configuration, as its JSON text.
  std::optional<std::string> scale{};
  std::optional<printing::PrinterConfig> printer{};
  /// Lists the system printers in place of the recording spooler.
  std::shared_ptr<printing::RawSpooler> systemSpooler{};
  int width = 1366;
  int height = 768;
};

class SettingsPageTill {
 public:
  explicit SettingsPageTill(SettingsPageOptions options = {});
  ~SettingsPageTill();

  /// The control of the page (or of a dialog over it) with this key.
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window.findChild<W*>(key);
  }
  /// Scrolls to the control and clicks it where a cashier would.
  void tap(const QString& key);
  /// Waits until every pending save of the preferences is written.
  [[nodiscard]] const PosSettings& stored() const;
  std::string storedPreference(const std::string& key);
  /// Runs `task` to its end.
  void finish(QCoro::Task<> task);

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  std::shared_ptr<CrashSafePrefsStore> store;
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<test_support::FakeWindowPort> windowPort;
  std::shared_ptr<WindowModeController> windowMode;

 private:
  std::unique_ptr<FakeScaleDriverFactory> m_drivers;

 public:
  /// What the page's scale controller connects through.
  FakeScaleDriverFactory& drivers;
  std::shared_ptr<ScriptedPortCatalog> ports = std::make_shared<ScriptedPortCatalog>();
  std::shared_ptr<test_support::RecordingRawSpooler> spooler;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  SettingsScreen* screen = nullptr;
  int backs = 0;

 private:
  /// The providers the page reads, and the printer the options store.
  void startContainer(const SettingsPageOptions& options);
};

}  // namespace cashier
