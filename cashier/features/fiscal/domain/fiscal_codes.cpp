/*
 * Works out which fiscal codes a sold line carries by laying a variant's values over its
 * product's, field by field. The text codes (mxik, barcode, package code) count only when
 * non-empty, while owner data counts as soon as it is set. The variant is found by id among the
 * product's own variants, and without a match the product's values are used alone.
 */
#include "cashier/features/fiscal/domain/fiscal_codes.h"

namespace cashier {

namespace {

using Text = std::optional<std::string>;

Text nonEmpty(const Text& text) {
  return text && !text->empty() ? text : std::nullopt;
}

Text preferText(const Text& own, const Text& fallback) {
  const Text mine = nonEmpty(own);
  return mine ? mine : nonEmpty(fallback);
}

// Being set is enough here, unlike in preferText: a variant's soliqOwnerType of 0 or an empty
// ownerType still wins over the product's.
template <typename T>
std::optional<T> preferSet(const std::optional<T>& own, const std::optional<T>& fallback) {
  return own ? own : fallback;
}

}  // namespace

std::string fiscalLookupKey(const std::string& productId,
                            const std::optional<std::string>& variantId) {
  return variantId ? productId + "#" + *variantId : productId;
}

FiscalCodes resolveFiscalCodes(const core::Product& product,
                               const std::optional<std::string>& variantId) {
  const core::ProductVariant* variant = nullptr;
  if (variantId && product.variants) {
    for (const auto& v : *product.variants) {
      if (v.id == *variantId) {
        variant = &v;
        break;
      }
    }
  }
  // Reached without a variant id, and also when the id matches none of the product's variants. The
  // values below are positional, so they must keep the field order of FiscalCodes.
  if (variant == nullptr) {
    return {nonEmpty(product.mxik),
            nonEmpty(product.barcode),
            nonEmpty(product.packageCode).value_or(""),
            product.ownerType,
            product.commitentTin,
            product.commitentPinfl,
            product.soliqOwnerType};
  }
  return {preferText(variant->mxik, product.mxik),
          preferText(variant->barcode, product.barcode),
          preferText(variant->packageCode, product.packageCode).value_or(""),
          preferSet(variant->ownerType, product.ownerType),
          preferSet(variant->commitentTin, product.commitentTin),
          preferSet(variant->commitentPinfl, product.commitentPinfl),
          preferSet(variant->soliqOwnerType, product.soliqOwnerType)};
}

}  // namespace cashier
