#include "record_fixture.h"

#include "core/records/record_json.h"

namespace fixture {

Sample Sample::fromJson(const nlohmann::json& j) {
  return record::readRecord<Sample>(j);
}

Sample Sample::fromJsonText(std::string_view text) {
  return fromJson(record::parseJsonText(text));
}

nlohmann::ordered_json Sample::toJson() const {
  return record::writeRecord(*this);
}

std::string Sample::toJsonText() const {
  return core::dumpJson(toJson());
}

}  // namespace fixture
