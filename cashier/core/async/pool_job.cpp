#include "cashier/core/async/pool_job.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

#include <QRunnable>
#include <QThreadPool>

namespace cashier {
namespace {

// Never destroyed: the pool may still run a job while the process exits.
std::mutex& jobsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::atomic<int> unfinished{0};

std::unordered_map<const QRunnable*, std::function<void()>>& jobs() {
  static auto* table = new std::unordered_map<const QRunnable*, std::function<void()>>;
  return *table;
}

// Reads nothing of its own: it finds its job by its address.
class PoolJob final : public QRunnable {
 public:
  void run() override {
    std::function<void()> job;
    {
      std::lock_guard lock(jobsMutex());
      auto it = jobs().find(this);
      job = std::move(it->second);
      jobs().erase(it);
    }
    job();
    --unfinished;
  }
};

}  // namespace

void startOnPool(QThreadPool& pool, std::function<void()> job) {
  auto* runnable = new PoolJob;
  {
    std::lock_guard lock(jobsMutex());
    jobs().emplace(runnable, std::move(job));
  }
  ++unfinished;
  pool.start(runnable);
}

int _unfinishedPoolJobs() {
  return unfinished.load();
}

}  // namespace cashier
