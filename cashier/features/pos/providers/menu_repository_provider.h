#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class MenuRepository;

/// The menu repository while there is an API client and an open database;
/// none otherwise, and a new one when either changes.
extern const Provider<std::shared_ptr<MenuRepository>> menuRepositoryProvider;

}  // namespace cashier
