#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/async/later_turn.h"
#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/provider_element.h"
#include "cashier/core/providers/provider_errors.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/provider_subscription.h"
#include "cashier/core/providers/ref.h"

class QObject;

namespace cashier {

namespace detail {

class PlainCoreBase {
 public:
  PlainCoreBase(std::string name, bool autoDispose)
      : m_name(std::move(name)), m_autoDispose(autoDispose) {}
  virtual ~PlainCoreBase() = default;
  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] bool autoDispose() const { return m_autoDispose; }
  virtual std::shared_ptr<ElementBase> createElement(
      ProviderContainer& container, std::shared_ptr<const PlainCoreBase> self,
      const std::shared_ptr<const void>& overrideBuilder) const = 0;

 private:
  std::string m_name;
  bool m_autoDispose;
};

class FamilyStoreBase {
 public:
  virtual ~FamilyStoreBase() = default;
  virtual void collect(std::vector<std::shared_ptr<ElementBase>>& into) const = 0;
};

template <typename Arg, typename Hash>
class FamilyStore final : public FamilyStoreBase {
 public:
  explicit FamilyStore(std::shared_ptr<const void> core) : m_core(std::move(core)) {}
  void collect(std::vector<std::shared_ptr<ElementBase>>& into) const override {
    for (const auto& [arg, element] : members) into.push_back(element);
  }
  std::unordered_map<Arg, std::shared_ptr<ElementBase>, Hash> members;

 private:
  std::shared_ptr<const void> m_core;  // keeps the family's address unique
};

// A slot that a listener fills and a coroutine awaits through `wait()`. The
// coroutine resumes on a later turn of the event loop, never inside the call
// that filled the slot: that call is a notification, or the container's
// destructor. The awaiter is a separate small object: the compiler may copy
// what is awaited.
template <typename T>
class AsyncWaiter {
 public:
  AsyncWaiter() = default;
  AsyncWaiter(const AsyncWaiter&) = delete;
  AsyncWaiter& operator=(const AsyncWaiter&) = delete;

  class Awaiter {
   public:
    explicit Awaiter(AsyncWaiter* waiter) : m_waiter(waiter) {}
    bool await_ready() const noexcept { return m_waiter->settled(); }
    void await_suspend(std::coroutine_handle<> handle) { m_waiter->m_handle = handle; }
    AsyncValue<T> await_resume() {
      if (m_waiter->m_failure) std::rethrow_exception(m_waiter->m_failure);
      return std::move(*m_waiter->m_result);
    }

   private:
    AsyncWaiter* m_waiter;
  };

  Awaiter wait() { return Awaiter(this); }

  void resolve(const AsyncValue<T>& value) {
    if (settled()) return;
    m_result.emplace(value);
    resume();
  }
  void fail(std::exception_ptr failure) {
    if (settled()) return;
    m_failure = std::move(failure);
    resume();
  }

 private:
  [[nodiscard]] bool settled() const { return m_result.has_value() || m_failure != nullptr; }
  void resume() {
    if (auto h = std::exchange(m_handle, nullptr)) resumeOnLaterTurn(h);
  }

  std::optional<AsyncValue<T>> m_result;
  std::exception_ptr m_failure;
  std::coroutine_handle<> m_handle;
};

template <typename V, typename F>
std::function<void(const std::optional<V>&, const V&)> adaptListener(F&& listener) {
  if constexpr (std::is_invocable_v<F&, const std::optional<V>&, const V&>) {
    return std::forward<F>(listener);
  } else {
    static_assert(
        std::is_invocable_v<F&, const V&>,
        "a listener takes (const std::optional<V>& previous, const V& next) or (const V&)");
    return [fn = std::forward<F>(listener)](const std::optional<V>&, const V& next) { fn(next); };
  }
}

}  // namespace detail

/// The one state container of the process (tests make their own). It holds an
/// element for each provider that was used: its value, what it watches, who
/// listens. Everything runs on the thread that made it (the UI thread): a read,
/// listen, invalidate, flush or state change from another thread throws
/// ProviderThreadError.
///
/// Reading: `read` builds a provider on first use and returns its value (a
/// copy); a provider whose build threw rethrows that error. Reads are never
/// stale: a provider whose dependencies changed is rebuilt by the read itself.
///
/// Changes: a notifier's `setState` (or an asynchronous result) replaces the
/// value at once and calls `listen` listeners at once, for every change.
/// Providers and consumers that *watch* it are marked and rebuilt in the next
/// flush, which runs once at the end of the event-loop turn: however many of
/// its dependencies changed, a provider is rebuilt at most once per turn and
/// its own listeners hear of it once. A provider whose rebuilt value equals
/// the old one (for types with ==) tells nobody; a stream's event or a
/// future's result equal to the current value reaches the listeners but
/// rebuilds no watcher, while every `setState` rebuilds them.
///
/// A listener or render that runs a nested event loop (a modal dialog) does not
/// stop the flushes: they go on at every turn of the nested loop, so screens
/// behind and inside the dialog follow their providers. A flush there leaves
/// alone what has a frame on the stack (the element being built or telling its
/// listeners) and comes back to it once that frame returned.
///
/// Auto-dispose providers are disposed in the flush after their last listener,
/// watcher and keep-alive link went, so a quick re-listen in the same turn
/// keeps them. The others live until the container is destroyed.
///
/// Tests: `flush()` runs the pending flush at once; `test_support::waitUntil`
/// also runs it, since it spins the loop.
class ProviderContainer {
 public:
  /// `overrides` replace providers for this container only: fakes in tests,
  /// values made during start-up in the till.
  explicit ProviderContainer(std::vector<Override> overrides = {});
  /// Disposes every provider, dependents before what they depend on.
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  /// The current value of `provider` (for `p.notifier()`, the notifier).
  template <typename P>
  decltype(auto) read(const P& provider) {
    auto& element = provider.obtain(*this);
    element.ensureFresh();
    return P::get(element);
  }

  /// Calls `listener(previous, next)`, or `listener(next)`, on every change of
  /// the provider's value until the subscription closes; with
  /// `fireImmediately` also once now, with no previous value. A failed
  /// synchronous provider is not a change: its error is rethrown by reads
  /// (and by `listen` with `fireImmediately`).
  template <typename P, typename F>
  [[nodiscard]] ProviderSubscription listen(const P& provider, F&& listener,
                                            bool fireImmediately = false) {
    using V = typename P::Value;
    return subscribe(provider, detail::adaptListener<V>(std::forward<F>(listener)), {},
                     fireImmediately);
  }

  /// The value of a future or stream provider once it is not loading: at once
  /// when it has settled, otherwise on a turn of the event loop after it did,
  /// never inside the change that settled it. A failure is rethrown. When the
  /// container is destroyed first, throws ProviderDisposedError on a later
  /// turn; the caller must then leave the container alone.
  template <typename P>
  auto readFuture(const P& provider) -> QCoro::Task<typename P::Value::ValueType> {
    using A = typename P::Value;
    requireOwnThread();
    detail::AsyncWaiter<typename A::ValueType> waiter;
    ProviderSubscription subscription = subscribe(
        provider,
        [&waiter](const std::optional<A>&, const A& next) {
          if (!next.isLoading()) waiter.resolve(next);
        },
        [&waiter] {
          waiter.fail(std::make_exception_ptr(
              ProviderDisposedError("the container went away while a value was awaited")));
        },
        true);
    A result = co_await waiter.wait();
    subscription.close();
    if (result.hasError()) std::rethrow_exception(result.error());
    co_return *result.value();
  }

  /// Marks the provider (a family member, or with a family every member) for
  /// a rebuild at the next flush or read. Does nothing for one never used.
  template <typename P>
  void invalidate(const P& provider) {
    requireOwnThread();
    provider.forEachElement(*this, [](detail::ElementBase& e) { e.markDirty(); });
  }

  /// Whether the provider currently has an element here (for tests of
  /// auto-dispose).
  template <typename P>
  [[nodiscard]] bool contains(const P& provider) {
    bool found = false;
    provider.forEachElement(*this, [&found](detail::ElementBase&) { found = true; });
    return found;
  }

  /// Runs the pending rebuilds and auto-disposals now; from inside a build or
  /// a listener, at the next turn of the event loop instead.
  void flush();

  /// Throws ProviderThreadError when called off the container's thread.
  void requireOwnThread() const {
    if (std::this_thread::get_id() != m_thread) failOffThread();
  }

  // Used by the provider kinds, Ref and Consumer; not for application code.
  detail::ElementBase& obtainPlain(const std::shared_ptr<const detail::PlainCoreBase>& core);
  detail::ElementBase* findPlain(const void* core) const;
  template <typename Element, typename Arg, typename Hash, typename Core>
  Element& obtainMember(const std::shared_ptr<const Core>& core, const Arg& arg);
  template <typename Arg, typename Hash>
  detail::FamilyStore<Arg, Hash>* findFamily(const void* core) const;
  [[nodiscard]] std::shared_ptr<const void> overrideFor(const void* core) const;
  void registerConsumer(const std::shared_ptr<detail::ElementBase>& element);
  void enqueueDirty(detail::ElementBase* element);
  void enqueueDisposeCheck(detail::ElementBase* element);
  void pushBuild(detail::ElementBase* element);
  void popBuild(detail::ElementBase* element);
  [[nodiscard]] uint64_t nextMountOrder() { return ++m_lastMountOrder; }
  [[nodiscard]] std::string describeCycle(const detail::ElementBase* element) const;
  void enterNotify() { ++m_notifyDepth; }
  void leaveNotify() { --m_notifyDepth; }

 private:
  template <typename P>
  ProviderSubscription subscribe(
      const P& provider,
      std::function<void(const std::optional<typename P::Value>&, const typename P::Value&)> fn,
      std::function<void()> onDetach, bool fireImmediately) {
    requireUsable();
    auto& element = provider.obtain(*this);
    element.ensureFresh();
    ProviderSubscription subscription = element.addListener(fn, std::move(onDetach));
    if (fireImmediately) fn(std::nullopt, element.value());
    return subscription;
  }

  void requireUsable() const;
  [[noreturn]] static void failOffThread();
  void scheduleFlush();
  void runFlush();
  void disposeElement(detail::ElementBase& element);
  void registerElement(detail::ElementBase& element, bool autoDispose);

  std::unordered_map<const void*, std::shared_ptr<const void>> m_overrides;
  std::vector<std::shared_ptr<const void>> m_overrideTargets;
  std::unordered_map<const void*, std::shared_ptr<detail::ElementBase>> m_elements;
  std::unordered_map<const void*, std::unique_ptr<detail::FamilyStoreBase>> m_families;
  std::vector<std::weak_ptr<detail::ElementBase>> m_consumers;
  std::vector<std::shared_ptr<detail::ElementBase>> m_dirty;
  std::vector<std::shared_ptr<detail::ElementBase>> m_nextTurn;
  std::vector<std::shared_ptr<detail::ElementBase>> m_disposeChecks;
  std::vector<detail::ElementBase*> m_buildStack;
  std::unique_ptr<QObject> m_flushContext;
  const std::thread::id m_thread;
  uint64_t m_lastMountOrder = 0;
  uint64_t m_flushCount = 0;
  uint64_t m_turn = 0;  // the flush running now, when m_flushing
  int m_notifyDepth = 0;
  bool m_flushPosted = false;
  bool m_flushing = false;
  bool m_disposing = false;
};

template <typename Element, typename Arg, typename Hash, typename Core>
Element& ProviderContainer::obtainMember(const std::shared_ptr<const Core>& core, const Arg& arg) {
  requireUsable();
  auto& slot = m_families[core.get()];
  if (!slot) slot = std::make_unique<detail::FamilyStore<Arg, Hash>>(core);
  auto& store = static_cast<detail::FamilyStore<Arg, Hash>&>(*slot);
  if (auto it = store.members.find(arg); it != store.members.end()) {
    return static_cast<Element&>(*it->second);
  }
  using FamilyBuilder = typename Element::template FamilyBuilder<Arg>;
  std::shared_ptr<const FamilyBuilder> builder = core->builder();
  if (auto replaced = overrideFor(core.get())) {
    builder = std::static_pointer_cast<const FamilyBuilder>(replaced);
  }
  auto element =
      std::make_shared<Element>(*this, core->memberName(arg), core->autoDispose(),
                                std::make_shared<const typename Element::Builder>(
                                    Element::template bindArgument<Arg>(std::move(builder), arg)),
                                core);
  Element& result = *element;
  store.members.emplace(arg, element);
  result.setDetach([&store, arg] { store.members.erase(arg); });
  registerElement(result, core->autoDispose());
  return result;
}

template <typename Arg, typename Hash>
detail::FamilyStore<Arg, Hash>* ProviderContainer::findFamily(const void* core) const {
  auto it = m_families.find(core);
  if (it == m_families.end()) return nullptr;
  return static_cast<detail::FamilyStore<Arg, Hash>*>(it->second.get());
}

template <typename P, typename F>
void Ref::listen(const P& provider, F&& listener, bool fireImmediately) {
  requireMounted();
  m_element->addOwnedSubscription(
      container().listen(provider, std::forward<F>(listener), fireImmediately));
}

template <typename P>
auto Ref::readFuture(const P& provider) {
  return container().readFuture(provider);
}

template <typename P>
auto Ref::watchFuture(const P& provider) {
  watch(provider);
  return container().readFuture(provider);
}

template <typename P>
void Ref::invalidate(const P& provider) {
  container().invalidate(provider);
}

}  // namespace cashier
