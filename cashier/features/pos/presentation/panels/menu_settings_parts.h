#pragma once

#include "cashier/features/settings/presentation/menu_settings.h"

namespace cashier {

/// What the menu settings panel takes from above the settings: the header
/// action catalogue, the administrator's approval gate and the hall's gap.
[[nodiscard]] MenuSettingsParts menuSettingsParts();

}  // namespace cashier
