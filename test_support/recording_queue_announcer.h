#pragma once

#include <string>
#include <vector>

#include "cashier/features/queue/application/queue_audio_controller.h"

namespace test_support {

/// A ticket announcer that notes the tickets it was asked to say, the
/// silences and the disposal.
class RecordingQueueAnnouncer : public cashier::QueueAnnouncer {
 public:
  QCoro::Task<> announce(std::string ticket) override {
    announced.push_back(std::move(ticket));
    co_return;
  }
  QCoro::Task<> stop() override {
    ++stops;
    co_return;
  }
  QCoro::Task<> dispose() override {
    disposed = true;
    co_return;
  }

  std::vector<std::string> announced;
  int stops = 0;
  bool disposed = false;
};

}  // namespace test_support
