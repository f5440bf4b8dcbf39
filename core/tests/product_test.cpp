/*
 * Checks how a product is read from a JSON tree and written again: defaults, required keys, number
 * conversion, accepted forms and failure messages. Most tests take a fresh minimal() tree, change
 * one or a few keys and read it with Product::fromJson. The contract helpers turn the outcome into
 * text, either the written record or the path and message of the failure, so expectations are
 * exact strings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/direct_read.h"
#include "core/models/product.h"
#include "product_samples.h"
#include "record_contract_checks.h"

using core::Product;
using core::ProductType;
using core::ProductVariant;
using nlohmann::json;

namespace {

using product_samples::kFull;
using product_samples::kMinimal;
using product_samples::minimal;

TEST(ProductRead, MinimalObjectTakesEveryDefault) {
  // The whole text is compared, so a new field, a moved key or a changed default shows up here.
  // Optional fields are written as null and not left out, unlike in the cache text.
  EXPECT_EQ(contract::writtenText(Product::fromJson(minimal())),
            R"({"id":"p1","deviceId":"d1","name":"Osh","nameEn":null,"nameRu":null,)"
            R"("description":null,"descriptionEn":null,"descriptionRu":null,"price":12000.0,)"
            R"("categoryId":"c1","image":null,"productType":"simple","isAvailable":true,)"
            R"("isPopular":false,"variants":null,"pricePerKg":null,"minWeight":null,)"
            R"("maxWeight":null,"weighLater":false,"modifiers":null,"sortOrder":null,)"
            R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-06T08:00:00.000Z",)"
            R"("syncedAt":null,"mxik":null,"packageCode":null,"vatPercent":null,"barcode":null,)"
            R"("plu":null,"requiresMarking":false,"isDispenseSale":false,"fixedPortionMl":null,)"
            R"("isVatExempt":false,"ownerType":null,"commitentTin":null,"commitentPinfl":null,)"
            R"("soliqOwnerType":null,"stock":null,"trackStock":false})");
}

TEST(ProductRead, OnlyTheSevenIdentityKeysAreRequired) {
  // The set must match the keys whose loss breaks the read, so giving one of them a default fails
  // this test.
  contract::expectRequiredKeys<Product>(
      minimal(), {"id", "deviceId", "name", "price", "categoryId", "createdAt", "updatedAt"});
  json variant = json::parse(R"({"id":"v1","name":"0.5 l","price":1})");
  contract::expectRequiredKeys<ProductVariant>(variant, {"id", "name", "price"});
}

TEST(ProductRead, EveryFieldSurvivesTheRoundTrip) {
  // The sample mixes dates with and without Z and with three or six fraction digits, so the writer
  // must keep both the zone mark and the precision it read.
  contract::expectTextRoundTrip<Product>(kFull);
}

TEST(ProductRead, WholeNumbersTruncateAndRealsAcceptIntegers) {
  json j = minimal();
  j["sortOrder"] = 3.9;
  j["vatPercent"] = 12.9;
  // A negative value tells truncation from rounding down: -7.5 gives -7, where a floor would give
  // -8.
  j["plu"] = -7.5;
  j["stock"] = 4;
  const Product p = Product::fromJson(j);
  EXPECT_EQ(p.price, 12000.0);
  EXPECT_EQ(p.sortOrder, 3);
  EXPECT_EQ(p.vatPercent, 12);
  EXPECT_EQ(p.plu, -7);
  EXPECT_EQ(p.stock, 4.0);
}

TEST(ProductRead, ProductTypeAndFlagsKeepToTheirWireForms) {
  json j = minimal();
  // A null counts as an absent key, so both fields fall back to their defaults, simple and true.
  j["productType"] = nullptr;
  j["isAvailable"] = nullptr;
  Product p = Product::fromJson(j);
  EXPECT_EQ(p.productType, ProductType::simple);
  EXPECT_TRUE(p.isAvailable);

  j["productType"] = "weighted";
  EXPECT_EQ(Product::fromJson(j).productType, ProductType::weighted);

  struct Case {
    const char* key;
    json value;
    const char* failure;
  };
  // Nothing is converted between kinds: 1 is not true, "3" is not a number and 4780001 is not a
  // text. Enumeration names are case-sensitive, and a fault inside a list carries its index in the
  // path.
  const Case cases[] = {
      {"productType", "bundle",
       "productType: `bundle` is not one of the supported values: simple, variant, weighted, "
       "combo"},
      {"productType", "Simple",
       "productType: `Simple` is not one of the supported values: simple, variant, weighted, "
       "combo"},
      {"isAvailable", "true", "isAvailable: expected true or false, got string"},
      {"trackStock", 1, "trackStock: expected true or false, got number"},
      {"price", "12000", "price: expected a number, got string"},
      {"sortOrder", "3", "sortOrder: expected a number, got string"},
      {"barcode", 4780001, "barcode: expected a text, got number"},
      {"variants", json::object(), "variants: expected a list, got object"},
      {"variants", json::array({"v1"}),
       "variants[0]: expected a JSON object for ProductVariant, got string"},
      {"modifiers", json::array({json::object({{"id", "g"}, {"name", "G"}})}),
       "modifiers[0].options: a value is required but none was given"},
      {"createdAt", "05.03.2025", "createdAt: Invalid date format 05.03.2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    // Each case starts from a valid product, so the one replaced key is the only cause of failure.
    // If the read succeeds, readFailure returns "no failure", which matches no expected text.
    json bad = minimal();
    bad[c.key] = c.value;
    EXPECT_EQ(contract::readFailure<Product>(bad), c.failure);
  }
}

TEST(ProductRead, MissingListsStayNoneAndEmptyListsStayEmpty) {
  const Product none = Product::fromJson(minimal());
  EXPECT_FALSE(none.variants.has_value());
  EXPECT_FALSE(none.modifiers.has_value());

  json j = minimal();
  j["variants"] = json::array();
  j["modifiers"] = json::array();
  const Product empty = Product::fromJson(j);
  // ASSERT leaves the test here if the list is missing, before the next line dereferences it.
  ASSERT_TRUE(empty.variants.has_value());
  EXPECT_TRUE(empty.variants->empty());
  EXPECT_NE(empty, none);
  const json written = json::parse(contract::writtenText(empty));
  EXPECT_EQ(written["variants"], json::array());
  EXPECT_EQ(written["modifiers"], json::array());
}

TEST(ProductRead, ABadVariantFailsItsProduct) {
  json j = minimal();
  // The first variant is complete and the second lacks its price. The product is refused as a
  // whole instead of dropping the bad variant, and the index in the path counts from zero.
  j["variants"] = json::array({json::parse(R"({"id":"v1","name":"S","price":1})"),
                               json::parse(R"({"id":"v2","name":"L"})")});
  EXPECT_EQ(contract::readFailure<Product>(j),
            "variants[1].price: a value is required but none was given");
}

}  // namespace
