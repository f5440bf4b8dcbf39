#pragma once

#include <chrono>
#include <string>
#include <variant>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/features/pos/providers/menu_repository_provider.h"
#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/modifier_group.h"
#include "core/models/product.h"
#include "core/records/list.h"

namespace cashier {

class MenuSyncController;

inline constexpr std::chrono::seconds kMenuSyncInterval{60};

extern const NotifierProvider<MenuSyncController> menuSyncProvider;

/// While there is a menu repository, a sync every 60 s, the first one 60 s
/// after the repository came. The shell keeps it alive.
extern const Provider<std::monostate> menuPeriodicSyncProvider;

/// A sync for every "catalog.updated" or "stock.updated" the server pushes,
/// while there is a WebSocket client. The shell keeps it alive.
extern const Provider<std::monostate> catalogSyncListenerProvider;

/// The cached menu lists, each refreshed from the server once per build (the
/// products through a run of the menu sync), after the cached list has been
/// shown; nothing at all while there is no repository.
extern const StreamProvider<core::List<core::Category>> categoriesProvider;
extern const StreamProvider<core::List<core::Product>> allProductsProvider;
extern const StreamProvider<core::List<core::Combo>> combosProvider;

/// A product's modifier groups, by product id. An answer (a 404 reads as no
/// groups) is kept until the repository changes; after a network failure the
/// groups show empty and the next read asks the server again, so one outage
/// cannot hide a dish's required modifiers for the rest of the session.
extern const FutureProviderFamily<core::List<core::ModifierGroup>, std::string>
    productModifierGroupsProvider;

}  // namespace cashier
