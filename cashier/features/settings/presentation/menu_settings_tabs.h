#pragma once

// The eight tabs of the menu settings panel, built from the published record.

#include <functional>
#include <vector>

#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/menu_settings.h"
#include "cashier/features/settings/presentation/menu_settings_rows.h"

namespace cashier {

struct MenuTabInputs {
  /// The published record.
  const PosSettings& ps;
  double windowWidth = 0;
  /// The window is narrower than 1024.
  bool notDesktop = false;
  const AppLocalizations& l10n;
  const MenuSettingsParts& parts;
  /// Applies `edit` to a copy of the stored record and saves it.
  std::function<void(std::function<void(PosSettings&)> edit, PosSettings::Resets resets)> write;
};

/// The tabs' names, in order.
[[nodiscard]] const std::vector<const char*>& menuTabTitles();
/// The rows of tab `index`.
[[nodiscard]] TabContent buildMenuTab(int index, const MenuTabInputs& in);

}  // namespace cashier
