#pragma once

#include <functional>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// The chime of a delivery platform's order arriving.
// Stands in for the sound until it arrives: silent.
extern const Provider<std::function<void()>> arrivalChimeProvider;

}  // namespace cashier
