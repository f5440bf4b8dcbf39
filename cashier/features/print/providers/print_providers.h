#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/features/print/application/print_service.h"
#include "cashier/features/print/application/receipt_logo_notifier.h"
#include "cashier/features/print/application/receipt_templates_notifier.h"
#include "cashier/features/print/application/shop_identity_notifier.h"
#include "cashier/features/print/data/local_printer_store.h"
#include "core/records/record.h"

namespace printing {
class PrintDispatcher;
}

namespace cashier {

// Printing: the local printer's dispatcher, the print service over it and the
// WebSocket client, and the result maps ("jobId", "status", "error", ...) of
// every job.

/// The till's own printer as a dispatcher; none while no printer is stored.
/// Rebuilt, the old one disposed, when the printer changes.
extern const Provider<std::shared_ptr<printing::PrintDispatcher>> localPrintDispatcherProvider;

/// Where every local dispatcher reports its results. It watches nothing, so
/// the results of a replaced dispatcher's last jobs still arrive.
struct LocalPrintResultChannel;
extern const Provider<std::shared_ptr<LocalPrintResultChannel>> _localPrintResultChannelProvider;

/// Every result of the local dispatchers.
extern const Provider<Stream<core::SharedJsonObject>> localPrintResultsProvider;

/// The print service; none when the till has neither a WebSocket client nor
/// a local printer.
extern const Provider<std::shared_ptr<PrintService>> printServiceProvider;

/// The print service's failures of jobs that reached neither end.
extern const StreamProvider<core::SharedJsonObject> localPrintFailuresProvider;

/// The local printer's job results whose "status" is not "completed".
extern const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider;

/// Every result as it arrives, unfiltered: the server's "print.status"
/// payloads, the local dispatchers' results and the service's failures.
extern const Provider<Stream<core::SharedJsonObject>> printResultEventsProvider;

// What receipts carry from the server: the templates, the two logos and the
// shop's identity. The repositories follow the API client (none without
// one); the notifiers live for the process.

class ReceiptLogoRepository;
class ReceiptTemplateRepository;
class ShopIdentityRepository;

/// How often the shell's syncs refresh them.
inline constexpr std::chrono::seconds kReceiptSyncInterval{60};

/// Where the templates and logos are kept between starts.
inline constexpr std::string_view kReceiptTemplatesCacheKey = "pos.print.receiptTemplates";
inline constexpr std::string_view kReceiptLogoCacheKey = "pos.print.receiptLogo";
inline constexpr std::string_view kReceiptFooterLogoCacheKey = "pos.print.receiptFooterLogo";

extern const Provider<std::shared_ptr<ReceiptTemplateRepository>> receiptTemplateRepositoryProvider;
extern const NotifierProvider<ReceiptTemplatesNotifier> receiptTemplatesProvider;

/// GET "/receipt-logo" and "/receipt-footer-logo".
extern const Provider<std::shared_ptr<ReceiptLogoRepository>> receiptLogoRepositoryProvider;
extern const Provider<std::shared_ptr<ReceiptLogoRepository>> footerLogoRepositoryProvider;
extern const NotifierProvider<ReceiptLogoNotifier> receiptLogoProvider;
extern const NotifierProvider<ReceiptLogoNotifier> receiptFooterLogoProvider;

extern const Provider<std::shared_ptr<ShopIdentityRepository>> shopIdentityRepositoryProvider;
extern const NotifierProvider<ShopIdentityNotifier> shopIdentityProvider;

/// While they exist, every 60 s (the first tick 60 s after they start): the
/// shop identity is read again, the templates refreshed, and the receipt logo
/// refreshed, then the footer logo.
extern const Provider<std::monostate> shopIdentityPeriodicSyncProvider;
extern const Provider<std::monostate> receiptTemplatesPeriodicSyncProvider;
extern const Provider<std::monostate> receiptLogoPeriodicSyncProvider;

// The till's own printer.

/// The store over `preferencesProvider`'s preferences.
extern const Provider<LocalPrinterStore> localPrinterStoreProvider;

/// The stored printer, read once until invalidated: the settings invalidate
/// it after each save or clear. Read it through `localPrinterConfigOf`.
extern const FutureProvider<std::optional<printing::PrinterConfig>> localPrinterConfigProvider;

/// The local printer as its readers take it: none while it loads or when
/// the read failed.
[[nodiscard]] std::optional<printing::PrinterConfig> localPrinterConfigOf(
    const AsyncValue<std::optional<printing::PrinterConfig>>& value);

}  // namespace cashier
