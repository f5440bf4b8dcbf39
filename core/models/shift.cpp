/*
 * Binds Shift to the record engine, so a field added to Shift::fields() needs no new code here.
 */
#include "core/models/shift.h"

#include "core/records/record_json.h"

namespace core {

Shift Shift::fromJson(const nlohmann::json& j) {
  return record::readRecord<Shift>(j);
}

nlohmann::ordered_json Shift::toJson() const {
  return record::writeRecord(*this);
}

std::string Shift::toString() const {
  return record::toString(*this);
}

}  // namespace core
