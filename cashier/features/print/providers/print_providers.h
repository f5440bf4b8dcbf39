#pragma once

#include <chrono>
#include <memory>
#include <string_view>
#include <variant>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/features/print/application/print_service.h"
#include "cashier/features/print/application/receipt_logo_notifier.h"
#include "cashier/features/print/application/receipt_templates_notifier.h"
#include "cashier/features/print/application/shop_identity_notifier.h"
#include "core/records/record.h"

namespace cashier {

// Stand in for the print subsystem until it arrives: no service and no local
// results.

/// The print service; none until its dependencies exist.
extern const Provider<std::shared_ptr<PrintService>> printServiceProvider;

/// The results of the print service's local jobs: maps with "status", "jobId"
/// and "error".
extern const StreamProvider<core::SharedJsonObject> localPrintFailuresProvider;

/// The local printer's job results whose "status" is not "completed".
extern const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider;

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

}  // namespace cashier
