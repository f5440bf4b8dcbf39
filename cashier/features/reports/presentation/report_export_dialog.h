#pragma once

#include <filesystem>
#include <functional>

#include <QCoro/QCoroTask>

#include "cashier/features/reports/domain/report_models.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// Opens a folder in the system's file explorer; the till's opens the real
/// one, tests record the call.
using FolderOpener = std::function<QCoro::Task<>(std::filesystem::path folder)>;

struct ReportExportDialogOptions {
  /// Runs on "Open folder"; none opens it with `openInFileExplorer`.
  FolderOpener openFolder;
};

/// Takes the shift's reports of `range` out of the till as a workbook, a PDF
/// file or a printed report. Completes when the dialog closes.
QCoro::Task<> showReportExportDialog(QWidget* context, ProviderContainer& container,
                                     const ReportRange& range,
                                     ReportExportDialogOptions options = {});

}  // namespace cashier
