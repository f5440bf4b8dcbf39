/*
 * Turns the answers of preference saves into one flag that is true while they fail. The watcher
 * numbers each save and spawns follow(), which awaits the answer, sets the state and starts or
 * drops the retry timer. A retry is a save like the others, so its answer comes back the same way.
 */
#include "cashier/core/utils/saves_failing_notifier.h"

#include <utility>

#include <QCoro/QCoroFuture>
#include <QFuture>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/preferences_provider.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.storage");
}

}  // namespace

bool SavesFailingNotifier::build() {
  m_preferences = ref().read(preferencesProvider);
  m_timers = ref().read(timerFactoryProvider);
  m_watcher = std::make_shared<const Preferences::SaveWatcher>(
      [this, alive = guard()](const QFuture<bool>& save) {
        if (alive) spawn(follow(save, ++m_made));
      });
  m_preferences->watchSaves(m_watcher);
  ref().onDispose([this] {
    // The preferences hold the watcher only weakly, so dropping it here ends the calls.
    m_watcher.reset();
    m_retry.reset();
  });
  return false;
}

QCoro::Task<> SavesFailingNotifier::follow(QFuture<bool> save, uint64_t number) {
  const bool saved = co_await save;
  // A later save has answered already, and the file is as it left it.
  if (!guard() || number < m_answered) co_return;
  // If save 4 answers before save 3, this becomes 4 and the answer to 3 is passed over.
  m_answered = number;
  if (saved) {
    m_retry.reset();
    if (!state()) co_return;
    setState(false);
    logger().info("the data folder takes the till's saves again");
    co_return;
  }
  logger().warning(
      "the data folder takes no saves: the till cannot save, orders are not being kept");
  if (!state()) setState(true);
  // One timer serves a whole run of failures; further ones do not restart its interval.
  if (!m_retry) {
    m_retry = m_timers->periodic(kRetryInterval, [this, alive = guard()] {
      if (alive) (void)m_preferences->saveAgain();
    });
  }
}

const NotifierProvider<SavesFailingNotifier> savesFailingProvider("savesFailingProvider");

void followSaves(Ref& ref) {
  (void)ref.read(savesFailingProvider.notifier());
}

}  // namespace cashier
