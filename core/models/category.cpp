/*
 * Converts a category to and from JSON and text. The work is done by the record functions, driven
 * by the field list in Category::fields().
 */
#include "core/models/category.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

Category Category::fromJson(const nlohmann::json& j) {
  return record::readRecord<Category>(j);
}

nlohmann::ordered_json Category::toJson() const {
  return record::writeRecord(*this);
}

std::string Category::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string Category::toString() const {
  return record::toString(*this);
}

}  // namespace core
