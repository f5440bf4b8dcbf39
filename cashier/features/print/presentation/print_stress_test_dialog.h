#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "cashier/core/providers/stream.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"
#include "printing/print_job.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;
class Timer;
class TimerFactory;

struct PrintStressPrinterOption {
  std::string id;
  std::string label;
};

/// What the stress dialog prints through and hears back from.
struct PrintStressTestPort {
  /// Sends one job and answers its id.
  std::function<std::string(printing::PrintJob)> send;
  /// Result maps; only "jobId" and "status" are read.
  Stream<core::SharedJsonObject> results;
  std::vector<PrintStressPrinterOption> printers;
  /// The jobs waiting in the local queues; none hides the counter.
  std::function<int()> queueDepth;
};

/// Sends a burst of numbered test receipts at an interval and shows which
/// printed, failed or went stale. Texts in Uzbek only.
///
/// Keys: "stress_count", "stress_interval", "stress_printer", "stress_body",
/// "stress_error", "stress_progress", "stress_chip_<sent|completed|failed|
/// stale|pending|queued>", "stress_started", "stress_tiles", "stress_close",
/// "stress_start" (while idle), "stress_stop" (while running).
class PrintStressTestDialog : public QWidget {
  Q_OBJECT

 public:
  PrintStressTestDialog(PrintStressTestPort port, std::shared_ptr<TimerFactory> timers,
                        QWidget* parent = nullptr);
  ~PrintStressTestDialog() override;

  /// Replaces what the dialog sends through; a running subscription follows
  /// the new results.
  void setPort(PrintStressTestPort port);

  /// The statuses of the current run in job order ("" for none yet).
  [[nodiscard]] std::vector<std::string> statuses() const;
  [[nodiscard]] const std::vector<std::string>& jobIds() const { return m_order; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void start();
  void stop();
  void sendNext();
  void onResult(const core::SharedJsonObject& result);
  void close();
  void refresh();
  void rebuildPrinters();
  void listenResults();

  PrintStressTestPort m_port;
  std::shared_ptr<TimerFactory> m_timers;
  bool m_running = false;
  int m_sent = 0;
  int m_total = 0;
  std::optional<core::DateTime> m_startedAt;
  QString m_error;
  int m_run = 0;
  std::vector<printing::PrintJob> m_jobs;
  std::vector<std::string> m_order;
  std::map<std::string, std::optional<std::string>> m_status;
  std::unique_ptr<Timer> m_timer;
  StreamSubscription m_results;

  QLineEdit* m_count;
  QLineEdit* m_interval;
  QLabel* m_printerLabel;
  QComboBox* m_printer;
  QPlainTextEdit* m_body;
  QLabel* m_errorLabel;
  QWidget* m_runPanel;
  QProgressBar* m_progress;
  std::map<std::string, QLabel*> m_chips;
  QLabel* m_started;
  QWidget* m_tiles;
  ui_kit::PosButton* m_close;
  ui_kit::PosButton* m_startStop;
};

/// The stress dialog over the till's print service, its local dispatcher
/// and the merged result stream; without a print service only a note.
/// Made with `makeConsumerWidget`.
class CashierPrintStressTestDialog : public DialogPanel {
  Q_OBJECT

 public:
  CashierPrintStressTestDialog(Consumer& consumer, QWidget* parent = nullptr);

  /// None while there is no print service.
  [[nodiscard]] PrintStressTestDialog* dialog() const { return m_dialog; }

 private:
  void show();

  Consumer& m_consumer;
  QVBoxLayout* m_column;
  QLabel* m_unavailable = nullptr;
  PrintStressTestDialog* m_dialog = nullptr;
  const void* m_service = nullptr;
};

/// Opens the wrapper over `context`.
void showCashierPrintStressTestDialog(QWidget* context, ProviderContainer& container);

}  // namespace cashier
