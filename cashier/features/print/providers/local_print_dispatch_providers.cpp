/*
 * Turns the stored printer into a dispatcher that prints on it and reports its job results first
 * to the log and then to the shared result channel. The dispatcher's callbacks capture the channel
 * and not the provider's ref, so they can still run after this provider has been rebuilt. Both
 * check the channel before use, because its disposal clears the container pointer and closes the
 * stream.
 */
#include "cashier/features/print/providers/print_providers.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/print/providers/local_print_result_channel.h"
#include "core/utils/logger.h"
#include "printing/dispatch/print_dispatcher.h"

namespace cashier {

namespace {

QCoro::Task<std::optional<printing::ReceiptTemplate>> templateOf(
    std::shared_ptr<LocalPrintResultChannel> channel, printing::PrintJobType type) {
  if (channel->container == nullptr) co_return std::nullopt;
  // Read at lookup time and not watched, so refreshed templates reach the next lookup without
  // rebuilding the dispatcher.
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

const Provider<std::shared_ptr<printing::PrintDispatcher>> localPrintDispatcherProvider(
    "localPrintDispatcherProvider", [](Ref& ref) -> std::shared_ptr<printing::PrintDispatcher> {
      // Also empty while the configuration loads or after its read failed, so there is no
      // dispatcher then either.
      const auto printer = localPrinterConfigOf(ref.watch(localPrinterConfigProvider));
      if (!printer) return nullptr;
      const auto channel = ref.watch(_localPrintResultChannelProvider);
      printing::PrintDispatcherOptions options;
      options.templateFor = [channel](printing::PrintJobType type) {
        return templateOf(channel, type);
      };
      auto dispatcher = std::make_shared<printing::PrintDispatcher>(
          [channel](const printing::PrintJobResult& result) {
            // Logging comes before the closed check, so a job that ends after the channel has
            // closed still leaves a log line.
            logLocalResult(result);
            if (!channel->results.isClosed()) {
              channel->results.add(printing::sharePayload(result.toJson()));
            }
          },
          std::vector<printing::PrinterConfig>{*printer}, ref.watch(timerFactoryProvider),
          std::move(options));
      // The captured pointer keeps the dispatcher alive until this callback runs; its asynchronous
      // disposal is spawned, not awaited.
      ref.onDispose([dispatcher] { spawn(dispatcher->dispose()); });
      return dispatcher;
    });

}  // namespace cashier
