/*
 * Makes the ticket announcer from the till's player and timer factories and ties its life to the
 * provider, whose disposal starts the announcer's own.
 */
#include "cashier/features/queue/providers/queue_announcer_provider.h"

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/orders_overview/providers/audio_player_provider.h"
#include "cashier/features/queue/application/audio_queue_announcer.h"

namespace cashier {

const Provider<std::shared_ptr<QueueAnnouncer>> queueAnnouncerProvider(
    "queueAnnouncerProvider", [](Ref& ref) -> std::shared_ptr<QueueAnnouncer> {
      // Shared, because the dispose callback keeps a copy too: the announcer still exists when
      // that callback runs, even if its users have let go.
      auto announcer = std::make_shared<AudioQueueAnnouncer>(ref.read(audioPlayerFactoryProvider),
                                                             ref.read(timerFactoryProvider));
      // Its players go with it: nothing may speak once the till moves on.
      ref.onDispose([announcer] { spawn(announcer->dispose()); });
      return announcer;
    });

}  // namespace cashier
