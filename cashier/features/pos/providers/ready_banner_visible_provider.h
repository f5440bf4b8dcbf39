#pragma once

#include "cashier/core/providers/provider.h"

namespace cashier {

/// Whether the ready-dishes banner shows; false until the ready orders feed it.
inline const auto readyBannerVisibleProvider =
    Provider<bool>("readyBannerVisibleProvider", [](Ref&) { return false; });

}  // namespace cashier
