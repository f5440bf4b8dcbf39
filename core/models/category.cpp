#include "core/models/category.h"

#include "core/records/record_json.h"

namespace core {

Category Category::fromJson(const nlohmann::json& j) {
  return record::readRecord<Category>(j);
}

nlohmann::ordered_json Category::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
