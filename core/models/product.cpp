#include "core/models/product.h"

#include "core/records/record_json.h"

namespace core {

ProductVariant ProductVariant::fromJson(const nlohmann::json& j) {
  return record::readRecord<ProductVariant>(j);
}

nlohmann::ordered_json ProductVariant::toJson() const { return record::writeRecord(*this); }

Product Product::fromJson(const nlohmann::json& j) { return record::readRecord<Product>(j); }

nlohmann::ordered_json Product::toJson() const { return record::writeRecord(*this); }

}  // namespace core
