#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/provider.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/l10n/app_localizations.h"
#include "printing/printer_config.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace printing {
class RawSpooler;
}

namespace cashier {

class SettingsChoiceChip;
class Consumer;
class ProviderContainer;

/// The spooler whose printers the editor offers; none is the platform's.
/// Tests put in a recording one.
extern const Provider<std::shared_ptr<printing::RawSpooler>> systemPrinterSpoolerProvider;

/// What the editor's form holds when "Save" is pressed.
struct LocalPrinterForm {
  std::optional<std::string> id;
  std::string name;
  /// "system" or "tcp".
  std::string transport;
  std::string systemPrinter;
  std::string host;
  std::string port;
  int64_t paperWidthMm = 80;
  printing::PrinterRenderMode renderMode = printing::PrinterRenderMode::escpos;
  std::string encoding = "utf-8";
};

/// Which field refuses the form, if any: "System printer name", "Host" or
/// "Port" (a port that is an integer outside 0..65535, which a 16-bit port
/// would wrap to another service).
enum class LocalPrinterFault { none, systemPrinter, host, port };
[[nodiscard]] LocalPrinterFault checkLocalPrinterForm(const LocalPrinterForm& form);

/// The printer a valid form saves: the receipt role, no margin or font size,
/// a 4 s connect time-out, a port text that is no integer read as 9100.
[[nodiscard]] printing::PrinterConfig localPrinterFromForm(const LocalPrinterForm& form);

/// Edits the till's own printer: name, transport (a system queue picked from
/// the spooler's list or typed, or a TCP host and port), paper, render mode
/// and encoding. Closes with the new `PrinterConfig` on "Save" or with
/// nothing. Keys: "printer-name", "printer-transport-system",
/// "printer-transport-tcp", "printer-searching", "printer-system-field",
/// "printer-system-refresh", "printer-system-note", "printer-system-combo",
/// "printer-combo-refresh", "printer-system-error", "printer-host",
/// "printer-host-error", "printer-port", "printer-port-error",
/// "printer-paper-58", "printer-paper-80", "printer-render-escpos",
/// "printer-render-raster", "printer-encoding", "printer-cancel",
/// "printer-save".
class LocalPrinterEditorDialog : public DialogPanel {
 public:
  LocalPrinterEditorDialog(Consumer& consumer, std::optional<printing::PrinterConfig> printer,
                           QWidget* parent = nullptr);
  ~LocalPrinterEditorDialog() override;

  /// Asks the spooler for its printers again.
  void refreshPrinters();
  [[nodiscard]] const std::vector<std::string>& printers() const { return _printers; }
  [[nodiscard]] bool loadingPrinters() const { return _loadingPrinters; }
  [[nodiscard]] LocalPrinterForm form() const;

 private:
  QCoro::Task<> loadPrinters();
  void showTransport();
  void showPicker();
  void save();
  [[nodiscard]] QString text(const LocalizedText& text) const;

  Consumer& m_consumer;
  std::optional<printing::PrinterConfig> m_printer;
  std::string _transport;
  std::optional<std::string> _systemPrinter;
  int64_t _paperWidthMm;
  printing::PrinterRenderMode _renderMode;
  std::string _encoding;
  std::vector<std::string> _printers;
  bool _loadingPrinters = true;
  int m_listing = 0;

  QLineEdit* _nameCtrl;
  QLineEdit* _hostCtrl;
  QLineEdit* _portCtrl;
  QLineEdit* m_systemField;
  QComboBox* m_systemCombo;
  QStackedWidget* m_picker;
  QWidget* m_systemBox;
  QWidget* m_tcpBox;
  QLabel* m_systemError;
  QLabel* m_hostError;
  QLabel* m_portError;
  SettingsChoiceChip* m_system;
  SettingsChoiceChip* m_tcp;
  SettingsChoiceChip* m_paper58;
  SettingsChoiceChip* m_paper80;
  SettingsChoiceChip* m_escpos;
  SettingsChoiceChip* m_raster;
  QComboBox* m_encoding;
};

/// Opens the editor over `context` and waits for what it closes with.
QCoro::Task<std::optional<printing::PrinterConfig>> showLocalPrinterEditor(
    QWidget* context, ProviderContainer& container, std::optional<printing::PrinterConfig> printer);

}  // namespace cashier
