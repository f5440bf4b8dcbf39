/*
 * Supplies the non-template steps that the record templates share. Read failures leave as
 * RecordReadError, and readField prefixes the field's path to those raised inside it; write
 * failures stay JsonWriteError.
 */
#include "core/records/record_json.h"

#include "core/records/record_json_text.h"

namespace core::record {

nlohmann::json parseJsonText(std::string_view text) {
  try {
    return parseJson(text);
  } catch (const nlohmann::json::exception& e) {
    throw RecordReadError(std::string("not valid JSON: ") + e.what());
  }
}

const nlohmann::json* memberValue(const nlohmann::json& obj, std::string_view name) {
  const auto it = obj.find(name);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

void throwRequired() {
  throw RecordReadError("a value is required but none was given");
}

void throwRequired(const std::string& supportedValues) {
  throw RecordReadError("A value must be provided. Supported values: " + supportedValues);
}

void appendMember(nlohmann::ordered_json& object, std::string_view name,
                  nlohmann::ordered_json&& value) {
  using Base = nlohmann::ordered_json::object_t::Container;
  // Calling the vector base skips ordered_map's search for an equal key, so a repeated name would
  // be stored twice.
  static_cast<Base&>(object.get_ref<nlohmann::ordered_json::object_t&>())
      .emplace_back(std::string(name), std::move(value));
}

// Nested records each add a prefix, outermost first: "Order.items: Item.price: ...".
void throwInField(std::string_view typeName, std::string_view field, const JsonWriteError& e) {
  std::string message(typeName);
  message += '.';
  message += field;
  message += ": ";
  message += e.what();
  throw JsonWriteError(message);
}

// The name is copied without escaping, so it must hold no quotes, backslashes or control
// characters.
void appendKey(std::string& out, bool& first, std::string_view name) {
  if (!first) out += ',';
  first = false;
  out += '"';
  out += name;
  out += "\":";
}

}  // namespace core::record
