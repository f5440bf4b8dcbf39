#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/shifts/data/data_reset_epoch_store.h"
#include "cashier/features/shifts/data/server_branch_store.h"
#include "cashier/features/shifts/data/shift_repository.h"
#include "core/models/shift.h"

namespace cashier {

/// The shift repository; none while there is no API client.
extern const Provider<std::shared_ptr<ShiftRepository>> shiftRepositoryProvider;

/// The signed-in user's open shift as the server has it (a waiter's asked
/// for with their id as "waiterId"): none without a repository, a user or
/// such a shift, and none when the read fails.
/// Screens showing the shift's figures watch it; the terminal invalidates it
/// after each payment.
extern const FutureProvider<std::optional<core::Shift>> activeShiftQueryProvider;

/// Where the shift watchdog keeps the LAN server's branch and the last
/// applied data reset: the preferences.
extern const Provider<std::shared_ptr<ServerBranchStore>> serverBranchStoreProvider;
extern const Provider<std::shared_ptr<DataResetEpochStore>> dataResetEpochStoreProvider;

}  // namespace cashier
