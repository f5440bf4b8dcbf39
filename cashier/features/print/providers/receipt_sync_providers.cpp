/*
 * Wires up the data a receipt prints besides the order: its templates, a header and a footer logo,
 * and the shop's identity. The repository providers watch the API client and hold null while there
 * is none. The notifiers sit on top of them, and the periodic providers at the end refresh those
 * notifiers at kReceiptSyncInterval.
 */
#include "cashier/features/print/providers/print_providers.h"

#include <string>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/features/print/data/receipt_logo_repository.h"
#include "cashier/features/print/data/receipt_template_repository.h"
#include "cashier/features/print/data/shop_identity_repository.h"

namespace cashier {

const Provider<std::shared_ptr<ReceiptTemplateRepository>> receiptTemplateRepositoryProvider(
    "receiptTemplateRepositoryProvider",
    [](Ref& ref) -> std::shared_ptr<ReceiptTemplateRepository> {
      auto api = ref.watch(apiClientProvider);
      // Null stands for "no API client yet", so a reader of this provider has to check the
      // repository before using it.
      if (!api) return nullptr;
      return std::make_shared<ReceiptTemplateRepository>(std::move(api));
    });

const NotifierProvider<ReceiptTemplatesNotifier> receiptTemplatesProvider(
    "receiptTemplatesProvider");

namespace {

// Builds the provider for either logo, which differ only in name and path. The lambda copies the
// `path` pointer, not its text, and runs later, so pass a literal or other text that outlives the
// provider.
Provider<std::shared_ptr<ReceiptLogoRepository>> logoRepositoryAt(const char* name,
                                                                  const char* path) {
  return Provider<std::shared_ptr<ReceiptLogoRepository>>(
      name, [path](Ref& ref) -> std::shared_ptr<ReceiptLogoRepository> {
        auto api = ref.watch(apiClientProvider);
        if (!api) return nullptr;
        return std::make_shared<ReceiptLogoRepository>(std::move(api), path);
      });
}

}  // namespace

const Provider<std::shared_ptr<ReceiptLogoRepository>> receiptLogoRepositoryProvider =
    logoRepositoryAt("receiptLogoRepositoryProvider", "/receipt-logo");

const Provider<std::shared_ptr<ReceiptLogoRepository>> footerLogoRepositoryProvider =
    logoRepositoryAt("footerLogoRepositoryProvider", "/receipt-footer-logo");

// Both logos share one notifier class. The cache key and the repository provider given here are
// what keep them apart, so the two must not be mixed up.
const NotifierProvider<ReceiptLogoNotifier> receiptLogoProvider("receiptLogoProvider", [] {
  return std::make_unique<ReceiptLogoNotifier>(std::string(kReceiptLogoCacheKey),
                                               receiptLogoRepositoryProvider);
});

const NotifierProvider<ReceiptLogoNotifier> receiptFooterLogoProvider(
    "receiptFooterLogoProvider", [] {
      return std::make_unique<ReceiptLogoNotifier>(std::string(kReceiptFooterLogoCacheKey),
                                                   footerLogoRepositoryProvider);
    });

const Provider<std::shared_ptr<ShopIdentityRepository>> shopIdentityRepositoryProvider(
    "shopIdentityRepositoryProvider", [](Ref& ref) -> std::shared_ptr<ShopIdentityRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<ShopIdentityRepository>(std::move(api));
    });

const NotifierProvider<ShopIdentityNotifier> shopIdentityProvider("shopIdentityProvider");

// Objects at namespace scope are initialized from top to bottom, and this call takes
// shopIdentityProvider as an argument, so that provider has to stay above it.
const Provider<std::monostate> shopIdentityPeriodicSyncProvider = periodicRefreshProvider(
    "shopIdentityPeriodicSyncProvider", shopIdentityProvider, kReceiptSyncInterval);

const Provider<std::monostate> receiptTemplatesPeriodicSyncProvider = periodicRefreshProvider(
    "receiptTemplatesPeriodicSyncProvider", receiptTemplatesProvider, kReceiptSyncInterval);

const Provider<std::monostate> receiptLogoPeriodicSyncProvider(
    "receiptLogoPeriodicSyncProvider",
    [](Ref& ref) {
      // One tick serves both logos. The notifiers are looked up in the container at each tick, and
      // neither refresh is awaited before the other is started.
      return runPeriodically(ref, kReceiptSyncInterval, [](ProviderContainer& c) {
        spawn(c.read(receiptLogoProvider.notifier()).refresh());
        spawn(c.read(receiptFooterLogoProvider.notifier()).refresh());
      });
    },
    {.autoDispose = true});

}  // namespace cashier
