#pragma once

#include "cashier/core/providers/provider.h"

namespace cashier {

namespace detail {
bool buildReadyBannerVisible(Ref& ref);
}  // namespace detail

/// Whether the ready-dishes banner shows: something is ready beyond what was
/// acknowledged, while the till is unlocked and its shift open.
inline const auto readyBannerVisibleProvider = Provider<bool>(
    "readyBannerVisibleProvider", detail::buildReadyBannerVisible, {.autoDispose = true});

}  // namespace cashier
