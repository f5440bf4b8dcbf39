#pragma once

// First: it brings the menu records in before any Qt header.
#include "cashier/features/pos/data/menu_repository.h"

#include <memory>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {

/// The menu repository while there is an API client and an open database;
/// none otherwise, and a new one when either changes.
extern const Provider<std::shared_ptr<MenuRepository>> menuRepositoryProvider;

}  // namespace cashier
