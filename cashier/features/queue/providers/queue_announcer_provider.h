#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/queue/application/queue_audio_controller.h"

namespace cashier {

/// The ticket announcer.
// Stands in until speech arrives: none, so nothing is announced.
extern const Provider<std::shared_ptr<QueueAnnouncer>> queueAnnouncerProvider;

}  // namespace cashier
