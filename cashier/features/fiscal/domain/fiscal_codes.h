#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/models/product.h"

namespace cashier {

/// The fiscal codes of a line of a product, or of one of its variants.
struct FiscalCodes {
  std::optional<std::string> mxik;  // none when empty
  std::optional<std::string> barcode;
  std::string packageCode;  // empty when absent
  std::optional<std::string> ownerType;
  std::optional<std::string> commitentTin;
  std::optional<std::string> commitentPinfl;
  std::optional<int64_t> soliqOwnerType;
  bool operator==(const FiscalCodes&) const = default;
};

/// The key of a product's fiscal entry: the product id, or the product id,
/// "#" and the variant id.
std::string fiscalLookupKey(const std::string& productId,
                            const std::optional<std::string>& variantId = std::nullopt);

/// The product's fiscal codes, the variant's own non-empty codes and
/// non-null owner data taking precedence over the product's.
FiscalCodes resolveFiscalCodes(const core::Product& product,
                               const std::optional<std::string>& variantId);

}  // namespace cashier
