#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace local_db {

/// Shared between a watch's handle, its entry on the worker and its pending
/// emissions. The listener runs only while the watch is active, under `mutex`;
/// it is held here alone, so releasing the watch drops it on the releasing
/// thread and the worker only ever holds inert state.
struct WatchState {
  std::recursive_mutex mutex;
  std::atomic<bool> active{true};
  std::shared_ptr<void> listener;  // a std::function<void(Result<T>)>, under `mutex`
};

/// Keeps a watched query alive. Releasing it (or destroying it) stops the
/// emissions: once `release` returns, the listener is never called again, also
/// for emissions already on their way to the executor, and it has been
/// destroyed on the releasing thread (from inside the listener: as soon as the
/// listener returns). Releasing again does nothing.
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
    std::shared_ptr<void> listener;
    {
      // Waits for a listener running on another thread to return.
      std::lock_guard lock(state->mutex);
      state->active = false;
      listener = std::move(state->listener);
    }
  }

  [[nodiscard]] bool isActive() const { return m_state && m_state->active; }

 private:
  std::shared_ptr<WatchState> m_state;
};

}  // namespace local_db
