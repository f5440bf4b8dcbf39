/*
 * Converts modifier groups and their options to and from JSON, and applies the rules for picking
 * options. A selection lives with the caller as a list of ids: it can start from the defaults,
 * pass through each tap as a new list, and be tested before confirming.
 */
#include "core/models/modifier_group.h"

#include <algorithm>

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

CORE_RECORD_JSON_DEFINE(ModifierOption)

ModifierOption ModifierOption::fromJson(const nlohmann::json& j) {
  return record::readRecord<ModifierOption>(j);
}

nlohmann::ordered_json ModifierOption::toJson() const {
  return record::writeRecord(*this);
}

std::string ModifierOption::toString() const {
  return record::toString(*this);
}

CORE_RECORD_JSON_DEFINE(ModifierGroup)

ModifierGroup ModifierGroup::fromJson(const nlohmann::json& j) {
  return record::readRecord<ModifierGroup>(j);
}

nlohmann::ordered_json ModifierGroup::toJson() const {
  return record::writeRecord(*this);
}

std::string ModifierGroup::toString() const {
  return record::toString(*this);
}

std::vector<std::string> ModifierGroup::defaultSelection() const {
  std::vector<std::string> out;
  for (const auto& o : options) {
    if (o.isDefault) out.push_back(o.id);
  }
  return out;
}

std::vector<std::string> ModifierGroup::selectionAfterTap(std::vector<std::string> selection,
                                                          std::string_view optionId) const {
  const auto option = std::find_if(options.begin(), options.end(),
                                   [&](const ModifierOption& o) { return o.id == optionId; });
  // This comes before the toggle, so tapping a chosen option that has become unavailable does not
  // remove it.
  if (option == options.end() || !option->isAvailable) return selection;
  // Tapping the chosen option again returns it once more, so taps cannot empty a single group.
  if (type == kSingle) return {option->id};

  const auto chosen = std::find(selection.begin(), selection.end(), optionId);
  if (chosen != selection.end()) {
    // Removal ignores the limit, so a full selection can still shrink.
    selection.erase(chosen);
  } else if (!maxSelection || static_cast<int64_t>(selection.size()) < *maxSelection) {
    // With a maximum of 2, a third id is not added; with no maximum, the list may keep growing.
    selection.push_back(option->id);
  }
  return selection;
}

bool ModifierGroup::isSatisfiedBy(const std::vector<std::string>& selection) const {
  return !required || !selection.empty();
}

}  // namespace core
