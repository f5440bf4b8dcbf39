// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/pos/domain/product_scan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cashier {
namespace {

// A hex escape takes in every hex digit that follows it, so written inside the longer literal this
// one would swallow the 93 that comes next.
const std::string kGs = "\x1d";
// After 01 come the fourteen digits 04601234567890, which the cases expect back as 4601234567890.
// The marking is the whole string, separator and tail included.
const std::string kDataMatrix = "0104601234567890" + std::string("21ABC") + kGs + "93xy";

core::Product product(std::string id, std::optional<std::string> barcode = std::nullopt,
                      std::string name = "Taom") {
  core::Product p;
  p.id = std::move(id);
  p.name = std::move(name);
  p.barcode = std::move(barcode);
  return p;
}

// Has no barcode, so a scanned label can reach it through its PLU.
core::Product weighed(std::string id, int64_t plu) {
  core::Product p = product(std::move(id));
  p.productType = core::ProductType::weighted;
  p.plu = plu;
  return p;
}

// The product's own barcode is 111, so a match on the variant's code must have come through the
// variant list.
core::Product withVariant(std::string id, std::string variantBarcode) {
  core::Product p = product(std::move(id), "111");
  core::ProductVariant v;
  v.id = "v1";
  v.barcode = std::move(variantBarcode);
  p.variants = core::List<core::ProductVariant>{v};
  return p;
}

// The marking comes back without the scanner's prefix and surrounding spaces, and is set for GS1
// codes alone. The length decides: 0104601234567890 has 16 characters and is read as 01 plus a
// GTIN, while the same text one digit shorter stays a plain number. In "]d2 ab 12" no GS1 code
// follows the prefix, so the digits 2, 1 and 2 are joined to 212.
TEST(ParseScannedCode, ReadsGs1CodesWithTheirMarkingAndOtherwiseTheDigits) {
  const struct {
    const char* name;
    std::string text;
    // Empty when the text holds no digit at all, which differs from an empty string.
    std::optional<std::string> code;
    std::optional<std::string> marking;
  } cases[] = {
      {"DataMatrix after ]d2, group separator kept", "]d2" + kDataMatrix, "4601234567890",
       kDataMatrix},
      {"after ]C1, a GTIN without a leading zero", "]C1" + std::string("0114601234567890"),
       "14601234567890", "0114601234567890"},
      {"16 characters are a GS1 code", "0104601234567890", "4601234567890", "0104601234567890"},
      {"15 characters are digits", "010460123456789", "010460123456789", std::nullopt},
      {"a prefix's digit stays with the digits", "]d2 ab 12", "212", std::nullopt},
      {"Unicode spaces around", "\u00a0\u3000 4601234567890\t\n", "4601234567890", std::nullopt},
      {"no digit", "Osh", std::nullopt, std::nullopt},
      {"spaces only", " \u2003 ", std::nullopt, std::nullopt},
      {"empty", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseScannedCode(c.text), (ScanParseResult{c.code, c.marking}));
  }
}

// The rows fix the order of the lookups, mostly by placing the product that must lose first in the
// list. In 2700123015001 the digits 00123 are the PLU, 01500 the grams and the last 1 the check
// digit, giving product w and 1.5. With " p7 " the digits alone would be 7, the barcode of the
// earlier product a, yet the id p7 wins.
TEST(ResolveProductScan, FindsLabelsCodesIdsAndNames) {
  const struct {
    const char* name;
    std::vector<core::Product> products;
    std::string text;
    // When true, names are not searched: the same "плов" that finds a product by name in one row
    // finds nothing in the next.
    bool codeOnly;
    // Empty means that no product may be found, even if one carries the text as its barcode, as
    // with the label 2700999015006, whose PLU 999 nobody has.
    std::optional<std::string> found;  // the product's id
    std::optional<double> weight;
    std::optional<std::string> marking;
  } cases[] = {
      {"a weighed-goods label",
       {product("b", "2700123015001"), weighed("w", 123)},
       "2700123015001",
       false,
       "w",
       1.5,
       std::nullopt},
      {"a wrong check digit is a barcode",
       {weighed("w", 123), product("b", "2700123015002")},
       "2700123015002",
       false,
       "b",
       std::nullopt,
       std::nullopt},
      {"a label of no weighed product finds nothing else",
       {weighed("w", 123), product("b", "2700999015006")},
       "2700999015006",
       false,
       std::nullopt,
       std::nullopt,
       std::nullopt},
      {"PLU 0 is no label",
       {weighed("w", 0), product("b", "2700000015001")},
       "2700000015001",
       false,
       "b",
       std::nullopt,
       std::nullopt},
      {"0 grams is no label",
       {weighed("w", 123), product("b", "2700123000007")},
       "2700123000007",
       false,
       "b",
       std::nullopt,
       std::nullopt},
      {"a DataMatrix gives its marking",
       {product("m", "4601234567890")},
       "]d2" + kDataMatrix,
       false,
       "m",
       std::nullopt,
       kDataMatrix},
      {"a UPC finds its barcode without the zero",
       {product("u", "12345678905")},
       "012345678905",
       false,
       "u",
       std::nullopt,
       std::nullopt},
      {"a UPC finds its barcode with one more zero",
       {product("u", " 0012345678905 ")},
       "012345678905",
       false,
       "u",
       std::nullopt,
       std::nullopt},
      {"an EAN-13 finds its GTIN-14",
       {product("g", "04601234567890")},
       "4601234567890",
       false,
       "g",
       std::nullopt,
       std::nullopt},
      {"a variant's barcode gives its product",
       {product("a", "5"), withVariant("v", "777")},
       "777",
       true,
       "v",
       std::nullopt,
       std::nullopt},
      {"an id wins over an earlier barcode",
       {product("a", "7"), product("p7")},
       " p7 ",
       true,
       "p7",
       std::nullopt,
       std::nullopt},
      {"a barcode wins over an earlier name",
       {product("n", std::nullopt, "Cake 4601234567890"), product("b", "4601234567890")},
       "4601234567890",
       false,
       "b",
       std::nullopt,
       std::nullopt},
      {"a name in any letter case",
       {product("a", std::nullopt, "Manti"), product("p", std::nullopt, "Узбекский ПЛОВ")},
       "плов",
       false,
       "p",
       std::nullopt,
       std::nullopt},
      {"no name search for codes only",
       {product("p", std::nullopt, "Узбекский ПЛОВ")},
       "плов",
       true,
       std::nullopt,
       std::nullopt,
       std::nullopt},
      {"a blank barcode matches nothing",
       {product("e", "  ")},
       "0",
       true,
       std::nullopt,
       std::nullopt,
       std::nullopt},
      {"spaces",
       {product("a", std::nullopt, "Osh  ")},
       "  ",
       false,
       std::nullopt,
       std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = resolveProductScan(c.products, c.text, c.codeOnly);
    // Has to stop the test on a mismatch, since the id check below dereferences c.found.
    ASSERT_EQ(result.has_value(), c.found.has_value());
    // Rows that expect nothing end here, so findProductByScan is not run for them.
    if (!result) continue;
    EXPECT_EQ(result->product.id, *c.found);
    // Exact comparison of doubles holds here because 1.5 has an exact binary form.
    EXPECT_EQ(result->weight, c.weight);
    EXPECT_EQ(result->marking, c.marking);
    // Rows without a weight must give the same product through the plain lookup. The label row
    // stays out: its text is also the barcode of b, while the expected product is w.
    if (!c.weight) {
      const auto direct = findProductByScan(c.products, c.text, c.codeOnly);
      ASSERT_TRUE(direct.has_value());
      EXPECT_EQ(direct->id, *c.found);
    }
  }
}

// A row expects either a marking or an error. The plain EAN-13 is refused although it is the
// product's own barcode, because it carries no marking; a GS1 code is then matched against the
// product's barcode and those of its variants.
TEST(ResolveMarkingInput, TakesOnlyTheGs1CodeOfThisProduct) {
  const struct {
    const char* name;
    core::Product product;
    std::string text;
    std::optional<std::string> marking;
    // Blank input gives notGs1 as well, so a caller cannot tell it from a plain barcode by the
    // error.
    std::optional<MarkingInputError> error;
  } cases[] = {
      {"its own DataMatrix", product("m", "4601234567890"), " ]d2" + kDataMatrix + " ", kDataMatrix,
       std::nullopt},
      {"the DataMatrix of a variant", withVariant("v", "4601234567890"), kDataMatrix, kDataMatrix,
       std::nullopt},
      {"its plain EAN-13", product("m", "4601234567890"), "4601234567890", std::nullopt,
       MarkingInputError::notGs1},
      {"another product's DataMatrix", product("m", "4600000000000"), kDataMatrix, std::nullopt,
       MarkingInputError::wrongProduct},
      {"spaces", product("m", "4601234567890"), "   ", std::nullopt, MarkingInputError::notGs1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = resolveMarkingInput(c.product, c.text);
    EXPECT_EQ(result.marking, c.marking);
    // Checked in the successful rows too, where it must be empty.
    EXPECT_EQ(result.error, c.error);
  }
}

}  // namespace
}  // namespace cashier
