#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/reports/application/report_bundle.h"
#include "cashier/features/reports/domain/report_models.h"

class QCheckBox;
class QWidget;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;
class Consumer;
class ProviderContainer;

/// Opens a folder in the system's file explorer; the till's opens the real
/// one, tests record the call.
using FolderOpener = std::function<QCoro::Task<>(std::filesystem::path folder)>;

struct ReportExportDialogOptions {
  /// Runs on "Open folder"; none opens it with `openInFileExplorer`.
  FolderOpener openFolder;
};

/// What the export produces.
enum class ReportExportFormat { excel, pdf, print };

/// The export of the shift's reports: which sections, which format, then
/// behind the export permission the sections fetched one by one and written
/// to a file the user picks or printed through the server.
///
/// Keys: "report-export-section-<name>" (overall, employees, categories,
/// products, orders), "report-export-format-<name>" (excel, pdf, print),
/// "report-export-cancel", "report-export-confirm".
class ReportExportDialog : public DialogPanel {
  Q_OBJECT

 public:
  ReportExportDialog(Consumer& consumer, ReportRange range, ReportExportDialogOptions options,
                     QWidget* parent = nullptr);

  [[nodiscard]] const ReportRange& range() const { return m_range; }
  [[nodiscard]] const std::set<ReportSection>& sections() const { return m_sections; }
  [[nodiscard]] ReportExportFormat format() const { return m_format; }
  [[nodiscard]] bool busy() const { return m_busy; }
  [[nodiscard]] const std::optional<QString>& savedPath() const { return m_savedPath; }

 private:
  void _toggle(ReportSection section, bool on);
  void _choose(ReportExportFormat format);
  QCoro::Task<> _confirm();
  QCoro::Task<bool> _exportExcel(const ReportBundle& bundle);
  QCoro::Task<bool> _exportPdf(ReportBundle bundle);
  void _printBundle(const ReportBundle& bundle, const AppLocalizations& l10n);
  QCoro::Task<bool> _deliver(QByteArray bytes, QString extension);
  void _snack(const QString& message, std::optional<QString> action, bool error = false);
  /// Opens the folder of `path` with `opener`; static, as its notice outlives the dialog.
  static void _openSavedFolder(const FolderOpener& opener, const QString& path);
  void _render();

  Consumer& m_consumer;
  const ReportRange m_range;
  ReportExportDialogOptions m_options;
  std::set<ReportSection> m_sections;
  ReportExportFormat m_format = ReportExportFormat::print;
  bool m_busy = false;
  std::optional<QString> m_savedPath;
  QPointer<MessageBarHost> m_bars;

  std::array<QCheckBox*, 5> m_checks{};
  std::array<ui_kit::PosButton*, 3> m_formats{};
  ui_kit::PosButton* m_cancel = nullptr;
  ui_kit::PosButton* m_confirm = nullptr;
};

/// Takes the shift's reports of `range` out of the till as a workbook, a PDF
/// file or a printed report. A tap outside closes the dialog; completes when
/// it closes.
QCoro::Task<> showReportExportDialog(QWidget* context, ProviderContainer& container,
                                     const ReportRange& range,
                                     ReportExportDialogOptions options = {});

}  // namespace cashier
