#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

#include "cashier/features/reports/domain/report_models.h"

namespace cashier {

/// The PDF of `bundle` on the thread pool: per present part, in section
/// order, a heading with its outline entry and a table that continues over
/// the pages, amounts as `reportMoneyText`. Fails with std::runtime_error
/// when no document could be made.
[[nodiscard]] QCoro::Task<QByteArray> buildReportPdf(ReportBundle bundle);

/// The same on the calling thread.
[[nodiscard]] QByteArray renderReportPdf(const ReportBundle& bundle);

}  // namespace cashier
