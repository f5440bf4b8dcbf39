/*
 * Supplies a window mode controller, built here with null for both of its constructor arguments.
 */
#include "cashier/features/settings/providers/window_mode_provider.h"

namespace cashier {

const Provider<std::shared_ptr<WindowModeController>> windowModeProvider(
    "windowModeProvider",
    [](Ref&) { return std::make_shared<WindowModeController>(nullptr, nullptr); });

}  // namespace cashier
