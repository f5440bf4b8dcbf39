/*
 * Turns order items into fiscal receipt lines: each item is matched to its product, its codes are
 * resolved for the chosen variant, and its money is converted to integer hundredths. Items that
 * cannot be given the required codes drop out, so the result can be shorter than the order.
 */
#include "cashier/features/fiscal/domain/fiscal_sale_lines.h"

#include <cmath>

#include "cashier/features/fiscal/domain/fiscal_codes.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

constexpr const char* kCommitent = "COMMITENT";

// An item flagged as weighted but carrying no weight is handled by count.
bool isWeighed(const core::OrderItem& item) {
  return item.isWeighted.value_or(false) && item.weight.has_value();
}

}  // namespace

int64_t fiscalHundredths(double amount) {
  // The cast drops any fraction, so rounding comes first: in doubles 0.29 * 100 is
  // 28.999999999999996, which a bare cast would make 28. Infinity and NaN become 0, since casting
  // them to an integer is undefined.
  const double scaled = core::roundAfter15Digits(amount * 100);
  return std::isfinite(scaled) ? static_cast<int64_t>(scaled) : 0;
}

std::vector<FiscalSaleLine> fiscalSaleLines(const core::List<core::OrderItem>& items,
                                            const std::map<std::string, core::Product>& products,
                                            int64_t branchVatPercent) {
  std::vector<FiscalSaleLine> lines;
  for (const auto& item : items) {
    const auto found = products.find(item.productId);
    if (found == products.end()) continue;
    const core::Product& product = found->second;
    const FiscalCodes codes = resolveFiscalCodes(product, item.variantId);
    if (!codes.mxik || codes.packageCode.empty()) continue;
    FiscalSaleLine line;
    line.productId = item.productId;
    line.name = item.variantName ? item.productName + " " + *item.variantName : item.productName;
    line.mxik = *codes.mxik;
    line.packageCode = codes.packageCode;
    line.barcode = codes.barcode;
    if (isWeighed(item)) {
      line.quantity = *item.weight;
      line.unitPrice = fiscalHundredths(item.pricePerKg.value_or(item.unitPrice));
    } else {
      line.quantity = static_cast<double>(item.quantity);
      line.unitPrice = fiscalHundredths(item.unitPrice + item.modifiersTotal);
    }
    // Taken from the item's own total, not from quantity times unitPrice, so the two may differ.
    line.total = fiscalHundredths(item.totalPrice);
    line.vatExempt = product.isVatExempt;
    line.vatPercent = line.vatExempt ? 0 : product.vatPercent.value_or(branchVatPercent);
    line.dispensed = product.isDispenseSale;
    // The owner type is filled before the comparison below, which dereferences it.
    line.ownerType = codes.ownerType.value_or("OWN");
    // The commission owner's numbers mean nothing on the receipt of own goods.
    if (*line.ownerType == kCommitent) {
      line.commitentTin = codes.commitentTin;
      line.commitentPinfl = codes.commitentPinfl;
    }
    line.soliqOwnerType = codes.soliqOwnerType;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace cashier
