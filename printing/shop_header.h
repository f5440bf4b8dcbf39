#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "printing/print_job.h"

namespace printing {

/// For receipts, pre-checks and kitchen tickets: the job with a payload of the
/// header's keys followed by the job's own, the job's value winning on a key
/// both hold. Other job types, and a header that is empty or no object, give
/// the job unchanged.
[[nodiscard]] PrintJob withShopHeader(const PrintJob& job, nlohmann::ordered_json header);

/// The same printout in place, the header shared instead of copied in: the
/// job carries it as its `header`, merged when it prints
/// (`PrintJob::withHeaderMerged`). A header the job held before is merged
/// into its payload first.
void shareShopHeader(PrintJob& job, core::SharedJsonObject header);

/// The place with the bill's label: "P" without a label, "P (B)" with one, and
/// the label alone when there is no place.
[[nodiscard]] std::string formatPlaceWithBillLabel(std::string_view place,
                                                   const std::optional<std::string>& label);

}  // namespace printing
