/*
 * Holds the state of the modifier dialog as a plain value, free of widgets. It starts from seeded,
 * and each later change goes through reduceModifierChoice, which takes a tap or a fresh list of
 * groups and returns the next state. The selection holds only ids; names and prices are looked up
 * in the current groups whenever validity, modifiers or totals are asked for.
 */
#include "cashier/features/pos/presentation/modals/modifier_choice.h"

#include <algorithm>
#include <set>

namespace cashier {

ModifierChoice ModifierChoice::seeded(core::List<core::ModifierGroup> groups) {
  ModifierChoice choice{.groups = std::move(groups), .selection = {}};
  choice._seedDefaults();
  return choice;
}

// Indexing the map makes an entry even for a group without defaults. An id listed twice is chosen
// once.
void ModifierChoice::_seedDefaults() {
  for (const core::ModifierGroup& group : groups) {
    auto& chosen = selection[group.id];
    for (const std::string& id : group.defaultSelection()) {
      if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
    }
  }
}

void ModifierChoice::_toggleOption(const std::string& groupId, const std::string& optionId) {
  const auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const core::ModifierGroup& g) { return g.id == groupId; });
  // A tap for a group that is no longer shown is dropped here, before the indexing below could add
  // an entry for it.
  if (group == groups.end()) return;
  auto& chosen = selection[groupId];
  // The group itself decides what a tap does to the ids chosen so far; the old list is moved in
  // and replaced by the answer.
  chosen = group->selectionAfterTap(std::move(chosen), optionId);
}

void ModifierChoice::_applyFreshGroups(const core::List<core::ModifierGroup>& fresh) {
  // The provider answers an empty list when it could not ask the server.
  if (fresh.empty() || _groupsEqual(groups, fresh)) return;
  groups = fresh;
  std::set<std::string> groupIds;
  for (const core::ModifierGroup& group : groups) {
    groupIds.insert(group.id);
    auto& chosen = selection[group.id];
    // Keeps the cashier's choices whose option still exists: with a and b chosen and only b and c
    // offered now, b stays. An option that merely became unavailable also stays chosen.
    std::erase_if(chosen, [&](const std::string& id) {
      return std::none_of(group.options.begin(), group.options.end(),
                          [&](const core::ModifierOption& o) { return o.id == id; });
    });
    // Applies to any group with nothing chosen at this point, be it new, emptied just above or
    // empty before.
    if (chosen.empty()) chosen = group.defaultSelection();
  }
  // Drops the entries of groups that are gone, so the selection covers just the groups shown.
  std::erase_if(selection, [&](const auto& entry) { return !groupIds.contains(entry.first); });
}

// A group without an entry is judged as one with nothing chosen. With no groups at all the choice
// is valid.
bool ModifierChoice::_isValid() const {
  return std::all_of(groups.begin(), groups.end(), [&](const core::ModifierGroup& group) {
    const auto chosen = selection.find(group.id);
    return group.isSatisfiedBy(chosen != selection.end() ? chosen->second
                                                         : std::vector<std::string>{});
  });
}

// Uses find, as indexing would add an entry and cannot be done on a const map.
bool ModifierChoice::isChosen(const std::string& groupId, const std::string& optionId) const {
  const auto chosen = selection.find(groupId);
  return chosen != selection.end() &&
         std::find(chosen->second.begin(), chosen->second.end(), optionId) != chosen->second.end();
}

core::List<core::SelectedModifier> ModifierChoice::_selectedModifiers() const {
  std::vector<core::SelectedModifier> out;
  for (const core::ModifierGroup& group : groups) {
    for (const core::ModifierOption& option : group.options) {
      if (!isChosen(group.id, option.id)) continue;
      out.push_back({.groupId = group.id,
                     .groupName = group.name,
                     .optionId = option.id,
                     .optionName = option.name,
                     .price = option.price});
    }
  }
  return out;
}

// Sums the same list that is handed over on confirming, so total and modifiers agree: options at
// 1.50 and 0.75 on a product at 8.00 give 10.25.
double ModifierChoice::_modifiersTotal() const {
  double total = 0;
  for (const core::SelectedModifier& modifier : _selectedModifiers()) total += modifier.price;
  return total;
}

double ModifierChoice::_totalPrice(double productPrice) const {
  return productPrice + _modifiersTotal();
}

// Compares by position, so the same groups or options in another order count as different.
bool ModifierChoice::_groupsEqual(const core::List<core::ModifierGroup>& a,
                                  const core::List<core::ModifierGroup>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t g = 0; g < a.size(); ++g) {
    if (a[g].id != b[g].id || a[g].options.size() != b[g].options.size()) return false;
    for (std::size_t o = 0; o < a[g].options.size(); ++o) {
      const core::ModifierOption& x = a[g].options[o];
      const core::ModifierOption& y = b[g].options[o];
      // A price that is not a number never equals, not even itself.
      if (x.id != y.id || !(x.price == y.price) || x.isAvailable != y.isAvailable) return false;
    }
  }
  return true;
}

// Works on its own copy, which lets the caller compare the result with the state it still holds.
ModifierChoice reduceModifierChoice(ModifierChoice state, const ModifierEvent& event) {
  if (const auto* tap = std::get_if<ModifierTap>(&event)) {
    state._toggleOption(tap->groupId, tap->optionId);
  } else {
    state._applyFreshGroups(std::get<FreshModifierGroups>(event).groups);
  }
  return state;
}

}  // namespace cashier
