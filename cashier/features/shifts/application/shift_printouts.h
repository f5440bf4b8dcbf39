#pragma once

// What the shift dialogs print: the values of the shift-opened printout and
// of the Z-report printout, picked from the shifts and the fiscal answer.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/print/domain/print_requests.h"
#include "core/models/shift.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The branch setting `key` as it is printed: a text as it is, a number as
/// its decimal text (a whole one without ".0"), anything else none.
[[nodiscard]] std::optional<std::string> printedSetting(const nlohmann::json& branchRaw,
                                                        std::string_view key);

/// The printout of `opened`, with the fiscal numbers of the branch settings.
[[nodiscard]] ShiftOpenRequest shiftOpenRequest(const core::Shift& opened,
                                                const nlohmann::json& branchRaw,
                                                std::optional<std::string> shopName,
                                                ReceiptStrings strings);

/// The Z-report printout of `closed`. A figure the server gave as 0 (a count
/// below 1) is taken from `input`, the shift as the dialog was opened with;
/// without refunds on either, the refunds are the fiscal module's.
[[nodiscard]] ShiftCloseRequest shiftCloseRequest(
    const core::Shift& closed, const core::Shift& input,
    const std::optional<FiscalShiftInfo>& zReport, core::DateTime closedAt,
    const nlohmann::json& branchRaw, std::optional<std::string> shopName, ReceiptStrings strings);

/// Whether a count so far from the expected cash must be confirmed: only for
/// who may view totals, with some cash expected, and a difference above both
/// 10 % of it and 100000.
[[nodiscard]] bool requiresVarianceConfirmation(bool mayViewTotals, double counted,
                                                double expected);

}  // namespace cashier
