#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/features/discovery/domain/discovered_server.h"
#include "cashier/features/discovery/domain/discovery_state.h"

class QFrame;
class QLabel;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;
class Consumer;
class ProviderContainer;

/// Where the till gets its server: the scan's results to tap, a QR code, a
/// typed URL, or demo mode. A chosen server is health-checked and saved
/// through the connection monitor, after which the boot gate moves on.
///
/// Keys: "setup-back", "setup-status-card", "setup-server-tile" (one per
/// server), "setup-rescan", "setup-scan-qr", "setup-manual-url",
/// "setup-demo-mode", "setup-error-banner", and the "fullscreen-toggle" of
/// the top bar.
class SetupScreen : public QWidget {
  Q_OBJECT

 public:
  /// Queues a scan, which starts once the creation is over.
  explicit SetupScreen(Consumer& consumer, QWidget* parent = nullptr);
  ~SetupScreen() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class ServerTile;

  void apply();
  void rebuildCard();
  void updateTiles();
  [[nodiscard]] bool busy() const;

  QCoro::Task<> _selectServer(DiscoveredServer server);
  /// Steps 3 to 7 of the connect flow: the health check, the till's own id
  /// and the saved connection. False when the server did not answer, or
  /// answered as another device than it was found as. The result is stored
  /// only while `choice` is the user's latest one. Touches no screen: it may
  /// outlive the one that started it.
  static QCoro::Task<bool> _connectFlow(ProviderContainer& container, DiscoveredServer server,
                                        uint64_t choice);
  QCoro::Task<> openQrScan();
  QCoro::Task<> openManualUrl();

  Consumer& m_consumer;
  // What the last render watched.
  DiscoveryState m_scan;
  bool m_hasSavedConnection = false;
  const AppLocalizations* m_l10n = nullptr;
  // What the status card was last built for.
  std::optional<DiscoveryState> m_cardScan;
  const AppLocalizations* m_cardL10n = nullptr;

  bool m_connecting = false;
  std::optional<std::string> m_connectingUrl;
  std::optional<QString> m_error;

  ui_kit::PosButton* m_back;
  QLabel* m_title;
  QLabel* m_subtitle;
  QFrame* m_card;
  QVBoxLayout* m_cardColumn;
  std::vector<ServerTile*> m_tiles;
  ui_kit::PosButton* m_rescan;
  ui_kit::PosButton* m_scanQr;
  ui_kit::PosButton* m_manualUrl;
  ui_kit::PosButton* m_demoMode;
  QFrame* m_errorBanner;
  QLabel* m_errorText;
};

}  // namespace cashier
