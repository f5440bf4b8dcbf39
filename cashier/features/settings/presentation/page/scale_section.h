#pragma once

#include <string>
#include <vector>

#include "cashier/features/scale/domain/scale_state.h"
#include "cashier/features/settings/presentation/page/preference_sections.h"

class QComboBox;
class QLineEdit;

namespace ui_kit {
class PosButton;
}

namespace cashier {

/// The serial scale's card: on or off, its port, its line speed, its live
/// state and the buttons that list the ports again or reconnect. Every
/// change goes through the scale controller, which stores it and restarts
/// the scale. Keys: "settings-scale-enabled", "settings-scale-port",
/// "settings-scale-baud", "settings-scale-status", "settings-scale-error",
/// "settings-scale-ports-note", "settings-scale-refresh",
/// "settings-scale-reconnect".
class ScaleSection : public SettingsSectionCard {
 public:
  ScaleSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void refresh() override;

 private:
  QCoro::Task<> store(ScaleConfig config);
  QCoro::Task<> reconnect();

  ScaleState m_state;
  std::vector<std::string> m_ports;
  std::string m_portsError;
  bool m_listing = false;
  SwitchRow* m_enabled;
  QComboBox* m_port;
  QLineEdit* m_baud;
  QLabel* m_status;
  QLabel* m_error;
  QLabel* m_portsNote;
  ui_kit::PosButton* m_reconnect;
};

/// The drop-down's entries: the configured port, then the listed ones, each
/// once and none empty.
[[nodiscard]] std::vector<std::string> scalePortEntries(const std::string& configured,
                                                        const std::vector<std::string>& listed);

}  // namespace cashier
