#pragma once

// The order engine fixture's server answers and settings, made in
// order_engine_json.cpp apart from the fixture's container: the JSON library
// and the providers together took a file over the memory a compile may take.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "test_support/pos_request_reads.h"

namespace core {
struct Order;
}

namespace test_support {
struct PosAnswer;
struct PosRequest;
}  // namespace test_support

namespace testing {
class AssertionResult;
}

namespace cashier {

class BranchSettings;

test_support::PosAnswer orderAnswer(const core::Order& order, std::optional<int64_t> version);
test_support::PosAnswer lockAnswer(const std::string& expiresAt = "2025-03-05T09:02:00Z");
test_support::PosAnswer lockedAnswer();
test_support::PosAnswer staleAnswer(std::optional<int64_t> currentVersion);
test_support::PosAnswer downAnswer();

/// An empty JSON object for a fixture's settings.
std::shared_ptr<nlohmann::json> emptySettings();
BranchSettings branchSettingsOf(const nlohmann::json& settings);

/// Made in order_engine_reads.cpp: whether the request's JSON body is the document of the JSON text
/// `json`, its keys in the same order; when not, the failure shows the body sent.
testing::AssertionResult bodyIs(const test_support::PosRequest& request, const std::string& json);

}  // namespace cashier
