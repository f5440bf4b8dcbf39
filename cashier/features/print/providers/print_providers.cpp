/*
 * Builds the print service from the WebSocket client, the local dispatcher or both, and merges
 * print results from three sources into one stream. The merged stream watches the client and the
 * service, so a change in either rebuilds it and closes the old stream. Listeners therefore have
 * to subscribe again to the newly provided stream.
 */
#include "cashier/features/print/providers/print_providers.h"

#include <utility>

#include "cashier/build_info/app_info.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/application/till_print_service.h"
#include "cashier/features/settings/providers/settings_providers.h"

namespace cashier {

const Provider<std::shared_ptr<PrintService>> printServiceProvider(
    "printServiceProvider", [](Ref& ref) -> std::shared_ptr<PrintService> {
      auto ws = ref.watch(wsClientProvider);
      auto dispatcher = ref.watch(localPrintDispatcherProvider);
      // From here on one of the two may be null, but never both: a till with only a printer passes
      // a null client. The test must precede the moves below, which empty both pointers.
      if (!ws && !dispatcher) return nullptr;
      ProviderContainer* c = &ref.container();
      // These closures read their values when called, so a changed logo or branch setting reaches
      // the next call without rebuilding the service. They hold a raw container pointer, so they
      // must not be called once the container is gone.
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
      // With no service, a default-constructed stream keeps the return type the same.
      return service ? service->localResults() : Stream<core::SharedJsonObject>();
    });

const Provider<Stream<core::SharedJsonObject>> printResultEventsProvider(
    "printResultEventsProvider", [](Ref& ref) {
      auto merged = std::make_shared<StreamController<core::SharedJsonObject>>();
      auto subscriptions = std::make_shared<std::vector<StreamSubscription>>();
      // The weak pointer keeps the subscriptions from owning the controller they feed. A result
      // that arrives after the controller is destroyed or closed is dropped.
      const auto forward = [into = std::weak_ptr(merged)](const core::SharedJsonObject& result) {
        if (auto controller = into.lock(); controller && !controller->isClosed()) {
          controller->add(result);
        }
      };
      if (const auto ws = ref.watch(wsClientProvider)) {
        subscriptions->push_back(ws->messagesOfType(core::WsEventType::printStatus)
                                     .listen([forward](const core::WsMessage& message) {
                                       // Only the payload is passed on, without its message
                                       // envelope; a message with no payload is skipped.
                                       if (message.payload) forward(message.payload);
                                     }));
      }
      // Needs no null check, unlike the other two sources: the result channel exists even when no
      // printer is stored.
      subscriptions->push_back(ref.watch(localPrintResultsProvider).listen(forward));
      if (const auto service = ref.watch(printServiceProvider)) {
        subscriptions->push_back(service->localResults().listen(forward));
      }
      // The callback's captures keep the subscriptions alive after this function returns. Sources
      // are cancelled before the controller closes, so they stop feeding it first.
      ref.onDispose([merged, subscriptions] {
        for (auto& subscription : *subscriptions) subscription.cancel();
        merged->close();
      });
      return merged->stream();
    });

}  // namespace cashier
