#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/models/modifier_group.h"
#include "core/records/record.h"

namespace core {

/// One variant of a product (a size or kind) with its own price and fiscal codes.
struct ProductVariant {
  std::string id;
  std::string name;
  std::optional<std::string> nameEn;
  double price = 0;
  bool isAvailable = true;
  std::optional<std::string> mxik;
  std::optional<std::string> packageCode;
  std::optional<std::string> barcode;
  std::optional<std::string> ownerType;
  std::optional<std::string> commitentTin;
  std::optional<std::string> commitentPinfl;
  std::optional<int64_t> soliqOwnerType;

  static constexpr std::string_view kTypeName = "ProductVariant";
  static constexpr auto fields() {
    using S = ProductVariant;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::field("nameEn", &S::nameEn),
        record::required("price", &S::price),
        record::field("isAvailable", &S::isAvailable),
        record::field("mxik", &S::mxik),
        record::field("packageCode", &S::packageCode),
        record::field("barcode", &S::barcode),
        record::field("ownerType", &S::ownerType),
        record::field("commitentTin", &S::commitentTin),
        record::field("commitentPinfl", &S::commitentPinfl),
        record::field("soliqOwnerType", &S::soliqOwnerType),
    };
  }
  bool operator==(const ProductVariant&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(ProductVariant);
  static ProductVariant fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

/// One sellable item of the branch menu. `variants` and `modifiers` stay none
/// when the server sends no list, which is not the same as an empty list.
struct Product {
  std::string id;
  std::string deviceId;
  std::string name;
  std::optional<std::string> nameEn;
  std::optional<std::string> nameRu;
  std::optional<std::string> description;
  std::optional<std::string> descriptionEn;
  std::optional<std::string> descriptionRu;
  double price = 0;
  std::string categoryId;
  std::optional<std::string> image;
  ProductType productType = ProductType::simple;
  bool isAvailable = true;
  bool isPopular = false;
  std::optional<List<ProductVariant>> variants;
  std::optional<double> pricePerKg;
  std::optional<double> minWeight;
  std::optional<double> maxWeight;
  bool weighLater = false;
  std::optional<List<ModifierGroup>> modifiers;
  std::optional<int64_t> sortOrder;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;
  std::optional<std::string> mxik;
  std::optional<std::string> packageCode;
  std::optional<int64_t> vatPercent;
  std::optional<std::string> barcode;
  std::optional<int64_t> plu;
  bool requiresMarking = false;
  bool isDispenseSale = false;
  std::optional<int64_t> fixedPortionMl;
  bool isVatExempt = false;
  std::optional<std::string> ownerType;
  std::optional<std::string> commitentTin;
  std::optional<std::string> commitentPinfl;
  std::optional<int64_t> soliqOwnerType;
  std::optional<double> stock;
  bool trackStock = false;

  static constexpr std::string_view kTypeName = "Product";
  static constexpr auto fields() {
    using S = Product;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("deviceId", &S::deviceId),
        record::required("name", &S::name),
        record::field("nameEn", &S::nameEn),
        record::field("nameRu", &S::nameRu),
        record::field("description", &S::description),
        record::field("descriptionEn", &S::descriptionEn),
        record::field("descriptionRu", &S::descriptionRu),
        record::required("price", &S::price),
        record::required("categoryId", &S::categoryId),
        record::field("image", &S::image),
        record::field("productType", &S::productType),
        record::field("isAvailable", &S::isAvailable),
        record::field("isPopular", &S::isPopular),
        record::field("variants", &S::variants),
        record::field("pricePerKg", &S::pricePerKg),
        record::field("minWeight", &S::minWeight),
        record::field("maxWeight", &S::maxWeight),
        record::field("weighLater", &S::weighLater),
        record::field("modifiers", &S::modifiers),
        record::field("sortOrder", &S::sortOrder),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
        record::field("mxik", &S::mxik),
        record::field("packageCode", &S::packageCode),
        record::field("vatPercent", &S::vatPercent),
        record::field("barcode", &S::barcode),
        record::field("plu", &S::plu),
        record::field("requiresMarking", &S::requiresMarking),
        record::field("isDispenseSale", &S::isDispenseSale),
        record::field("fixedPortionMl", &S::fixedPortionMl),
        record::field("isVatExempt", &S::isVatExempt),
        record::field("ownerType", &S::ownerType),
        record::field("commitentTin", &S::commitentTin),
        record::field("commitentPinfl", &S::commitentPinfl),
        record::field("soliqOwnerType", &S::soliqOwnerType),
        record::field("stock", &S::stock),
        record::field("trackStock", &S::trackStock),
    };
  }
  bool operator==(const Product&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(Product);
  static Product fromJson(const nlohmann::json& j);
  /// Reads a JSON array of product objects, such as a menu page. Each element
  /// becomes a record as soon as it is parsed, so a menu of megabytes is never
  /// held whole as a JSON document. Fails with RecordReadError on malformed
  /// text, on anything but an array, and on the first element that fails.
  static List<Product> listFromJsonText(std::string_view text);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field but those holding none.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace core
