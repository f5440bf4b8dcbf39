#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/queue/application/queue_audio_controller.h"

namespace cashier {

/// The ticket announcer.
// Stands in until speech arrives: none, so nothing is announced.
inline const auto queueAnnouncerProvider = Provider<std::shared_ptr<QueueAnnouncer>>(
    "queueAnnouncerProvider", [](Ref&) -> std::shared_ptr<QueueAnnouncer> { return nullptr; });

}  // namespace cashier
