#include "cashier/features/reports/presentation/report_export_dialog.h"

namespace cashier {

QCoro::Task<> showReportExportDialog(QWidget* context, ProviderContainer& container,
                                     const ReportRange& range, ReportExportDialogOptions options) {
  (void)context;
  (void)container;
  (void)range;
  (void)options;
  co_return;
}

}  // namespace cashier
