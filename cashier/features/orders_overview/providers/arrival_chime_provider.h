#pragma once

#include <functional>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// The chime of a delivery platform's order arriving.
// Stands in for the sound until it arrives: silent.
inline const auto arrivalChimeProvider = Provider<std::function<void()>>(
    "arrivalChimeProvider", [](Ref&) -> std::function<void()> { return [] {}; });

}  // namespace cashier
