#pragma once

#include <cstddef>
#include <functional>
#include <string>

class QWidget;

namespace cashier {

class AppLocalizations;

/// The combo block of the selected line: the cart index of its first line, the
/// instance its actions are given and its number of folded copies.
struct SelectedCombo {
  size_t first = 0;
  std::string instanceId;
  size_t copies = 1;
};

/// What the buttons of a combo block do with its instance.
struct ComboBlockActions {
  std::function<void(const std::string& instanceId)> onAdd{};
  std::function<void(const std::string& instanceId)> onRemove{};
  std::function<void(const std::string& instanceId)> onEdit{};
};

/// The block's edit button, then its count between minus and plus, keyed by
/// the block's first index; a button without its action is drawn disabled.
/// Both the desktop column and the phone cart show it.
[[nodiscard]] QWidget* comboActions(const SelectedCombo& block, const ComboBlockActions& actions,
                                    const AppLocalizations& l10n, QWidget* parent);

}  // namespace cashier
