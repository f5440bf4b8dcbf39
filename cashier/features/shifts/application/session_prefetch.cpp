/*
 * Keeps one early request for the open sessions and hands it to the first taker while it is fresh;
 * otherwise the taker's own loader is asked. start() fills the single slot and take() empties it,
 * both by the same clock.
 */
#include "cashier/features/shifts/application/session_prefetch.h"

#include <utility>

namespace cashier {
namespace {

// The loader lives as long as its request: a coroutine lambda's captures are
// in the loader, not in the coroutine.
QCoro::Task<SessionPrefetch::Sessions> running(
    std::shared_ptr<const SessionPrefetch::Loader> loader) {
  auto request = (*loader)();
  SessionPrefetch::Sessions sessions = co_await request;
  co_return sessions;
}

}  // namespace

SessionPrefetch::SessionPrefetch(std::shared_ptr<TimerFactory> timers)
    : m_timers(std::move(timers)) {}

void SessionPrefetch::start(Loader loader) {
  if (!m_timers) return;
  auto request = running(std::make_shared<const Loader>(std::move(loader)));
  // The age counts from the start of the request, not from its answer.
  m_kept.emplace(Kept{SharedFuture<Sessions>(std::move(request)), m_timers->clock().now()});
}

QCoro::Task<SessionPrefetch::Sessions> SessionPrefetch::take(Loader fallback) {
  // Emptied before the first wait, so a second take() meanwhile asks its own fallback.
  std::optional<Kept> kept = std::exchange(m_kept, std::nullopt);
  if (kept && m_timers) {
    const auto age = std::chrono::microseconds(m_timers->clock().now().microsecondsSinceEpoch() -
                                               kept->startedAt.microsecondsSinceEpoch());
    // Exactly 30 s still counts as fresh; one microsecond more goes to the fallback. A fresh
    // request is handed over even when it is unfinished or has failed.
    if (age <= kFreshFor) {
      auto handed = kept->sessions.get();
      Sessions sessions = co_await handed;
      co_return sessions;
    }
  }
  auto asking = fallback();
  Sessions sessions = co_await asking;
  co_return sessions;
}

const Provider<std::shared_ptr<SessionPrefetch>> sessionPrefetchProvider(
    "sessionPrefetchProvider", [](Ref& ref) -> std::shared_ptr<SessionPrefetch> {
      return std::make_shared<SessionPrefetch>(ref.read(timerFactoryProvider));
    });

}  // namespace cashier
