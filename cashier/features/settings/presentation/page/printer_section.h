#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QTimer>

#include "cashier/features/settings/presentation/page/preference_sections.h"
#include "printing/printer_config.h"

namespace ui_kit {
class PosButton;
}

namespace cashier {

/// The printer card: a test print (a long press opens the print stress
/// test), the till's own printer with "Configure" and "Clear", and the id of
/// the last test print asked for here. Keys: "settings-test-print",
/// "settings-printer-status", "settings-printer-configure",
/// "settings-printer-clear", "settings-last-job".
class PrinterSection : public SettingsSectionCard {
 public:
  PrinterSection(Consumer& consumer, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<std::string>& lastJobId() const { return _lastJobId; }

 protected:
  void refresh() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<> testPrint();
  QCoro::Task<> configure();
  QCoro::Task<> clear();

  std::optional<printing::PrinterConfig> m_printer;
  std::optional<std::string> _lastJobId;
  ui_kit::PosButton* m_test;
  QLabel* m_status;
  QWidget* m_clear;
  QLabel* m_lastJob;
  QTimer m_longPress;
  bool m_longPressed = false;
};

/// "{name} · {transport} · {paperWidthMm}mm", and " · rasm" for a raster
/// printer.
[[nodiscard]] QString localPrinterStatus(const printing::PrinterConfig& printer,
                                         const QString& noopTransport, const QString& rasterMark);

}  // namespace cashier
