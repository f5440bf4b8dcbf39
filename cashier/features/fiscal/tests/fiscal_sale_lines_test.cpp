/*
 * Checks what `fiscalSaleLines` makes of order items, a map of products by id and a branch VAT
 * rate of 12: which items become lines, and the codes, VAT, owner, name and amounts on them. Two
 * builders give a complete product and a plain order item, and a test then alters just the fields
 * it is about. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cashier/features/fiscal/domain/fiscal_sale_lines.h"

namespace cashier {
namespace {

core::Product product(const std::string& id, std::optional<std::string> mxik,
                      std::optional<std::string> packageCode) {
  core::Product p;
  p.id = id;
  p.name = "Osh";
  p.mxik = std::move(mxik);
  p.packageCode = std::move(packageCode);
  return p;
}

// The total is plain price times quantity, so a test that adds modifiers or a weight must set
// `totalPrice` itself.
core::OrderItem lineOf(const std::string& productId, double unitPrice, int64_t quantity) {
  core::OrderItem item;
  item.id = "l-" + productId;
  item.productId = productId;
  item.productName = "Osh";
  item.unitPrice = unitPrice;
  item.quantity = quantity;
  item.totalPrice = unitPrice * static_cast<double>(quantity);
  return item;
}

TEST(FiscalSaleLines, LinesWithoutBothCodesOrAKnownProductAreLeftOff) {
  std::map<std::string, core::Product> products;
  products.emplace("coded", product("coded", "10202001001000000", "1498795"));
  // An empty code counts as missing just like an absent one, which the next product covers for the
  // other code.
  products.emplace("no-mxik", product("no-mxik", "", "1498795"));
  products.emplace("no-package", product("no-package", "10202001001000000", std::nullopt));
  // The good item stands between bad ones, so a skipped item must not end the pass over the rest.
  const core::List<core::OrderItem> items{lineOf("no-mxik", 1000, 1), lineOf("coded", 1000, 1),
                                          lineOf("no-package", 1000, 1),
                                          lineOf("unknown", 1000, 1)};
  const auto lines = fiscalSaleLines(items, products, 12);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].productId, "coded");
}

TEST(FiscalSaleLines, VatOwnerAndMarksFollowTheProduct) {
  struct Case {
    const char* name;
    std::function<void(core::Product&)> change;
    int64_t vatPercent;
    bool vatExempt;
    bool dispensed;
    std::string ownerType;
    std::optional<std::string> commitentTin;
  };
  const std::vector<Case> cases = {
      {"branch rate", [](core::Product&) {}, 12, false, false, "OWN", std::nullopt},
      {"own rate", [](core::Product& p) { p.vatPercent = 15; }, 15, false, false, "OWN",
       std::nullopt},
      {"VAT-exempt",
       [](core::Product& p) {
         // The product's own rate is set too, so the expected 0 shows that the exemption wins over
         // it.
         p.vatPercent = 15;
         p.isVatExempt = true;
       },
       0, true, false, "OWN", std::nullopt},
      {"dispensed", [](core::Product& p) { p.isDispenseSale = true; }, 12, false, true, "OWN",
       std::nullopt},
      {"own goods carry no commission owner",
       [](core::Product& p) { p.commitentTin = "300000001"; }, 12, false, false, "OWN",
       std::nullopt},
      {"commission goods",
       [](core::Product& p) {
         // The TIN reaches the line only together with this owner type; the case before sets the
         // TIN alone and expects none.
         p.ownerType = "COMMITENT";
         p.commitentTin = "300000001";
       },
       12, false, false, "COMMITENT", "300000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Product p = product("p1", "10202001001000000", "1498795");
    c.change(p);
    const auto lines =
        fiscalSaleLines(core::List<core::OrderItem>{lineOf("p1", 1000, 1)}, {{"p1", p}}, 12);
    // A failed ASSERT leaves the whole test, so later cases do not run; it also guards the index
    // below.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].vatPercent, c.vatPercent);
    EXPECT_EQ(lines[0].vatExempt, c.vatExempt);
    EXPECT_EQ(lines[0].dispensed, c.dispensed);
    EXPECT_EQ(lines[0].ownerType, c.ownerType);
    EXPECT_EQ(lines[0].commitentTin, c.commitentTin);
  }
}

TEST(FiscalSaleLines, MoneyIsInWholeHundredthsAndAWeighedLineCountsItsKilograms) {
  core::OrderItem counted = lineOf("p1", 12.34, 3);
  // The modifiers are per unit: 12.34 + 0.5 = 12.84 gives a unit price of 1284, and three of them
  // make 38.52, or 3852.
  counted.modifiersTotal = 0.5;
  counted.totalPrice = 38.52;
  // Unit price 0 and quantity 1 differ from the expected figures, which must therefore come from
  // the weight and the price per kilogram.
  core::OrderItem weighed = lineOf("p1", 0, 1);
  weighed.id = "l2";
  weighed.isWeighted = true;
  weighed.weight = 0.455;
  weighed.pricePerKg = 89000;
  // 0.455 kg at 89000 is 40495, or 4049500 in hundredths; the quantity stays the unrounded weight.
  weighed.totalPrice = 40495;
  const auto lines = fiscalSaleLines(core::List<core::OrderItem>{counted, weighed},
                                     {{"p1", product("p1", "10202001001000000", "1498795")}}, 12);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].quantity, 3);
  EXPECT_EQ(lines[0].unitPrice, 1284);
  EXPECT_EQ(lines[0].total, 3852);
  EXPECT_EQ(lines[1].quantity, 0.455);
  EXPECT_EQ(lines[1].unitPrice, 8900000);
  EXPECT_EQ(lines[1].total, 4049500);
}

TEST(FiscalSaleLines, AVariantLineTakesTheVariantsCodes) {
  // The product has valid codes of its own, so the test fails if the variant's do not replace
  // them.
  core::Product p = product("p1", "10202001001000000", "1498795");
  core::ProductVariant big;
  big.id = "v2";
  big.name = "Katta";
  big.mxik = "10202001002000000";
  big.packageCode = "1500";
  p.variants = core::List<core::ProductVariant>{big};
  core::OrderItem item = lineOf("p1", 50000, 1);
  item.variantId = "v2";
  item.variantName = "Katta";
  const auto lines = fiscalSaleLines(core::List<core::OrderItem>{item}, {{"p1", p}}, 12);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].mxik, "10202001002000000");
  EXPECT_EQ(lines[0].packageCode, "1500");
  EXPECT_EQ(lines[0].name, "Osh Katta");
}

}  // namespace
}  // namespace cashier
