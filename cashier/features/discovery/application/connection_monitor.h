#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/providers/notifier.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/timer.h"
#include "cashier/features/discovery/domain/connection_status.h"
#include "cashier/features/discovery/domain/discovered_server.h"

namespace cashier {

/// Decides, at start and every 5 s, whether the saved server is usable, and
/// publishes it for the boot gate. A server that stopped answering sends it
/// scanning: the same server at a new address (which confirms its identity)
/// is saved there without asking, another server of the branch is offered,
/// else the phase is reconnecting. Also the way to store a chosen server,
/// adopt an offered one, and enter or leave demo mode.
///
/// A recheck that a user's change of the saved connection overtook while it
/// ran drops its result: the user's choice wins.
class ConnectionMonitor : public Notifier<ConnectionStatus> {
 public:
  /// One health check and, when needed, a scan and a repair decision. Returns
  /// at once while another recheck runs.
  QCoro::Task<> recheck();
  /// Stores the connection the setup screen tested, and goes ready.
  QCoro::Task<> onServerSelected(ConnectionConfig config);
  /// Checks the server and stores a connection to it; a server that does not
  /// answer, or answers under another device id than it was found with,
  /// is not stored and a recheck runs instead.
  QCoro::Task<> adopt(DiscoveredServer server);
  /// Stores the demo connection in place of any other, and goes ready.
  QCoro::Task<> enterDemo();
  /// Stops the rechecks, deletes the saved connection and goes unconfigured.
  QCoro::Task<> exitDemo();

  /// A user's choice of a server that is checked before it is stored (the
  /// setup screen's connect flow) begins. Its ticket stays the latest until
  /// the user begins another one, adopts a server, enters or leaves demo
  /// mode, or the saved connection changes in any way; only the latest choice
  /// may still store its result.
  [[nodiscard]] uint64_t beginChoice() { return ++m_choices; }
  [[nodiscard]] bool isLatestChoice(uint64_t ticket) const {
    return !gone() && ticket == m_choices;
  }

 protected:
  ConnectionStatus build() override;

 private:
  QCoro::Task<> _init();
  void _ensureTimer();
  [[nodiscard]] bool gone() const { return m_disposed || !guard(); }
  [[nodiscard]] core::DateTime now();

  std::unique_ptr<Timer> m_timer;
  bool m_busy = false;
  bool m_disposed = false;
  // Counts the user's changes of the saved connection; a recheck compares it.
  uint64_t m_userChanges = 0;
  // Counts the choices begun, the user's changes and every change of the
  // saved connection.
  uint64_t m_choices = 0;
};

extern const NotifierProvider<ConnectionMonitor> connectionMonitorProvider;

/// How often the monitor rechecks the saved server.
extern const Provider<std::chrono::milliseconds> connectionPollIntervalProvider;

/// While true the boot gate shows the setup screen whatever the phase.
class ForcePickerNotifier : public Notifier<bool> {
 public:
  void set(bool show) { setState(show); }

 protected:
  bool build() override { return false; }
};

extern const NotifierProvider<ForcePickerNotifier> forcePickerProvider;

}  // namespace cashier
