#pragma once

#include <string>
#include <vector>

#include "cashier/features/queue/application/queue_audio_controller.h"

namespace test_support {

/// A ticket announcer that notes what it was asked to say and to stop.
class RecordingQueueAnnouncer : public cashier::QueueAnnouncer {
 public:
  void announce(const core::Order& order) override { announced.push_back(order.id); }
  void stop() override { ++stops; }

  std::vector<std::string> announced;
  int stops = 0;
};

}  // namespace test_support
