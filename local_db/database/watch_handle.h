#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace local_db {

/// Shared between a watch's handle, its entry on the worker and its pending
/// emissions. A listener runs only while the watch is active, under `mutex`.
struct WatchState {
  std::recursive_mutex mutex;
  std::atomic<bool> active{true};
};

/// Keeps a watched query alive. Releasing it (or destroying it) stops the
/// emissions: once `release` returns, the listener is never called again, also
/// for emissions already on their way to the executor. Releasing from inside
/// the listener is allowed.
class WatchHandle {
 public:
  WatchHandle() = default;
  explicit WatchHandle(std::shared_ptr<WatchState> state) : m_state(std::move(state)) {}
  ~WatchHandle() { release(); }
  WatchHandle(WatchHandle&& other) noexcept = default;
  WatchHandle& operator=(WatchHandle&& other) noexcept {
    if (this != &other) {
      release();
      m_state = std::move(other.m_state);
    }
    return *this;
  }
  WatchHandle(const WatchHandle&) = delete;
  WatchHandle& operator=(const WatchHandle&) = delete;

  void release() {
    if (!m_state) return;
    // The state may die with this handle: the lock must be let go first.
    const std::shared_ptr<WatchState> state = std::move(m_state);
    // Waits for a listener running on another thread to return.
    std::lock_guard lock(state->mutex);
    state->active = false;
  }

  [[nodiscard]] bool isActive() const { return m_state && m_state->active; }

 private:
  std::shared_ptr<WatchState> m_state;
};

}  // namespace local_db
