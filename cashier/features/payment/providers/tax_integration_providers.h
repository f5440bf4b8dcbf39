#pragma once

#include <QCoro/QCoroTask>

#include "cashier/core/providers/future_provider.h"

namespace cashier {

/// Whether the tenant's fiscal tax integration is on. The tenant's flag is
/// not read from the server yet: until it is, the integration counts as on,
/// so a paid order stays closed to edits, which is the safe side.
inline const auto taxIntegrationEnabledStrictProvider = FutureProvider<bool>(
    "taxIntegrationEnabledStrictProvider", [](Ref&) -> QCoro::Task<bool> { co_return true; });

}  // namespace cashier
