/*
 * Passes reading, writing and copying of the configuration to the record helpers, which work from
 * its field list.
 */
#include "cashier/features/scale/domain/scale_config.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace cashier {

ScaleConfig ScaleConfig::fromJson(const nlohmann::json& j) {
  return core::record::readRecord<ScaleConfig>(j);
}

std::string ScaleConfig::toJsonText() const {
  return core::record::writeRecordText(*this);
}

std::string ScaleConfig::toString() const {
  return core::record::toString(*this);
}

ScaleConfig ScaleConfig::copyWith(std::optional<bool> enabled,
                                  std::optional<std::string> portName) const {
  return core::copyWith(*this, [&](ScaleConfig& c) {
    // An absent argument keeps the old value, but an empty name is present and replaces it:
    // copyWith(true) enables and keeps the port.
    if (enabled) c.enabled = *enabled;
    if (portName) c.portName = std::move(*portName);
  });
}

}  // namespace cashier
