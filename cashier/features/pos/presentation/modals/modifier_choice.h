#pragma once

// First: the records before any Qt header.
#include "core/models/modifier_group.h"
#include "core/models/order_item.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/records/list.h"

namespace cashier {

/// A tap on an option of the modifier dialog.
struct ModifierTap {
  std::string groupId;
  std::string optionId;
};

/// A list of groups the server published while the dialog is open.
struct FreshModifierGroups {
  core::List<core::ModifierGroup> groups;
};

using ModifierEvent = std::variant<ModifierTap, FreshModifierGroups>;

/// What the modifier dialog shows and what the cashier chose in it; the
/// dialog only draws it. Every shown group has an entry in the selection
/// once seeded, empty when nothing is chosen there.
struct ModifierChoice {
  core::List<core::ModifierGroup> groups;
  /// Chosen option ids by group id.
  std::map<std::string, std::vector<std::string>> selection;

  /// `groups` with their defaults chosen, available or not and whatever
  /// their limit.
  [[nodiscard]] static ModifierChoice seeded(core::List<core::ModifierGroup> groups);

  void _seedDefaults();
  void _toggleOption(const std::string& groupId, const std::string& optionId);
  void _applyFreshGroups(const core::List<core::ModifierGroup>& fresh);

  [[nodiscard]] bool _isValid() const;
  [[nodiscard]] double _modifiersTotal() const;
  [[nodiscard]] double _totalPrice(double productPrice) const;
  /// In the menu's order, whatever the order of the taps.
  [[nodiscard]] core::List<core::SelectedModifier> _selectedModifiers() const;
  [[nodiscard]] bool isChosen(const std::string& groupId, const std::string& optionId) const;

  /// Whether `b` would change what the dialog offers: ids, option counts,
  /// prices (one that is not a number always differs) and availability;
  /// names, types, limits and defaults do not count.
  [[nodiscard]] static bool _groupsEqual(const core::List<core::ModifierGroup>& a,
                                         const core::List<core::ModifierGroup>& b);

  friend bool operator==(const ModifierChoice&, const ModifierChoice&) = default;
};

/// `state` after `event`.
[[nodiscard]] ModifierChoice reduceModifierChoice(ModifierChoice state, const ModifierEvent& event);

}  // namespace cashier
