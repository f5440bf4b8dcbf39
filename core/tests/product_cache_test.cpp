/*
 * Writes products to their cache text, reads them back, and checks equality, hashing, list reading
 * and printed text. The samples come from kMinimal and kFull. The cache test holds one record
 * against several routes: its cache text against the tree with nulls removed, then the tree reader
 * and the direct reader against the record itself. The list tests give a whole array to one call
 * and pin both the elements and the failure wording.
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

// The JSON a record writes without the members that hold null, at every depth.
nlohmann::ordered_json withoutNulls(const nlohmann::ordered_json& j) {
  // Only object members are dropped. A null that is an array element leaves through the scalar
  // return below and is kept, so positions do not shift: {"a":null,"b":[null,{"c":null}]} becomes
  // {"b":[null,{}]}.
  if (j.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& e : j) out.push_back(withoutNulls(e));
    return out;
  }
  if (!j.is_object()) return j;
  // Starts as an object because a default ordered_json is null, and an object whose members are
  // all null must become {}.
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
    // This search works as long as no sample value has these four letters inside it.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    // ordered_json compares members in sequence, so this pins the key order as well as the values.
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
  // options is a required key, so the new group must carry at least an empty list. The modifiers
  // go from [g1] to [g1, g2], and the swap below makes them [g2, g1].
  j["modifiers"].push_back(json::parse(R"({"id":"g2","name":"Size","options":[]})"));
  const Product twoGroups = Product::fromJson(j);
  std::swap(j["modifiers"][0], j["modifiers"][1]);
  const Product swapped = Product::fromJson(j);
  EXPECT_NE(twoGroups, swapped);
  EXPECT_EQ(twoGroups, Product::fromJson(json::parse(contract::writtenText(twoGroups))));
  // The two records are read separately, so the hash has to come from the values and not from
  // where the lists are stored.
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
  // The index of the bad element opens the path, while a wrong outermost shape has no path. The
  // first case lacks several required keys, and the failure names deviceId, the first of them in
  // field order.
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
  // Broken in turn by a missing bracket, no text at all, a trailing comma and a byte that UTF-8
  // never uses.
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
