/*
 * Creates the channel that carries local print results and offers its stream whole or narrowed to
 * problems.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/print/providers/local_print_result_channel.h"
#include "cashier/features/print/providers/print_providers.h"

namespace cashier {

const Provider<std::shared_ptr<LocalPrintResultChannel>> _localPrintResultChannelProvider(
    "_localPrintResultChannelProvider", [](Ref& ref) {
      auto channel = std::make_shared<LocalPrintResultChannel>();
      channel->container = &ref.container();
      ref.onDispose([channel] {
        // Dispatcher callbacks may hold the channel longer than the container lives, so the raw
        // pointer is cleared and a late template lookup finds null, not a dangling address.
        channel->container = nullptr;
        channel->results.close();
      });
      return channel;
    });

const Provider<Stream<core::SharedJsonObject>> localPrintResultsProvider(
    "localPrintResultsProvider",
    [](Ref& ref) { return ref.watch(_localPrintResultChannelProvider)->results.stream(); });

const StreamProvider<core::SharedJsonObject> localPrintProblemsProvider(
    "localPrintProblemsProvider", [](Ref& ref) {
      return ref.watch(localPrintResultsProvider).where([](const core::SharedJsonObject& result) {
        // Anything that can't be read as completed counts as a problem: a null or non-object
        // result and a missing status pass, as does "failed"; only "completed" is dropped.
        if (!result || !result->is_object()) return true;
        const auto status = result->find("status");
        return status == result->end() || *status != "completed";
      });
    });

}  // namespace cashier
