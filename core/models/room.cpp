#include "core/models/room.h"

#include "core/records/record_json.h"

namespace core {

Room Room::fromJson(const nlohmann::json& j) {
  return record::readRecord<Room>(j);
}

nlohmann::ordered_json Room::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
