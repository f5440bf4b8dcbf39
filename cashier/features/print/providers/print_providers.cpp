#include "cashier/features/print/providers/print_providers.h"

namespace cashier {

const Provider<std::shared_ptr<PrintService>> printServiceProvider(
    "printServiceProvider", [](Ref&) -> std::shared_ptr<PrintService> { return nullptr; });

const StreamProvider<core::SharedJsonObject> localPrintFailuresProvider(
    "localPrintFailuresProvider", [](Ref&) { return Stream<core::SharedJsonObject>(); });

const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider(
    "localPrintProblemsProvider", [](Ref&) { return Stream<core::SharedJsonObject>(); });

const Provider<std::monostate> shopIdentityPeriodicSyncProvider("shopIdentityPeriodicSyncProvider",
                                                                [](Ref&) {
                                                                  return std::monostate{};
                                                                },
                                                                {.autoDispose = true});

const Provider<std::monostate> receiptTemplatesPeriodicSyncProvider(
    "receiptTemplatesPeriodicSyncProvider", [](Ref&) { return std::monostate{}; },
    {.autoDispose = true});

const Provider<std::monostate> receiptLogoPeriodicSyncProvider("receiptLogoPeriodicSyncProvider",
                                                               [](Ref&) {
                                                                 return std::monostate{};
                                                               },
                                                               {.autoDispose = true});

}  // namespace cashier
