#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/queue/application/queue_audio_controller.h"

namespace cashier {

/// The ticket announcer: one `AudioQueueAnnouncer` on the players of
/// `audioPlayerFactoryProvider`, disposed with the provider.
extern const Provider<std::shared_ptr<QueueAnnouncer>> queueAnnouncerProvider;

}  // namespace cashier
