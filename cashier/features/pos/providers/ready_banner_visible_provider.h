#pragma once

#include "cashier/core/providers/provider.h"

namespace cashier {

namespace detail {
bool buildReadyBannerVisible(Ref& ref);
}  // namespace detail

/// Whether the ready-dishes banner shows: something is ready beyond what was
/// acknowledged, while the till is unlocked and its shift open.
extern const Provider<bool> readyBannerVisibleProvider;

}  // namespace cashier
