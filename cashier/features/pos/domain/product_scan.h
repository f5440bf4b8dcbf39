#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/models/product.h"
#include "core/records/list.h"

namespace cashier {

/// What a scanned text says: the product code digits and, for the
/// DataMatrix of marked goods, the whole marking text (group separators
/// kept). Both none for a text that says nothing.
struct ScanParseResult {
  std::optional<std::string> code;
  std::optional<std::string> marking;

  bool operator==(const ScanParseResult&) const = default;
};

/// The product a scan found; `weight` (kilograms) only for a weighed-goods
/// label, `marking` only for a GS1 product code.
struct ProductScanResult {
  core::Product product;
  std::optional<double> weight;
  std::optional<std::string> marking;
};

enum class MarkingInputError {
  notGs1,        // not a GS1 product code
  wrongProduct,  // a GS1 code, but of another product
};

/// The marking code accepted for a product, or why it was refused.
struct MarkingInputResult {
  std::optional<std::string> marking;
  std::optional<MarkingInputError> error;
};

/// Reads one line of a scanner or camera: a GS1 code ("01" and a 14-digit
/// GTIN, after an optional "]d2" or "]C1") gives its 13- or 14-digit code and
/// the marking; anything else gives its decimal digits as the code.
ScanParseResult parseScannedCode(std::string_view raw);

/// The first product whose id is the trimmed text, else the first whose
/// barcode (or a variant's) matches the scan with one leading zero of
/// tolerance either way, else, unless `codeOnly`, the first whose name
/// contains the text in any letter case.
std::optional<core::Product> findProductByScan(const core::List<core::Product>& products,
                                               std::string_view raw, bool codeOnly);

/// A weighed-goods label ("27", PLU, grams, EAN-13 check digit) gives the
/// weighed product of that PLU with the label's weight, or nothing at all;
/// any other text is looked up by `findProductByScan`.
std::optional<ProductScanResult> resolveProductScan(const core::List<core::Product>& products,
                                                    std::string_view raw, bool codeOnly = false);

/// Accepts a scan as the marking code of `product`: it must be a GS1 product
/// code whose GTIN matches the product's barcode or one of its variants'.
MarkingInputResult resolveMarkingInput(const core::Product& product, std::string_view raw);

}  // namespace cashier
