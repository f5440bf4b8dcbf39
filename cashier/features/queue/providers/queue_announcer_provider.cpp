#include "cashier/features/queue/providers/queue_announcer_provider.h"

namespace cashier {

const Provider<std::shared_ptr<QueueAnnouncer>> queueAnnouncerProvider(
    "queueAnnouncerProvider", [](Ref&) -> std::shared_ptr<QueueAnnouncer> { return nullptr; });

}  // namespace cashier
