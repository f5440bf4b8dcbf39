#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/provider_subscription.h"

namespace cashier {

class ProviderContainer;
class Ref;

namespace detail {

class ElementBase;

// One build of an element; it ends when the element is rebuilt or disposed,
// which is how late asynchronous results and stale Refs are recognised.
struct BuildScope {
  Lifetime lifetime;
};

class ListenerBase {
 public:
  virtual ~ListenerBase() = default;
  ElementBase* element = nullptr;
  ProviderSubscription* handle = nullptr;
  std::function<void()> onDetach;  // the element went away while this was open
  bool closed = false;
};

template <typename T>
class Listener final : public ListenerBase {
 public:
  std::function<void(const std::optional<T>&, const T&)> fn;
};

struct KeepAliveState {
  ElementBase* element = nullptr;
};

// The state of one provider (or family member, or consumer) in one container:
// its place in the dependency graph, its listeners and its dispose hooks.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
 public:
  ElementBase(ProviderContainer& container, std::string name, bool autoDispose,
              std::shared_ptr<const void> origin);
  virtual ~ElementBase();
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] bool mounted() const { return m_mounted; }
  [[nodiscard]] bool building() const { return m_building; }
  /// Being built or telling its listeners: a frame of it is on the stack, so a
  /// flush that runs in a nested event loop leaves it alone.
  [[nodiscard]] bool busy() const { return m_building || m_notifying > 0; }
  /// Hands the element back to the flush once it is no longer busy.
  void retryWhenIdle() { m_retryWhenIdle = true; }
  /// Throws ProviderDisposedError once the container is gone.
  [[nodiscard]] ProviderContainer& container() const;
  [[nodiscard]] std::shared_ptr<BuildScope> scope() const { return m_scope; }

  /// Builds when never built or invalidated. Throws ProviderCycleError when
  /// this element is already being built further up the stack.
  void ensureFresh();
  /// Schedules a rebuild (at the next flush, or the next read if sooner).
  void markDirty();
  void addDependency(ElementBase& dependency);
  void addDisposeHook(std::function<void()> hook);
  void addOwnedSubscription(ProviderSubscription subscription);
  [[nodiscard]] KeepAliveLink keepAlive();

  // Used by the container and the handles.
  std::exception_ptr rebuild();
  void dispose();
  void detachFromContainer() { m_container = nullptr; }
  [[nodiscard]] bool canAutoDispose() const;
  [[nodiscard]] bool dirty() const { return m_dirty; }
  [[nodiscard]] uint64_t mountOrder() const { return m_mountOrder; }
  void removeListener(ListenerBase* listener);
  void releaseKeepAlive(KeepAliveState* state);
  /// Throws ProviderThreadError when called off the container's thread.
  void requireOwnThread() const;
  void setDetach(std::function<void()> detach) { m_detach = std::move(detach); }
  void runDetach();
  void maybeScheduleDispose();

  uint64_t rebuiltInFlush = 0;
  bool disposeCheckQueued = false;

 protected:
  // Computes the value; returns the error the build ended with, if any.
  virtual std::exception_ptr performBuild() = 0;
  // Tells listeners and dependents about a value that a rebuild changed.
  virtual void afterBuild() {}
  // Drops what the last build holds (a stream subscription).
  virtual void releaseBuild() {}
  // Drops the value for good (the notifier), at disposal.
  virtual void releaseValue() {}
  [[nodiscard]] virtual std::exception_ptr storedError() const { return nullptr; }

  [[nodiscard]] bool built() const { return m_built; }
  void markDependentsDirty();
  void defer(std::function<void()> publication) { m_deferred.push_back(std::move(publication)); }
  ProviderSubscription addListenerObject(std::unique_ptr<ListenerBase> listener);
  [[nodiscard]] bool hasActiveListeners() const { return m_activeListeners > 0; }
  void beginNotify();
  void endNotify();

  std::vector<std::unique_ptr<ListenerBase>> m_listeners;

 private:
  void markMaybeStale();
  void runDisposeHooks();
  void clearDependencies();
  [[nodiscard]] bool hasListeners() const;
  [[nodiscard]] bool propagated(const std::exception_ptr& error) const;
  void compactListeners();
  void afterBusy();

  ProviderContainer* m_container;
  std::string m_name;
  std::shared_ptr<const void> m_origin;  // keeps the provider's identity unique while we live
  bool m_autoDispose;
  bool m_mounted = true;
  bool m_built = false;
  bool m_dirty = false;
  bool m_maybeStale = false;  // a dependency (or one of theirs) is dirty
  bool m_building = false;
  int m_notifying = 0;
  bool m_needsCompaction = false;
  bool m_retryWhenIdle = false;
  uint64_t m_mountOrder = 0;
  std::size_t m_activeListeners = 0;
  std::vector<ElementBase*> m_dependencies;
  std::vector<ElementBase*> m_dependents;
  std::vector<std::function<void()>> m_disposeHooks;
  std::vector<ProviderSubscription> m_ownedSubscriptions;
  std::vector<std::shared_ptr<KeepAliveState>> m_keepAlive;
  std::vector<std::function<void()>> m_deferred;
  std::shared_ptr<BuildScope> m_scope;
  std::function<void()> m_detach;
};

template <typename T>
bool sameValue(const T& a, const T& b) {
  if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    return false;
  }
}

// An element that holds a value of type T and tells listeners about changes.
template <typename T>
class ValueElement : public ElementBase {
 public:
  using Value = T;
  using ListenerFn = std::function<void(const std::optional<T>&, const T&)>;
  using ElementBase::ElementBase;

  /// The current value; rethrows the error of a failed build.
  [[nodiscard]] const T& value() const {
    if (m_error) std::rethrow_exception(m_error);
    if (!m_value) throw std::logic_error(name() + " has no value yet");
    return *m_value;
  }
  [[nodiscard]] bool hasValue() const { return m_value.has_value(); }

  ProviderSubscription addListener(ListenerFn fn, std::function<void()> onDetach = {}) {
    auto listener = std::make_unique<Listener<T>>();
    listener->fn = std::move(fn);
    listener->onDetach = std::move(onDetach);
    return addListenerObject(std::move(listener));
  }

  /// Replaces the value from outside a build (a notifier's new state, an
  /// asynchronous result): listeners hear of it now, dependents at the flush.
  /// With `compare`, a value equal to the current one still reaches the
  /// listeners but leaves the dependents alone: they were rebuilt for it
  /// already, or will be.
  void publish(T next, bool compare = false) {
    requireOwnThread();
    if (!mounted()) return;
    if (building()) {
      defer([this, v = std::move(next), compare]() mutable { publish(std::move(v), compare); });
      return;
    }
    const bool same = compare && m_value && !m_error && sameValue(*m_value, next);
    std::optional<T> previous = std::move(m_value);
    m_error = nullptr;
    m_value.emplace(std::move(next));
    if (same) {
      if (hasActiveListeners()) notify(std::move(previous), *m_value);
      return;
    }
    changed(std::move(previous));
  }

 protected:
  // The result of a build. With `compare`, a rebuild that yields an equal
  // value keeps the old one and tells nobody.
  void setBuilt(T next, bool compare) {
    if (built() && compare && m_value && !m_error && sameValue(*m_value, next)) return;
    m_buildPrevious = std::move(m_value);
    m_value.emplace(std::move(next));
    m_error = nullptr;
    m_buildChanged = built();
  }

  void setBuildFailed(std::exception_ptr error) {
    m_buildPrevious.reset();
    m_value.reset();
    m_error = std::move(error);
    m_buildChanged = built();
  }

  void afterBuild() override {
    if (!m_buildChanged) return;
    m_buildChanged = false;
    std::optional<T> previous = std::exchange(m_buildPrevious, std::nullopt);
    changed(std::move(previous));
  }

  [[nodiscard]] std::exception_ptr storedError() const override { return m_error; }

 private:
  void changed(std::optional<T> previous) {
    markDependentsDirty();
    if (!m_value || !hasActiveListeners()) return;
    notify(std::move(previous), *m_value);
  }

  // Changes made by a listener wait until the current change reached every
  // listener, so each listener sees the changes in order.
  void notify(std::optional<T> previous, T next) {
    if (m_dispatching) {
      m_queued.emplace_back(std::move(previous), std::move(next));
      return;
    }
    const auto keep = shared_from_this();
    m_dispatching = true;
    beginNotify();
    deliver(previous, next);
    while (!m_queued.empty()) {
      auto event = std::move(m_queued.front());
      m_queued.pop_front();
      deliver(event.first, event.second);
    }
    m_dispatching = false;
    endNotify();
  }

  void deliver(const std::optional<T>& previous, const T& next) {
    // Listeners added meanwhile start with the next change.
    for (std::size_t i = 0, n = m_listeners.size(); i < n; ++i) {
      ListenerBase* listener = m_listeners[i].get();
      if (listener->closed) continue;
      try {
        static_cast<Listener<T>*>(listener)->fn(previous, next);
      } catch (...) {
        reportUncaughtError(std::current_exception());
      }
    }
  }

  std::optional<T> m_value;
  std::exception_ptr m_error;
  std::optional<T> m_buildPrevious;
  bool m_buildChanged = false;
  bool m_dispatching = false;
  std::deque<std::pair<std::optional<T>, T>> m_queued;
};

}  // namespace detail
}  // namespace cashier
