#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/product.h"
#include "core/models/product_direct_read.h"
#include "record_contract_checks.h"

using core::Product;
using core::ProductType;
using core::ProductVariant;
using nlohmann::json;

namespace {

constexpr std::string_view kMinimal =
    R"({"id":"p1","deviceId":"d1","name":"Osh","price":12000,"categoryId":"c1",)"
    R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-06T08:00:00.000Z"})";

json minimal() {
  return json::parse(kMinimal);
}

// Every key set, in field order and written form.
constexpr std::string_view kFull =
    R"({"id":"p2","deviceId":"d1","name":"Cola","nameEn":"Cola EN","nameRu":"Kola",)"
    R"("description":"Cold","descriptionEn":"Cold EN","descriptionRu":"Kholodnaya",)"
    R"("price":8500.5,"categoryId":"drinks","image":"img/cola.png","productType":"variant",)"
    R"("isAvailable":false,"isPopular":true,)"
    R"("variants":[{"id":"v1","name":"0.5 l","nameEn":"0.5 l EN","price":8500.5,)"
    R"("isAvailable":false,"mxik":"0220","packageCode":"1500","barcode":"478","ownerType":"OWN",)"
    R"("commitentTin":"301","commitentPinfl":"3120","soliqOwnerType":2},)"
    R"({"id":"v2","name":"1 l","nameEn":null,"price":12000.0,"isAvailable":true,"mxik":null,)"
    R"("packageCode":null,"barcode":null,"ownerType":null,"commitentTin":null,)"
    R"("commitentPinfl":null,"soliqOwnerType":null}],)"
    R"("pricePerKg":0.25,"minWeight":0.1,"maxWeight":1000.0,"weighLater":true,)"
    R"("modifiers":[{"id":"g1","name":"Ice","nameEn":null,"nameRu":null,"type":"multiple",)"
    R"("required":true,"maxSelection":2,"options":[{"id":"o1","name":"Lots","nameEn":null,)"
    R"("nameRu":null,"price":500.0,"isAvailable":true,"isDefault":true}]}],)"
    R"("sortOrder":-4,"createdAt":"2025-03-05T14:07:09.120","updatedAt":"2025-03-06T08:00:00.000123Z",)"
    R"("syncedAt":"2025-03-06T09:00:00.000Z","mxik":"02202001","packageCode":"1500123",)"
    R"("vatPercent":12,"barcode":"4780001","plu":417,"requiresMarking":true,)"
    R"("isDispenseSale":true,"fixedPortionMl":330,"isVatExempt":true,"ownerType":"COMMITENT",)"
    R"("commitentTin":"301234567","commitentPinfl":"31203456789012","soliqOwnerType":1,)"
    R"("stock":-2.5,"trackStock":true})";

TEST(ProductRead, MinimalObjectTakesEveryDefault) {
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
  contract::expectRequiredKeys<Product>(
      minimal(), {"id", "deviceId", "name", "price", "categoryId", "createdAt", "updatedAt"});
  json variant = json::parse(R"({"id":"v1","name":"0.5 l","price":1})");
  contract::expectRequiredKeys<ProductVariant>(variant, {"id", "name", "price"});
}

TEST(ProductRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<Product>(kFull);
}

TEST(ProductRead, WholeNumbersTruncateAndRealsAcceptIntegers) {
  json j = minimal();
  j["sortOrder"] = 3.9;
  j["vatPercent"] = 12.9;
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
  ASSERT_TRUE(empty.variants.has_value());
  EXPECT_TRUE(empty.variants->empty());
  EXPECT_NE(empty, none);
  const json written = json::parse(contract::writtenText(empty));
  EXPECT_EQ(written["variants"], json::array());
  EXPECT_EQ(written["modifiers"], json::array());
}

TEST(ProductRead, ABadVariantFailsItsProduct) {
  json j = minimal();
  j["variants"] = json::array({json::parse(R"({"id":"v1","name":"S","price":1})"),
                               json::parse(R"({"id":"v2","name":"L"})")});
  EXPECT_EQ(contract::readFailure<Product>(j),
            "variants[1].price: a value is required but none was given");
}

// The JSON a record writes without the members that hold null, at every depth.
nlohmann::ordered_json withoutNulls(const nlohmann::ordered_json& j) {
  if (j.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& e : j) out.push_back(withoutNulls(e));
    return out;
  }
  if (!j.is_object()) return j;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : j.items()) {
    if (!value.is_null()) out[key] = withoutNulls(value);
  }
  return out;
}

// The cache leaves out every key that holds none, at every depth; the read
// takes the absent keys as the nulls they stood for.
TEST(ProductCache, LeavesOutOnlyTheNonesAndReadsBackTheSame) {
  json bare = minimal();
  bare["variants"] = json::array({json::parse(R"({"id":"v1","name":"S","price":1})")});
  bare["modifiers"] = json::array(
      {json::parse(R"({"id":"g1","name":"Sous","options":[{"id":"o1","name":"Achchiq"}]})")});
  const struct {
    const char* name;
    Product product;
  } cases[] = {
      {"every optional field empty", Product::fromJson(bare)},
      {"every field set but a few nested ones", contract::readText<Product>(kFull)},
      {"no lists", Product::fromJson(minimal())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.product.toCacheJsonText();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    EXPECT_EQ(nlohmann::ordered_json::parse(text), withoutNulls(c.product.toJson()));
    EXPECT_EQ(contract::readText<Product>(text), c.product);
    // The DAO reads the cache text directly; the text with its nulls too.
    EXPECT_EQ(core::record::readRecordDirectly<Product>(text), c.product);
    EXPECT_EQ(core::record::readRecordDirectly<Product>(contract::writtenText(c.product)),
              c.product);
  }
}

TEST(ProductEquality, ListsCompareInOrder) {
  const Product p = contract::readText<Product>(kFull);
  json j = json::parse(kFull);
  j["modifiers"].push_back(json::parse(R"({"id":"g2","name":"Size","options":[]})"));
  const Product twoGroups = Product::fromJson(j);
  std::swap(j["modifiers"][0], j["modifiers"][1]);
  const Product swapped = Product::fromJson(j);
  EXPECT_NE(twoGroups, swapped);
  EXPECT_EQ(twoGroups, Product::fromJson(json::parse(contract::writtenText(twoGroups))));
  EXPECT_EQ(std::hash<Product>{}(p), std::hash<Product>{}(contract::readText<Product>(kFull)));
}

TEST(ProductList, ReadsEveryElementOfAnArray) {
  const std::string text = "[" + std::string(kMinimal) + "," + std::string(kFull) + "]";
  const core::List<Product> products = Product::listFromJsonText(text);
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0], Product::fromJson(minimal()));
  EXPECT_EQ(products[1], contract::readText<Product>(kFull));
  EXPECT_TRUE(Product::listFromJsonText(" [ ] ").empty());
}

TEST(ProductList, FailsOnTheFirstBadElementOrShape) {
  const std::string ok(kMinimal);
  struct Case {
    std::string text;
    const char* failure;
  };
  const Case cases[] = {
      {"[" + ok + R"(,{"id":"p2"}])", "[1].deviceId: a value is required but none was given"},
      {"[" + ok + ",1]", "[1]: expected a JSON object for Product, got number"},
      {"[null]", "[0]: expected a JSON object for Product, got null"},
      {"[[" + ok + "]]", "[0]: expected a JSON object for Product, got array"},
      {R"({"items":[)" + ok + "]}", "expected a JSON array of products, got object"},
      {R"("[]")", "expected a JSON array of products, got string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      (void)Product::listFromJsonText(c.text);
      ADD_FAILURE() << "read should fail";
    } catch (const core::RecordReadError& e) {
      EXPECT_EQ(e.describe(), c.failure);
    }
  }
  const std::vector<std::string> malformed{"[" + ok, "", "[" + ok + ",]", "[\"\xff\"]"};
  for (const auto& bad : malformed) {
    SCOPED_TRACE(bad);
    try {
      (void)Product::listFromJsonText(bad);
      ADD_FAILURE() << "read should fail";
    } catch (const core::RecordReadError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("not valid JSON: ")) << e.what();
    }
  }
}

TEST(ProductText, NamesEveryFieldInOrder) {
  const ProductVariant v =
      ProductVariant::fromJson(json::parse(R"({"id":"v1","name":"S","price":1})"));
  EXPECT_EQ(v.toString(),
            "ProductVariant(id: v1, name: S, nameEn: null, price: 1.0, isAvailable: true, "
            "mxik: null, packageCode: null, barcode: null, ownerType: null, commitentTin: null, "
            "commitentPinfl: null, soliqOwnerType: null)");
  const std::string text = Product::fromJson(minimal()).toString();
  EXPECT_TRUE(text.starts_with("Product(id: p1, deviceId: d1, name: Osh, nameEn: null, "));
  EXPECT_NE(text.find("productType: ProductType.simple, isAvailable: true"), std::string::npos);
  EXPECT_TRUE(text.ends_with(", stock: null, trackStock: false)"));
}

}  // namespace
