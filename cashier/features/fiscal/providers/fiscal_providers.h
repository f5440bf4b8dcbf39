#pragma once

#include <memory>
#include <optional>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/fiscal/data/fiscal_repository.h"

namespace cashier {

/// The local fiscal client, only while the tenant's tax integration is on
/// and a server connection is saved.
extern const Provider<std::shared_ptr<FiscalRepository>> fiscalRepositoryProvider;

/// The fiscal module's status; none without a repository or when the call
/// fails.
extern const FutureProvider<std::optional<FiscalStatus>> fiscalStatusProvider;

/// The fiscal statuses of the branch's orders; the empty snapshot without a
/// repository or when the call fails.
extern const FutureProvider<FiscalOrdersSnapshot> fiscalOrdersProvider;

}  // namespace cashier
