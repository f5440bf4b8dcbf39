/*
 * Builds the branch settings and the movement JSON that the cash movement tests feed to the
 * client. The settings reach a container in two ways: as an override given when it is made, or as
 * a new state in one already running. Both start from the same settings, so a threshold means the
 * same in either.
 */
#include "cashier/features/shifts/tests/cash_movement_views.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/json_parse.h"

namespace cashier {

namespace {

// The threshold is JSON text, so 1000000 becomes a number and a quoted word a string. Empty text
// leaves the key out.
nlohmann::json settingsWith(const std::string& threshold) {
  nlohmann::json settings{{"serviceMode", "restaurant"}, {"multiTill", true}};
  if (!threshold.empty()) settings["cashWarningThreshold"] = core::parseJson(threshold);
  return settings;
}

class FixedBranchSettings : public BranchSettingsNotifier {
 public:
  explicit FixedBranchSettings(nlohmann::json served) : m_served(std::move(served)) {}

 protected:
  // Passes on the stored settings and keeps them, so a rebuild gives the same result.
  BranchSettings build() override { return BranchSettings(m_served); }

 private:
  nlohmann::json m_served;
};

}  // namespace

void setCashThreshold(ProviderContainer& container, const std::string& threshold) {
  container.read(branchSettingsProvider.notifier())
      .setState(BranchSettings(settingsWith(threshold)));
}

Override cashThresholdSettings(const std::string& threshold) {
  // The settings are built once and captured by value, so they do not depend on the caller's
  // string.
  return branchSettingsProvider.overrideWith([settings = settingsWith(threshold)] {
    return std::make_unique<FixedBranchSettings>(settings);
  });
}

std::string movementJson(const std::string& id, const std::string& sessionId,
                         const std::string& operation, double amount, const std::string& hhmm,
                         const std::string& name, const std::string& note) {
  // A time of "09:00" becomes "2025-05-03T09:00:00".
  nlohmann::ordered_json movement{{"id", id},
                                  {"cashierSessionId", sessionId},
                                  {"movementTypeId", "t-" + operation},
                                  {"operation", operation},
                                  {"amount", amount},
                                  {"occurredAt", "2025-05-03T" + hhmm + ":00"}};
  // Only an empty text drops the field; a note of blanks is sent as it is.
  if (!name.empty()) movement["movementTypeName"] = name;
  if (!note.empty()) movement["note"] = note;
  return movement.dump();
}

}  // namespace cashier
