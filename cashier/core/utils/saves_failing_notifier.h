#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/utils/preferences.h"

namespace cashier {

class Timer;
class TimerFactory;

/// Whether the till's saves fail to reach its data folder (a full or
/// read-only disk): true from a save of the preferences that failed until
/// one succeeds. Meanwhile every failed save logs a WARNING, and the
/// preferences are saved again every 15 s, so that what failed to reach the
/// file (the outbox's queue among it) is written once the disk takes it.
/// Logger "cashier.storage".
class SavesFailingNotifier : public Notifier<bool> {
 public:
  static constexpr std::chrono::seconds kRetryInterval{15};

 protected:
  bool build() override;

 private:
  QCoro::Task<> follow(QFuture<bool> save, uint64_t number);

  std::shared_ptr<Preferences> m_preferences;
  std::shared_ptr<TimerFactory> m_timers;
  std::shared_ptr<const Preferences::SaveWatcher> m_watcher;
  std::unique_ptr<Timer> m_retry;
  uint64_t m_made = 0;
  uint64_t m_answered = 0;
};

extern const NotifierProvider<SavesFailingNotifier> savesFailingProvider;

/// Has the saves of `ref`'s container followed, and retried while they
/// fail, from now on.
void followSaves(Ref& ref);

}  // namespace cashier
