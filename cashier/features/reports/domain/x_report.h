#pragma once

#include <optional>
#include <string>

#include "cashier/features/print/domain/receipt_strings.h"
#include "core/models/shift.h"
#include "core/utils/date_time.h"
#include "printing/print_job.h"

namespace cashier {

/// The interim report of the open shift as a report job of 32 lines or
/// fewer, made from the shift alone: no printer named, no drawer. Dates are
/// the values' own fields, with no zone conversion.
[[nodiscard]] printing::PrintJob buildXReportJob(std::string jobId,
                                                 const core::DateTime& printMoment,
                                                 const core::Shift& shift,
                                                 const std::optional<std::string>& shopName,
                                                 const ReceiptStrings& strings);

}  // namespace cashier
