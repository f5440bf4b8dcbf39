/*
 * Reads and writes combos, their slots and slot options, and answers the questions that arise when
 * a combo is sold. Conversions go through the shared record functions. The selling helpers keep no
 * stock data themselves: they ask the caller's isAvailable for each product, and a slot counts as
 * fillable when at least one option passes.
 */
#include "core/models/combo.h"

#include <algorithm>
#include <vector>

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"
#include "core/utils/text.h"

namespace core {

CORE_RECORD_JSON_DEFINE(ComboSlotOption)

ComboSlotOption ComboSlotOption::fromJson(const nlohmann::json& j) {
  return record::readRecord<ComboSlotOption>(j);
}

nlohmann::ordered_json ComboSlotOption::toJson() const {
  return record::writeRecord(*this);
}

std::string ComboSlotOption::toString() const {
  return record::toString(*this);
}

std::string ComboSlotOption::displayName() const {
  if (variantName) {
    const std::string_view variant = trimText(*variantName);
    // A variant name of nothing but white space counts as absent, so the label does not end in a
    // bare dash.
    if (!variant.empty()) {
      std::string out = productName;
      out += " \u2014 ";
      out += variant;
      return out;
    }
  }
  return productName;
}

CORE_RECORD_JSON_DEFINE(ComboSlot)

ComboSlot ComboSlot::fromJson(const nlohmann::json& j) {
  return record::readRecord<ComboSlot>(j);
}

nlohmann::ordered_json ComboSlot::toJson() const {
  return record::writeRecord(*this);
}

std::string ComboSlot::toString() const {
  return record::toString(*this);
}

Combo Combo::fromJson(const nlohmann::json& j) {
  return record::readRecord<Combo>(j);
}

nlohmann::ordered_json Combo::toJson() const {
  return record::writeRecord(*this);
}

std::string Combo::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string Combo::toString() const {
  return record::toString(*this);
}

bool Combo::allowsAnotherCopy(int64_t copiesInOrder) const {
  // No limit, zero and negative limits all mean unlimited. With a limit of 3, two copies in the
  // order allow another and three do not.
  if (!maxPerOrder || *maxPerOrder <= 0) return true;
  return copiesInOrder < *maxPerOrder;
}

std::optional<ComboSlotOption> defaultOptionOf(const ComboSlot& slot) {
  // This check must come first, since front() on an empty list is undefined.
  if (slot.options.empty()) return std::nullopt;
  const auto marked = std::find_if(slot.options.begin(), slot.options.end(),
                                   [](const ComboSlotOption& o) { return o.isDefault; });
  // If several options are marked, the first in list order wins; availability plays no part in
  // this choice.
  return marked != slot.options.end() ? *marked : slot.options.front();
}

bool hasSubstitutableSlot(const Combo& combo) {
  // Counts options whether or not they are available, so a true result does not promise a second
  // sellable choice.
  return std::any_of(combo.slots.begin(), combo.slots.end(),
                     [](const ComboSlot& s) { return s.options.size() > 1; });
}

bool comboSlotAvailable(const ComboSlot& slot, const ProductAvailability& isAvailable) {
  // A slot without options is never available, because any_of over an empty range is false.
  return std::any_of(slot.options.begin(), slot.options.end(),
                     [&](const ComboSlotOption& o) { return isAvailable(o.productId); });
}

List<ComboSlotOption> availableOptionsOf(const ComboSlot& slot,
                                         const ProductAvailability& isAvailable) {
  std::vector<ComboSlotOption> out;
  for (const auto& o : slot.options) {
    // Options are copied in the order visited, so the result keeps the slot's order; it is empty
    // when nothing is available.
    if (isAvailable(o.productId)) out.push_back(o);
  }
  return List<ComboSlotOption>(std::move(out));
}

std::optional<std::string> unavailableSlotName(const Combo& combo,
                                               const ProductAvailability& isAvailable) {
  for (const auto& slot : combo.slots) {
    // Stops at the first slot that fails, so later ones are not checked. A combo without slots
    // gives none, as nothing in it is unavailable.
    if (!comboSlotAvailable(slot, isAvailable)) return slot.name;
  }
  return std::nullopt;
}

}  // namespace core
