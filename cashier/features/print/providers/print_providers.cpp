#include "cashier/features/print/providers/print_providers.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/build_info/app_info.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/application/till_print_service.h"
#include "cashier/features/print/data/receipt_logo_repository.h"
#include "cashier/features/print/data/receipt_template_repository.h"
#include "cashier/features/print/data/shop_identity_repository.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"
#include "printing/dispatch/print_dispatcher.h"

namespace cashier {

const Provider<std::shared_ptr<ReceiptTemplateRepository>> receiptTemplateRepositoryProvider(
    "receiptTemplateRepositoryProvider",
    [](Ref& ref) -> std::shared_ptr<ReceiptTemplateRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<ReceiptTemplateRepository>(std::move(api));
    });

const NotifierProvider<ReceiptTemplatesNotifier> receiptTemplatesProvider(
    "receiptTemplatesProvider");

namespace {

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

const Provider<std::monostate> shopIdentityPeriodicSyncProvider = periodicRefreshProvider(
    "shopIdentityPeriodicSyncProvider", shopIdentityProvider, kReceiptSyncInterval);

const Provider<std::monostate> receiptTemplatesPeriodicSyncProvider = periodicRefreshProvider(
    "receiptTemplatesPeriodicSyncProvider", receiptTemplatesProvider, kReceiptSyncInterval);

const Provider<std::monostate> receiptLogoPeriodicSyncProvider(
    "receiptLogoPeriodicSyncProvider",
    [](Ref& ref) {
      return runPeriodically(ref, kReceiptSyncInterval, [](ProviderContainer& c) {
        spawn(c.read(receiptLogoProvider.notifier()).refresh());
        spawn(c.read(receiptFooterLogoProvider.notifier()).refresh());
      });
    },
    {.autoDispose = true});

// The till's own printer.

const Provider<LocalPrinterStore> localPrinterStoreProvider("localPrinterStoreProvider",
                                                            [](Ref& ref) {
                                                              return LocalPrinterStore(
                                                                  ref.read(preferencesProvider));
                                                            });

const FutureProvider<std::optional<printing::PrinterConfig>> localPrinterConfigProvider(
    "localPrinterConfigProvider",
    [](Ref& ref) -> QCoro::Task<std::optional<printing::PrinterConfig>> {
      const LocalPrinterStore store = ref.watch(localPrinterStoreProvider);
      co_return co_await store.load();
    });

std::optional<printing::PrinterConfig> localPrinterConfigOf(
    const AsyncValue<std::optional<printing::PrinterConfig>>& value) {
  if (value.isLoading() || value.hasError() || !value.hasValue()) return std::nullopt;
  return *value.value();
}

// Printing.

struct LocalPrintResultChannel {
  StreamController<core::SharedJsonObject> results;
  // While the channel lives: a replaced dispatcher still prints its last
  // jobs and looks up their templates here.
  ProviderContainer* container = nullptr;
};

namespace {

QCoro::Task<std::optional<printing::ReceiptTemplate>> templateOf(
    std::shared_ptr<LocalPrintResultChannel> channel, printing::PrintJobType type) {
  if (channel->container == nullptr) co_return std::nullopt;
  const ReceiptTemplates& templates = channel->container->read(receiptTemplatesProvider);
  const auto found = templates.find(type);
  if (found == templates.end()) co_return std::nullopt;
  co_return found->second;
}

void logLocalResult(const printing::PrintJobResult& result) {
  const core::Logger& log = core::Logger::get("cashier.print.local");
  const std::string job = std::string(core::enumName(result.job.type)) + " " + result.job.id;
  if (result.outcome == printing::PrintJobOutcome::completed) {
    log.info("local print ok " + job);
    return;
  }
  log.warning("local print " + std::string(core::enumName(result.outcome)) + " " + job + ": " +
              result.error.value_or("null"));
}

}  // namespace

const Provider<std::shared_ptr<LocalPrintResultChannel>> _localPrintResultChannelProvider(
    "_localPrintResultChannelProvider", [](Ref& ref) {
      auto channel = std::make_shared<LocalPrintResultChannel>();
      channel->container = &ref.container();
      ref.onDispose([channel] {
        channel->container = nullptr;
        channel->results.close();
      });
      return channel;
    });

const Provider<std::shared_ptr<printing::PrintDispatcher>> localPrintDispatcherProvider(
    "localPrintDispatcherProvider", [](Ref& ref) -> std::shared_ptr<printing::PrintDispatcher> {
      const auto printer = localPrinterConfigOf(ref.watch(localPrinterConfigProvider));
      if (!printer) return nullptr;
      const auto channel = ref.watch(_localPrintResultChannelProvider);
      printing::PrintDispatcherOptions options;
      options.templateFor = [channel](printing::PrintJobType type) {
        return templateOf(channel, type);
      };
      auto dispatcher = std::make_shared<printing::PrintDispatcher>(
          [channel](const printing::PrintJobResult& result) {
            logLocalResult(result);
            if (!channel->results.isClosed()) {
              channel->results.add(printing::sharePayload(result.toJson()));
            }
          },
          std::vector<printing::PrinterConfig>{*printer}, ref.watch(timerFactoryProvider),
          std::move(options));
      ref.onDispose([dispatcher] { spawn(dispatcher->dispose()); });
      return dispatcher;
    });

const Provider<Stream<core::SharedJsonObject>> localPrintResultsProvider(
    "localPrintResultsProvider",
    [](Ref& ref) { return ref.watch(_localPrintResultChannelProvider)->results.stream(); });

const Provider<std::shared_ptr<PrintService>> printServiceProvider(
    "printServiceProvider", [](Ref& ref) -> std::shared_ptr<PrintService> {
      auto ws = ref.watch(wsClientProvider);
      auto dispatcher = ref.watch(localPrintDispatcherProvider);
      if (!ws && !dispatcher) return nullptr;
      ProviderContainer* c = &ref.container();
      PrintServiceSources sources{
          .fastFood = [c] { return c->read(branchSettingsProvider).isFastfood(); },
          .branchChargesDelivery =
              [c] { return c->read(branchSettingsProvider).deliveryTerms().deliveryFee > 0; },
          .shopIdentity = [c] { return c->read(shopIdentityProvider); },
          .receiptLogo = [c] { return c->read(receiptLogoProvider); },
          .footerLogo = [c] { return c->read(receiptFooterLogoProvider); },
          .appVersion = [] { return appVersion().toStdString(); },
          .preReceiptsEnabled = [c] { return c->read(preReceiptEnabledProvider); },
      };
      auto service =
          std::make_shared<TillPrintService>(std::move(ws), std::move(dispatcher),
                                             std::move(sources), ref.watch(timerFactoryProvider));
      ref.onDispose([service] { service->dispose(); });
      return service;
    });

const StreamProvider<core::SharedJsonObject> localPrintFailuresProvider(
    "localPrintFailuresProvider", [](Ref& ref) {
      const auto service = ref.watch(printServiceProvider);
      return service ? service->localResults() : Stream<core::SharedJsonObject>();
    });

const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider(
    "localPrintProblemsProvider", [](Ref& ref) {
      return ref.watch(localPrintResultsProvider).where([](const core::SharedJsonObject& result) {
        if (!result || !result->is_object()) return true;
        const auto status = result->find("status");
        return status == result->end() || *status != "completed";
      });
    });

const Provider<Stream<core::SharedJsonObject>> printResultEventsProvider(
    "printResultEventsProvider", [](Ref& ref) {
      auto merged = std::make_shared<StreamController<core::SharedJsonObject>>();
      auto subscriptions = std::make_shared<std::vector<StreamSubscription>>();
      const auto forward = [into = std::weak_ptr(merged)](const core::SharedJsonObject& result) {
        if (auto controller = into.lock(); controller && !controller->isClosed()) {
          controller->add(result);
        }
      };
      if (const auto ws = ref.watch(wsClientProvider)) {
        subscriptions->push_back(ws->messagesOfType(core::WsEventType::printStatus)
                                     .listen([forward](const core::WsMessage& message) {
                                       if (message.payload) forward(message.payload);
                                     }));
      }
      subscriptions->push_back(ref.watch(localPrintResultsProvider).listen(forward));
      if (const auto service = ref.watch(printServiceProvider)) {
        subscriptions->push_back(service->localResults().listen(forward));
      }
      ref.onDispose([merged, subscriptions] {
        for (auto& subscription : *subscriptions) subscription.cancel();
        merged->close();
      });
      return merged->stream();
    });

}  // namespace cashier
