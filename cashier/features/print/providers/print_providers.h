#pragma once

#include <memory>
#include <variant>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/features/print/application/print_service.h"
#include "core/records/record.h"

namespace cashier {

// Stand in for the print subsystem until it arrives: no service, no local
// results, and syncs that fetch nothing.

/// The print service; none until its dependencies exist.
extern const Provider<std::shared_ptr<PrintService>> printServiceProvider;

/// The results of the print service's local jobs: maps with "status", "jobId"
/// and "error".
extern const StreamProvider<core::SharedJsonObject> localPrintFailuresProvider;

/// The local printer's job results whose "status" is not "completed".
extern const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider;

extern const Provider<std::monostate> shopIdentityPeriodicSyncProvider;
extern const Provider<std::monostate> receiptTemplatesPeriodicSyncProvider;
extern const Provider<std::monostate> receiptLogoPeriodicSyncProvider;

}  // namespace cashier
