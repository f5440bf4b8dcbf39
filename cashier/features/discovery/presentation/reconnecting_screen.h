#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QWidget>

#include "cashier/core/config/connection_config.h"
#include "cashier/features/discovery/domain/discovered_server.h"

class QFrame;
class QLabel;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;
struct ConnectionStatus;

/// What the reconnecting screen shows and does; the boot gate fills it from
/// the connection monitor's status.
struct ReconnectingInputs {
  ConnectionConfig config;                    // the saved connection that does not answer
  std::optional<DiscoveredServer> adoptable;  // a server of the same branch, when one was found
  std::function<void()> onRetry;
  std::function<void()> onAdopt;  // given with `adoptable`
  std::function<void()> onPickAnother;
};

/// Fills the window while the saved server does not answer: which server
/// the till is trying to reach, the server offered for adoption, and the ways
/// out (retry, another server, demo mode). Holds no state and does no network
/// work of its own.
///
/// Keys: "reconnecting-line", "reconnecting-adopt-card", "reconnecting-adopt-title",
/// "reconnecting-adopt-connect", "reconnecting-retry", "reconnecting-pick-another",
/// "reconnecting-demo-mode".
class ReconnectingScreen : public QWidget {
  Q_OBJECT

 public:
  ReconnectingScreen(Consumer& consumer, ReconnectingInputs inputs, QWidget* parent = nullptr);

  /// Shows new inputs, as the monitor's status changes.
  void setInputs(ReconnectingInputs inputs);

  /// The inputs for a status of the connection monitor that has a saved
  /// connection: its retry is a recheck, its adopt the adoption of the offered
  /// server, and "Choose another server" turns the show-setup flag on.
  [[nodiscard]] static ReconnectingInputs inputsFor(const ConnectionStatus& status,
                                                    ProviderContainer& container);

  /// The host part of a URL, or the whole text when it does not parse.
  [[nodiscard]] static std::string _host(std::string_view url);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void apply();

  Consumer& m_consumer;
  ReconnectingInputs m_inputs;
  QLabel* m_title;
  QLabel* m_line;
  QFrame* m_adoptCard;
  QLabel* m_adoptTitle;
  QLabel* m_adoptUrl;
  ui_kit::PosButton* m_adoptConnect;
  ui_kit::PosButton* m_retry;
  ui_kit::PosButton* m_pickAnother;
  ui_kit::PosButton* m_demoMode;
};

}  // namespace cashier
