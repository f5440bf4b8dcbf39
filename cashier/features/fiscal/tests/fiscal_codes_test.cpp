/*
 * Checks how fiscal keys are built and how a variant's codes and owner data combine with those of
 * its product. The resolution tests share one product with fixed codes and compare whole
 * FiscalCodes values, so a change in a single field fails them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cashier/features/fiscal/domain/fiscal_codes.h"

namespace cashier {
namespace {

// The variant's id is overwritten with "v2", so a test sets only the codes it cares about. The
// product has no commitentPinfl, which lets a fallback end in none.
core::Product productWithVariant(core::ProductVariant variant) {
  core::Product p;
  p.id = "p1";
  p.mxik = "06001001001000000";
  p.packageCode = "1500";
  p.barcode = "4780000000017";
  p.ownerType = "OWN";
  p.commitentTin = "300000001";
  // Zero is a set value, so it has to come through the fallback as 0 and not as none.
  p.soliqOwnerType = 0;
  variant.id = "v2";
  p.variants = core::List<core::ProductVariant>{variant};
  return p;
}

TEST(FiscalLookupKey, IsTheProductIdWithTheVariantAfterAHash) {
  EXPECT_EQ(fiscalLookupKey("p1"), "p1");
  EXPECT_EQ(fiscalLookupKey("p1", "v2"), "p1#v2");
}

TEST(ResolveFiscalCodes, TheVariantsOwnCodesComeFirst) {
  core::ProductVariant own;
  own.mxik = "10999001001000000";
  own.packageCode = "2200";
  own.barcode = "4780000000024";
  own.ownerType = "COMMITENT";
  own.commitentTin = "300000002";
  own.commitentPinfl = "31234567890123";
  own.soliqOwnerType = 2;
  const FiscalCodes variant = resolveFiscalCodes(productWithVariant(own), "v2");
  EXPECT_EQ(variant, (FiscalCodes{"10999001001000000", "4780000000024", "2200", "COMMITENT",
                                  "300000002", "31234567890123", 2}));

  // Empty or missing codes of the variant fall back to the product's.
  core::ProductVariant bare;
  bare.mxik = "";
  bare.packageCode = "";
  const FiscalCodes fallback = resolveFiscalCodes(productWithVariant(bare), "v2");
  const FiscalCodes product = resolveFiscalCodes(productWithVariant(bare), std::nullopt);
  EXPECT_EQ(fallback, (FiscalCodes{"06001001001000000", "4780000000017", "1500", "OWN", "300000001",
                                   std::nullopt, 0}));
  EXPECT_EQ(product, fallback);
  // An id that matches no variant ignores the variant's codes altogether, even though this one has
  // a full set.
  EXPECT_EQ(resolveFiscalCodes(productWithVariant(own), "unknown"), product);
}

TEST(ResolveFiscalCodes, EmptyCodesOfTheProductGiveNoneAndAnEmptyPackageCode) {
  core::Product p;
  p.id = "p1";
  p.mxik = "";
  // The empty mxik becomes none and the absent package code becomes an empty text, which together
  // equal the default value.
  EXPECT_EQ(resolveFiscalCodes(p, std::nullopt), FiscalCodes{});
}

}  // namespace
}  // namespace cashier
