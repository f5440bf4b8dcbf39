#pragma once

#include <memory>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/discovery/application/discovery_state_notifier.h"
#include "cashier/features/discovery/data/discovery_service.h"

namespace cashier {

/// The one DiscoveryService, with a probe of the machine's interfaces and the
/// till's own multicast DNS querier.
extern const Provider<std::shared_ptr<DiscoveryService>> discoveryServiceProvider;

/// The setup screen's scan state.
inline const auto discoveryStateProvider =
    NotifierProvider<DiscoveryStateNotifier>("discoveryStateProvider");

}  // namespace cashier
