/*
 * Builds menu records for the order dialogs' tests from plain arguments. Each function starts from
 * a default record and sets only the fields it is given, so the rest keep the model's defaults.
 * Options are made first and then passed by value into a group or slot, which moves them into its
 * list in the order given.
 */
#include "cashier/features/pos/presentation/tests/order_modal_records.h"

#include <utility>

namespace cashier {

core::ModifierOption modifierOption(const std::string& id, double price, bool isDefault,
                                    bool isAvailable, const std::string& name) {
  core::ModifierOption o;
  o.id = id;
  // An empty name falls back to the id, so an option "xl" without a name is called "xl".
  o.name = name.empty() ? id : name;
  o.price = price;
  o.isAvailable = isAvailable;
  o.isDefault = isDefault;
  return o;
}

core::ModifierGroup modifierGroup(const std::string& id, const std::string& type,
                                  std::vector<core::ModifierOption> options, bool required,
                                  std::optional<int64_t> maxSelection, const std::string& name) {
  core::ModifierGroup g;
  g.id = id;
  g.name = name.empty() ? id : name;
  g.type = type;
  g.required = required;
  // Without a value the group carries no maximum, which is not the same as a maximum of zero.
  g.maxSelection = maxSelection;
  g.options = core::List<core::ModifierOption>(std::move(options));
  return g;
}

core::ProductVariant productVariant(const std::string& id, const std::string& name, double price,
                                    bool isAvailable) {
  core::ProductVariant v;
  v.id = id;
  // Variants keep the name as given, with no fallback to the id.
  v.name = name;
  v.price = price;
  v.isAvailable = isAvailable;
  return v;
}

core::ComboSlotOption comboOption(const std::string& id, const std::string& productId,
                                  const std::string& productName, double priceDelta, bool isDefault,
                                  std::optional<std::string> variantName) {
  core::ComboSlotOption o;
  o.id = id;
  o.productId = productId;
  o.productName = productName;
  o.variantName = std::move(variantName);
  o.isDefault = isDefault;
  o.priceDelta = priceDelta;
  return o;
}

core::ComboSlot comboSlot(const std::string& id, const std::string& name, int64_t quantity,
                          std::vector<core::ComboSlotOption> options) {
  core::ComboSlot s;
  s.id = id;
  s.name = name;
  s.quantity = quantity;
  s.options = core::List<core::ComboSlotOption>(std::move(options));
  return s;
}

}  // namespace cashier
