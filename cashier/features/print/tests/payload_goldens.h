#pragma once

// Payloads compared with the golden ones of fixtures/, as text, so that the
// order of the keys counts as much as their values.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace cashier {

/// The text of the fixture `file`; empty when there is none.
std::string readFixture(const std::string& file);

/// Expects `actual` to be the case `name` of the golden file `file` (an
/// object of cases). A differing or missing case fails with the payload
/// written out, for a look at what changed.
void expectGoldenPayload(const std::string& file, const std::string& name,
                         const nlohmann::ordered_json& actual);

/// `payload` with its "labels" replaced by the text "<labels>": the cases
/// that are not about the labels leave them out of their golden.
nlohmann::ordered_json withoutLabels(nlohmann::ordered_json payload);

}  // namespace cashier
