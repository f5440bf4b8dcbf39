#pragma once

// The menu records the order dialogs' suites build, named by their ids
// unless a name is given.

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"
#include "core/models/modifier_group.h"
#include "core/models/product.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cashier {

core::ModifierOption modifierOption(const std::string& id, double price = 0, bool isDefault = false,
                                    bool isAvailable = true, const std::string& name = "");
core::ModifierGroup modifierGroup(const std::string& id, const std::string& type,
                                  std::vector<core::ModifierOption> options, bool required = false,
                                  std::optional<int64_t> maxSelection = std::nullopt,
                                  const std::string& name = "");
core::ProductVariant productVariant(const std::string& id, const std::string& name, double price,
                                    bool isAvailable = true);
/// An option of the product `productId` called `productName`.
core::ComboSlotOption comboOption(const std::string& id, const std::string& productId,
                                  const std::string& productName, double priceDelta,
                                  bool isDefault = false,
                                  std::optional<std::string> variantName = std::nullopt);
core::ComboSlot comboSlot(const std::string& id, const std::string& name, int64_t quantity,
                          std::vector<core::ComboSlotOption> options);

}  // namespace cashier
