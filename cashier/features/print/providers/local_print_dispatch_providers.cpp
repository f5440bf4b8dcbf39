#include "cashier/features/print/providers/print_providers.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "core/utils/logger.h"
#include "printing/dispatch/print_dispatcher.h"

namespace cashier {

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

const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider(
    "localPrintProblemsProvider", [](Ref& ref) {
      return ref.watch(localPrintResultsProvider).where([](const core::SharedJsonObject& result) {
        if (!result || !result->is_object()) return true;
        const auto status = result->find("status");
        return status == result->end() || *status != "completed";
      });
    });

}  // namespace cashier
