/*
 * Converts a Room to and from JSON and text by handing each call to the record engine, which works
 * from the list Room::fields() returns.
 */
#include "core/models/room.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

Room Room::fromJson(const nlohmann::json& j) {
  return record::readRecord<Room>(j);
}

nlohmann::ordered_json Room::toJson() const {
  return record::writeRecord(*this);
}

std::string Room::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string Room::toString() const {
  return record::toString(*this);
}

}  // namespace core
