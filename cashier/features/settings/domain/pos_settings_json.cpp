#include "cashier/features/settings/domain/pos_settings.h"

#include <nlohmann/json.hpp>

#include "core/records/record_json.h"

// The tree's reader and writer of the 124 fields, apart from the record's
// other code: together they took the file to 650 MB to compile.
namespace cashier {

PosSettings PosSettings::fromJson(const nlohmann::json& j) {
  return core::record::readRecord<PosSettings>(j);
}

nlohmann::ordered_json PosSettings::toJson() const {
  return core::record::writeRecord(*this);
}

}  // namespace cashier
