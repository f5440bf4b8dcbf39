#pragma once

// The X-report band at the bottom of a shown page over a real container: its
// own printer when given, the server double's WebSocket when asked for. Made
// in x_report_till.cpp, so that the suite's own file stays light to compile.

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/features/reports/presentation/x_report_panel.h"
#include "core/models/shift.h"
#include "printing/printer_config.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"

namespace cashier::reports_test {

/// The open shift the band reports on.
core::Shift openShift();

/// The till's own printer on the loopback `port`.
printing::PrinterConfig printerOn(quint16 port);

class ReportTill {
 public:
  ReportTill(std::optional<printing::PrinterConfig> printer, bool withServer);
  ~ReportTill();
  ReportTill(const ReportTill&) = delete;
  ReportTill& operator=(const ReportTill&) = delete;

  void connect();

  // Waits for the band to show `hint` (a render follows a change one turn later).
  bool shows(const QString& hint);

  [[nodiscard]] QString hintText() const;

  [[nodiscard]] QString snack() const;

  void tapPrint();

  test_support::TempDir dir;
  test_support::FakeClock clock{core::DateTime::local(2026, 5, 4, 14, 30)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<WsClient> ws;
  ProviderContainer container;
  Navigator navigator;
  XReportBar* bar = nullptr;
};

/// The "print.requested" payloads the till's server double received.
std::vector<nlohmann::json> requestedJobs(const ReportTill& till);

}  // namespace cashier::reports_test
