#include "core/records/record_json.h"

#include "core/records/record_json_text.h"

namespace core::record {

void appendMember(nlohmann::ordered_json& object, std::string_view name,
                  nlohmann::ordered_json&& value) {
  using Base = nlohmann::ordered_json::object_t::Container;
  static_cast<Base&>(object.get_ref<nlohmann::ordered_json::object_t&>())
      .emplace_back(std::string(name), std::move(value));
}

void throwInField(std::string_view typeName, std::string_view field, const JsonWriteError& e) {
  std::string message(typeName);
  message += '.';
  message += field;
  message += ": ";
  message += e.what();
  throw JsonWriteError(message);
}

void appendKey(std::string& out, bool& first, std::string_view name) {
  if (!first) out += ',';
  first = false;
  out += '"';
  out += name;
  out += "\":";
}

}  // namespace core::record
