#pragma once

// Payloads of the suite, kept as JSON files beside it, and the jobs made of them.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "printing/print_job.h"

namespace printing_test {

/// The JSON of fixtures/<name>.
nlohmann::ordered_json fixture(std::string_view name);
/// The text of fixtures/<name> as it is.
std::string fixtureText(std::string_view name);

printing::PrintJob jobOf(printing::PrintJobType type, nlohmann::ordered_json payload);

/// A report job of this title (none leaves the key out) and these lines.
printing::PrintJob reportJob(const std::optional<nlohmann::ordered_json>& title,
                             const nlohmann::ordered_json& lines);

/// The bytes as hex pairs with a blank between, to show in a failure.
std::string hex(std::string_view bytes);

}  // namespace printing_test
