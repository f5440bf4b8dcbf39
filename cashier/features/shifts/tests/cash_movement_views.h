#pragma once

// What the cash movement view suites set and read, made in
// cash_movement_views.cpp so that their files need not compile the JSON
// library.

#include <string>

namespace test_support {
struct PosRequest;
}

namespace cashier {

class Override;
class ProviderContainer;

/// The branch settings of the shell's till with "cashWarningThreshold" as
/// the JSON text `threshold` (left out when empty).
void setCashThreshold(ProviderContainer& container, const std::string& threshold);
/// Branch settings with that threshold, for a container of its own.
Override cashThresholdSettings(const std::string& threshold);

/// A movement of session `sessionId` as the server lists it, at `hhmm`
/// local time; `name` and `note` only when not empty.
std::string movementJson(const std::string& id, const std::string& sessionId,
                         const std::string& operation, double amount, const std::string& hhmm,
                         const std::string& name = "", const std::string& note = "");

}  // namespace cashier
