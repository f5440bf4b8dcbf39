#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "core/models/order_item.h"
#include "core/models/product.h"
#include "core/records/list.h"

namespace cashier {

/// Money in integer hundredths of the currency, as fiscal totals carry it.
[[nodiscard]] int64_t fiscalHundredths(double amount);

/// The receipt lines of an order's lines, in their order. A line whose
/// product is unknown, or whose codes lack a non-empty MXIK or package code,
/// is left off. VAT is the product's rate, else `branchVatPercent`; 0 on a
/// VAT-exempt line.
[[nodiscard]] std::vector<FiscalSaleLine> fiscalSaleLines(
    const core::List<core::OrderItem>& items, const std::map<std::string, core::Product>& products,
    int64_t branchVatPercent);

}  // namespace cashier
