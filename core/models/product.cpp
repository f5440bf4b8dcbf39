/*
 * Converts products and variants through the shared record templates, and reads a product array
 * element by element, making each parsed value a record at once. Malformed text, a wrong outer
 * type and a bad element all surface as RecordReadError.
 */
#include "core/models/product.h"

#include <vector>

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"
#include "core/utils/json_parse.h"

namespace core {

CORE_RECORD_JSON_DEFINE(ProductVariant)

ProductVariant ProductVariant::fromJson(const nlohmann::json& j) {
  return record::readRecord<ProductVariant>(j);
}

nlohmann::ordered_json ProductVariant::toJson() const {
  return record::writeRecord(*this);
}

std::string ProductVariant::toString() const {
  return record::toString(*this);
}

CORE_RECORD_JSON_DEFINE(Product)

Product Product::fromJson(const nlohmann::json& j) {
  return record::readRecord<Product>(j);
}

List<Product> Product::listFromJsonText(std::string_view text) {
  std::vector<Product> products;
  bool isArray = false;
  auto take = [&](nlohmann::json& parsed) {
    try {
      products.push_back(fromJson(parsed));
    } catch (RecordReadError& e) {
      // The failing element was not pushed, so the size is its own index: after two good products
      // the third reports 2. The rethrow keeps the same exception, now with its position.
      e.prependIndex(products.size());
      throw;
    }
  };
  nlohmann::json rest;
  try {
    rest = parseJsonArrayElements(text, take, isArray);
  } catch (const nlohmann::json::exception& e) {
    throw RecordReadError(std::string("not valid JSON: ") + e.what());
  }
  // Products gathered so far are discarded here, and the parsed remainder serves only to name the
  // type found.
  if (!isArray) {
    throw RecordReadError(std::string("expected a JSON array of products, got ") +
                          rest.type_name());
  }
  return List<Product>(std::move(products));
}

nlohmann::ordered_json Product::toJson() const {
  return record::writeRecord(*this);
}

std::string Product::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache, record::Nones::leftOut);
}

std::string Product::toString() const {
  return record::toString(*this);
}

}  // namespace core
