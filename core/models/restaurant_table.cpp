/*
 * Converts tables through the shared record templates and picks the text that names a table. Both
 * names prefer a label with visible text and fall back to the number.
 */
#include "core/models/restaurant_table.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"
#include "core/utils/text.h"

namespace core {

namespace {

// A blank label counts as absent. The result is a view into the given label, so callers copy it
// into a string of their own.
std::optional<std::string_view> shownLabel(const std::optional<std::string>& label) {
  if (!label) return std::nullopt;
  const std::string_view trimmed = trimText(*label);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

}  // namespace

RestaurantTable RestaurantTable::fromJson(const nlohmann::json& j) {
  return record::readRecord<RestaurantTable>(j);
}

nlohmann::ordered_json RestaurantTable::toJson() const {
  return record::writeRecord(*this);
}

std::string RestaurantTable::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string RestaurantTable::toString() const {
  return record::toString(*this);
}

std::string RestaurantTable::placeName() const {
  if (const auto shown = shownLabel(label)) return std::string(*shown);
  return "Stol " + std::to_string(number);
}

std::string RestaurantTable::displayName() const {
  if (const auto shown = shownLabel(label)) return std::string(*shown);
  return std::to_string(number);
}

double tableTitleFontSize(std::string_view title, double baseSize) {
  // The text decides, not its origin: a label "12" keeps the full size like table number 12, while
  // a worded title at base 24 gets 16.
  if (parseInteger(title)) return baseSize;
  return baseSize * 2 / 3;
}

}  // namespace core
