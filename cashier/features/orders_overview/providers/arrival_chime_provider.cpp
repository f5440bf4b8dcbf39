/*
 * Makes one player when the provider is first built and hands out a closure that restarts the
 * queue chime on it.
 */
#include "cashier/features/orders_overview/providers/arrival_chime_provider.h"

#include <exception>
#include <memory>
#include <string>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/features/orders_overview/providers/audio_player_provider.h"
#include "core/utils/logger.h"

namespace cashier {

const Provider<std::function<void()>> arrivalChimeProvider(
    "arrivalChimeProvider", [](Ref& ref) -> std::function<void()> {
      std::shared_ptr<AudioPlayer> player = ref.read(audioPlayerFactoryProvider)();
      // The hook and the closure share ownership, so a closure kept past disposal still points at
      // an existing player, though a released one.
      ref.onDispose([player] { player->release(); });
      return [player] {
        try {
          player->stop();
          player->play(kQueueChimeAsset);
        } catch (...) {
          core::Logger::get("cashier.aggregator.chime")
              .warning("signal chalinmadi: " + describeError(std::current_exception()));
        }
      };
    });

}  // namespace cashier
