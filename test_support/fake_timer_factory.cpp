/*
 * Runs timers against a fake clock with one ordered queue. Starting a timer queues an entry and
 * returns a handle that knows only its id; advance takes out the entries due up to its target, one
 * by one, and calls them. The queue and the id lookup sit in a shared state that handles refer to
 * weakly, so a handle may outlive the factory. Both maps must change together, as cancelling goes
 * through the lookup.
 */
#include "test_support/fake_timer_factory.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

#include "cashier/core/async/exception_boundary.h"

namespace cashier {

struct FakeTimerFactory::State {
  struct Entry {
    std::function<void()> callback;
    int64_t intervalMicros = 0;  // 0 for a one-shot timer
    uint64_t id = 0;
  };
  // Keyed by (due time, scheduling sequence): the first entry is the next due.
  std::map<std::pair<int64_t, uint64_t>, Entry> queue;
  // A periodic timer keeps its id while its queue key changes at each firing, so handles find the
  // entry through this map.
  std::map<uint64_t, std::pair<int64_t, uint64_t>> keyOf;
  uint64_t lastSequence = 0;
  uint64_t lastId = 0;
  bool advancing = false;

  void schedule(int64_t due, Entry entry) {
    const auto key = std::make_pair(due, ++lastSequence);
    keyOf[entry.id] = key;
    queue.emplace(key, std::move(entry));
  }

  void cancel(uint64_t id) {
    auto it = keyOf.find(id);
    if (it == keyOf.end()) return;
    queue.erase(it->second);
    keyOf.erase(it);
  }
};

namespace {

class FakeTimer final : public Timer {
 public:
  FakeTimer(std::weak_ptr<FakeTimerFactory::State> state, uint64_t id)
      : m_state(std::move(state)), m_id(id) {}
  // Dropping the handle cancels the timer, so the caller must keep it for as long as the timer
  // should fire.
  ~FakeTimer() override { cancel(); }

  void cancel() override {
    if (auto s = m_state.lock()) s->cancel(m_id);
    m_state.reset();
  }

  [[nodiscard]] bool isActive() const override {
    auto s = m_state.lock();
    return s && s->keyOf.contains(m_id);
  }

 private:
  std::weak_ptr<FakeTimerFactory::State> m_state;
  uint64_t m_id;
};

}  // namespace

FakeTimerFactory::FakeTimerFactory(test_support::FakeClock& clock)
    : m_clock(clock), m_state(std::make_shared<State>()) {}

FakeTimerFactory::~FakeTimerFactory() = default;

std::unique_ptr<Timer> FakeTimerFactory::singleShot(Duration delay,
                                                    std::function<void()> callback) {
  const int64_t now = m_clock.now().microsecondsSinceEpoch();
  const int64_t wait = std::chrono::microseconds(delay).count();
  const uint64_t id = ++m_state->lastId;
  // A negative delay counts as zero: the timer is due now, but still waits for advance to run it.
  m_state->schedule(now + (wait < 0 ? 0 : wait), State::Entry{std::move(callback), 0, id});
  return std::make_unique<FakeTimer>(m_state, id);
}

std::unique_ptr<Timer> FakeTimerFactory::periodic(Duration interval,
                                                  std::function<void()> callback) {
  if (interval.count() <= 0)
    throw std::invalid_argument("a periodic timer needs a positive interval");
  const int64_t now = m_clock.now().microsecondsSinceEpoch();
  const int64_t every = std::chrono::microseconds(interval).count();
  const uint64_t id = ++m_state->lastId;
  m_state->schedule(now + every, State::Entry{std::move(callback), every, id});
  return std::make_unique<FakeTimer>(m_state, id);
}

void FakeTimerFactory::advance(std::chrono::microseconds by) {
  if (m_state->advancing) throw std::logic_error("FakeTimerFactory::advance called from a timer");
  State* state = m_state.get();
  state->advancing = true;
  const int64_t target = m_clock.now().microsecondsSinceEpoch() + by.count();
  while (!state->queue.empty() && state->queue.begin()->first.first <= target) {
    auto node = state->queue.extract(state->queue.begin());
    const int64_t due = node.key().first;
    State::Entry entry = std::move(node.mapped());
    // Off the lookup before the call, so a one-shot timer is no longer active inside its own
    // callback.
    state->keyOf.erase(entry.id);
    m_clock.set(core::DateTime::fromMicrosecondsSinceEpoch(due, m_clock.now().isUtc()));
    // The next firing counts from the due time, not the target: a 10 s timer advanced by 25 s
    // fires at 10 and 20 and is left due at 30. The entry is copied because its callback is still
    // to be called below.
    if (entry.intervalMicros > 0) {
      // Rescheduled before the call, so the callback can cancel it.
      state->schedule(due + entry.intervalMicros, entry);
    }
    runGuarded(entry.callback);
  }
  state->advancing = false;
  m_clock.set(core::DateTime::fromMicrosecondsSinceEpoch(target, m_clock.now().isUtc()));
}

std::size_t FakeTimerFactory::activeCount() const {
  return m_state->keyOf.size();
}

bool FakeTimerFactory::hasTimerDueIn(std::chrono::microseconds after) const {
  const int64_t due = m_clock.now().microsecondsSinceEpoch() + after.count();
  // Sequences start at 1, so this finds the first timer due at that instant or later.
  const auto from = m_state->queue.lower_bound({due, 0});
  return from != m_state->queue.end() && from->first.first == due;
}

}  // namespace cashier
