/*
 * Turns scanned text into a product of the given list, with a weight or a marking code where the
 * text carries one. resolveProductScan tries the scale label first and falls back to parseTrimmed
 * and findParsed, which also serve findProductByScan and resolveMarkingInput. parseTrimmed splits
 * the text into code and marking, candidatesOf and acceptedBarcodes turn that into the barcodes to
 * look for, and findParsed walks the products. The entry points trim the raw text, and the helpers
 * rely on that.
 */
#include "cashier/features/pos/domain/product_scan.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "core/utils/text.h"

namespace cashier {

namespace {

// The ASCII group separator, which GS1 uses to end a field of variable length; it is skipped when
// the GTIN is looked for but stays in the marking.
constexpr char kGroupSeparator = '\x1d';

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// True for an empty text as well, so the callers check the length first.
bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), isDigit);
}

// Needs digits only; both calls pass five of them, so the value stays below 100000 and cannot
// overflow.
int64_t digitsValue(std::string_view digits) {
  int64_t value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// A weighed-goods label of the shop's scales.
struct VelmoScaleCode {
  int64_t plu = 0;
  double weightKg = 0;
};

// Reads 13 digits as "27", five of PLU, five of grams and a check digit: 2700123012505 gives PLU
// 123 and 1.25 kg.
std::optional<VelmoScaleCode> _parseVelmoScaleCode(std::string_view trimmed) {
  if (trimmed.size() != 13 || !trimmed.starts_with("27") || !allDigits(trimmed)) {
    return std::nullopt;
  }
  int sum = 0;
  for (size_t i = 0; i < 12; ++i) {
    const int digit = trimmed[i] - '0';
    sum += i % 2 == 1 ? 3 * digit : digit;
  }
  // Digits at odd indexes weigh three: for 270012301250 the sum is 12 + 3 * 11 = 45, so the check
  // digit is 5. The outer % 10 turns the 10 that a sum such as 50 leaves into 0.
  if ((10 - sum % 10) % 10 != trimmed[12] - '0') return std::nullopt;
  const int64_t plu = digitsValue(trimmed.substr(2, 5));
  const int64_t grams = digitsValue(trimmed.substr(7, 5));
  if (plu == 0 || grams == 0) return std::nullopt;
  return VelmoScaleCode{plu, static_cast<double>(grams) / 1000.0};
}

ScanParseResult parseTrimmed(std::string_view trimmed) {
  if (trimmed.empty()) return {};
  std::string_view text = trimmed;
  if (text.starts_with("]d2") || text.starts_with("]C1")) text.remove_prefix(3);
  std::string compact;
  compact.reserve(text.size());
  for (const char c : text) {
    if (c != kGroupSeparator) compact += c;
  }
  if (compact.size() >= 16 && compact.starts_with("01") && allDigits(compact.substr(2, 14))) {
    std::string gtin = compact.substr(2, 14);
    // "0104601234567893" holds the GTIN 04601234567893 and so gives the code 4601234567893; a GTIN
    // with another first digit keeps its 14 digits.
    if (gtin.front() == '0') gtin.erase(0, 1);
    return {std::move(gtin), std::string(text)};
  }
  // Plain digits come from the whole trimmed text: a prefix's digit stays.
  std::string digits;
  for (const char c : trimmed) {
    if (isDigit(c)) digits += c;
  }
  if (digits.empty()) return {};
  return {std::move(digits), std::nullopt};
}

using Candidates = std::vector<std::string>;

// The trimmed text goes in beside the parsed code, so a barcode holding letters or dashes can
// match as scanned although the code keeps digits alone.
Candidates candidatesOf(std::string_view trimmed, const ScanParseResult& parsed) {
  Candidates candidates{std::string(trimmed)};
  if (parsed.code && !parsed.code->empty()) {
    const std::string& code = *parsed.code;
    candidates.push_back(code);
    candidates.push_back("0" + code);
    if (code.front() == '0') candidates.push_back(code.substr(1));
  }
  return candidates;
}

// The barcodes that match one of the candidates with one leading zero of
// tolerance either way (a UPC-A and its EAN-13, an EAN-13 and its GTIN-14),
// worked out once per scan so that each barcode is one lookup.
Candidates acceptedBarcodes(const Candidates& candidates) {
  Candidates accepted;
  const auto accept = [&](std::string text) {
    if (std::find(accepted.begin(), accepted.end(), text) == accepted.end()) {
      accepted.push_back(std::move(text));
    }
  };
  for (const std::string& c : candidates) {
    accept(c);
    accept("0" + c);
    if (c.front() == '0') accept(c.substr(1));
  }
  return accepted;
}

bool _barcodeMatches(const std::optional<std::string>& barcode, const Candidates& accepted) {
  if (!barcode) return false;
  const std::string_view own = core::trimText(*barcode);
  if (own.empty()) return false;
  return std::find(accepted.begin(), accepted.end(), own) != accepted.end();
}

bool productBarcodeMatches(const core::Product& product, const Candidates& accepted) {
  if (_barcodeMatches(product.barcode, accepted)) return true;
  if (!product.variants) return false;
  return std::any_of(
      product.variants->begin(), product.variants->end(),
      [&](const core::ProductVariant& v) { return _barcodeMatches(v.barcode, accepted); });
}

std::optional<core::Product> findParsed(const core::List<core::Product>& products,
                                        std::string_view trimmed, const ScanParseResult& parsed,
                                        bool codeOnly) {
  // An empty needle would be contained in every name and so pick the first product.
  if (trimmed.empty()) return std::nullopt;
  const Candidates accepted = acceptedBarcodes(candidatesOf(trimmed, parsed));
  // One pass serves the first two lookups: an id match anywhere wins over a
  // barcode match found earlier in the list.
  const core::Product* byBarcode = nullptr;
  for (const core::Product& product : products) {
    if (product.id == trimmed) return product;
    if (byBarcode == nullptr && productBarcodeMatches(product, accepted)) byBarcode = &product;
  }
  if (byBarcode != nullptr) return *byBarcode;
  if (codeOnly) return std::nullopt;
  const QString needle =
      QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size())).toLower();
  for (const core::Product& product : products) {
    if (QString::fromStdString(product.name).toLower().contains(needle)) return product;
  }
  return std::nullopt;
}

}  // namespace

ScanParseResult parseScannedCode(std::string_view raw) {
  return parseTrimmed(core::trimText(raw));
}

std::optional<core::Product> findProductByScan(const core::List<core::Product>& products,
                                               std::string_view raw, bool codeOnly) {
  const std::string_view trimmed = core::trimText(raw);
  return findParsed(products, trimmed, parseTrimmed(trimmed), codeOnly);
}

std::optional<ProductScanResult> resolveProductScan(const core::List<core::Product>& products,
                                                    std::string_view raw, bool codeOnly) {
  const std::string_view trimmed = core::trimText(raw);
  // A 13-digit text starting with 27 that fails the check digit, or has a PLU or weight of zero,
  // is no label and goes on to the ordinary lookup as a barcode.
  if (const auto label = _parseVelmoScaleCode(trimmed)) {
    for (const core::Product& product : products) {
      if (product.productType == core::ProductType::weighted && product.plu == label->plu) {
        return ProductScanResult{product, label->weightKg, std::nullopt};
      }
    }
    // A label names its weighed product only; its digits are no barcode.
    return std::nullopt;
  }
  const ScanParseResult parsed = parseTrimmed(trimmed);
  auto product = findParsed(products, trimmed, parsed, codeOnly);
  if (!product) return std::nullopt;
  return ProductScanResult{std::move(*product), std::nullopt, parsed.marking};
}

MarkingInputResult resolveMarkingInput(const core::Product& product, std::string_view raw) {
  const std::string_view trimmed = core::trimText(raw);
  ScanParseResult parsed = parseTrimmed(trimmed);
  if (!parsed.marking) return {std::nullopt, MarkingInputError::notGs1};
  // A list of this one product reuses the matching of a scan; codeOnly is true so that a name
  // containing the text cannot pass for a match.
  if (!findParsed(core::List<core::Product>{product}, trimmed, parsed, true)) {
    return {std::nullopt, MarkingInputError::wrongProduct};
  }
  return {std::move(parsed.marking), std::nullopt};
}

}  // namespace cashier
