#include "cashier/core/async/serial_task_queue.h"

namespace cashier {

SerialTaskQueue::SerialTaskQueue() : m_state(std::make_shared<State>()) {}

SerialTaskQueue::SerialTaskQueue(LifetimeGuard owner)
    : m_state(std::make_shared<State>()), m_owner(std::move(owner)) {}

SerialTaskQueue::~SerialTaskQueue() = default;

bool SerialTaskQueue::idle() const {
  return !m_state->running && m_state->waiting.empty();
}

QCoro::Task<> SerialTaskQueue::drain(std::shared_ptr<State> state) {
  state->running = true;
  while (true) {
    auto next = std::move(state->waiting.front());
    state->waiting.pop_front();
    co_await next->run();
    // The caller resumes inside finish() and may hand in more work: with the
    // queue idle by then, that work starts a drain of its own.
    const bool last = state->waiting.empty();
    if (last) state->running = false;
    next->finish();
    if (last) co_return;
  }
}

}  // namespace cashier
