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

// Readers of what a request sent, at a JSON pointer into its body
// ("/items/0/quantity"), made in order_engine_reads.cpp, so that a suite
// checking a field need not compile the JSON library. Each passes and fails
// as the comparison of the document's value it stands for.

/// The text at `pointer`, if there is text there.
std::optional<std::string> textAt(const test_support::PosRequest& request,
                                  const std::string& pointer);
/// The number at `pointer`, whole or not, if there is one.
std::optional<double> decimalAt(const test_support::PosRequest& request,
                                const std::string& pointer);
/// How many values the list or object at `pointer` holds: none when nothing
/// is there, one for a single value.
std::size_t sizeAt(const test_support::PosRequest& request, const std::string& pointer);
/// The value at `pointer` written compactly, "null" when nothing is there.
std::string dumpAt(const test_support::PosRequest& request, const std::string& pointer);
/// Whether the request's JSON body is the document of the JSON text `json`,
/// its keys in the same order; when not, the failure shows the body sent.
testing::AssertionResult bodyIs(const test_support::PosRequest& request, const std::string& json);

}  // namespace cashier
