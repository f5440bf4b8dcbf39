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
inline const auto printServiceProvider = Provider<std::shared_ptr<PrintService>>(
    "printServiceProvider", [](Ref&) -> std::shared_ptr<PrintService> { return nullptr; });

/// The results of the print service's local jobs: maps with "status", "jobId"
/// and "error".
inline const auto localPrintFailuresProvider = StreamProvider<core::SharedJsonObject>(
    "localPrintFailuresProvider", [](Ref&) { return Stream<core::SharedJsonObject>(); });

/// The local printer's job results whose "status" is not "completed".
inline const auto localPrintProblemsProvider = StreamProvider<core::SharedJsonObject>(
    "localPrintProblemsProvider", [](Ref&) { return Stream<core::SharedJsonObject>(); });

inline const auto shopIdentityPeriodicSyncProvider =
    Provider<std::monostate>("shopIdentityPeriodicSyncProvider",
                             [](Ref&) { return std::monostate{}; }, {.autoDispose = true});
inline const auto receiptTemplatesPeriodicSyncProvider =
    Provider<std::monostate>("receiptTemplatesPeriodicSyncProvider",
                             [](Ref&) { return std::monostate{}; }, {.autoDispose = true});
inline const auto receiptLogoPeriodicSyncProvider =
    Provider<std::monostate>("receiptLogoPeriodicSyncProvider",
                             [](Ref&) { return std::monostate{}; }, {.autoDispose = true});

}  // namespace cashier
