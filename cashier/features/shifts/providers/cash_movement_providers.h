#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/shifts/application/cash_movement_writer.h"
#include "cashier/features/shifts/application/cash_warning_notifier.h"
#include "cashier/features/shifts/data/cash_movement_repository.h"
#include "core/models/cash_movement.h"

namespace cashier {

/// Why the list of movement types could not be had; `what()` is the message.
class CashMovementTypesUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A session's movements as listed. Movements have no value equality, so
/// every fetch counts as a new list for those watching it.
struct CashMovementList {
  std::vector<core::CashMovement> items;
};

/// The repository; none while there is no API client.
extern const Provider<std::shared_ptr<CashMovementRepository>> cashMovementRepositoryProvider;

/// A writer for the repository and the signed-in user of now.
extern const Provider<std::shared_ptr<const CashMovementWriter>> cashMovementWriterProvider;

/// The movements of a session, newest first; dropped once nothing watches.
/// Fails with the call's Failure, or a NetworkFailure without a repository.
extern const FutureProviderFamily<CashMovementList, std::string> cashMovementsBySessionProvider;

/// Every type, active or not, in the server's order; dropped once nothing
/// watches. Fails with CashMovementTypesUnavailable.
extern const FutureProvider<std::vector<core::CashMovementType>> cashMovementTypesProvider;

/// The shift last warned of its drawer, for the life of the process.
extern const NotifierProvider<CashWarningNotifier> cashWarningProvider;

}  // namespace cashier
