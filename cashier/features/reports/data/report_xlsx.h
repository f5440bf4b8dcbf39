#pragma once

#include <QByteArray>

#include "cashier/features/reports/domain/report_models.h"

namespace cashier {

/// The workbook of `bundle`: one sheet per present part in section order,
/// its header row as text, counts as integer cells, amounts as decimal cells
/// of the full value, texts through `csvSafe`; a bundle without parts gives
/// one empty default sheet. Throws std::runtime_error when no workbook could
/// be written.
[[nodiscard]] QByteArray buildReportXlsx(const ReportBundle& bundle);

}  // namespace cashier
