#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/core/utils/preferences.h"

namespace cashier {

/// The preferences of the process. Tests override it with Preferences over a
/// store in a temporary folder.
extern const Provider<std::shared_ptr<Preferences>> preferencesProvider;

}  // namespace cashier
