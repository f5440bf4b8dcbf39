/*
 * Keeps one element's place in a graph of dependencies and dependents, and decides when its value
 * is computed again. An invalidation marks the element dirty and what lies downstream possibly
 * stale; the computing waits for rebuild, run when ensureFresh or the container asks for it. A
 * rebuild first undoes the previous build: its hooks, held resources, dependency edges and scope,
 * in that order. Listeners, dependents and keep-alive states together hold off automatic disposal.
 */
#include "cashier/core/providers/provider_element.h"

#include <algorithm>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_errors.h"

namespace cashier::detail {

namespace {

void eraseOne(std::vector<ElementBase*>& list, ElementBase* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

ElementBase::ElementBase(ProviderContainer& container, std::string name, bool autoDispose,
                         std::shared_ptr<const void> origin)
    : m_container(&container),
      m_name(std::move(name)),
      m_origin(std::move(origin)),
      m_autoDispose(autoDispose) {}

ElementBase::~ElementBase() {
  // Handles of listeners still open must not reach back into a freed element.
  for (auto& listener : m_listeners) {
    if (listener->handle != nullptr) listener->handle->detached();
  }
  for (auto& state : m_keepAlive) state->element = nullptr;
}

ProviderContainer& ElementBase::container() const {
  if (m_container == nullptr) throw ProviderDisposedError(m_name + ": its container is gone");
  return *m_container;
}

void ElementBase::ensureFresh() {
  if (!m_mounted) throw ProviderDisposedError(m_name + " was disposed");
  if (m_building) throw ProviderCycleError(container().describeCycle(this));
  // With A read by B and B read by C, a dirty A leaves C only possibly stale. Reading C refreshes
  // B, which refreshes A; if B then compares and finds an equal value, C is never marked dirty and
  // keeps its own.
  if (m_maybeStale && !m_dirty && m_built) {
    // Something upstream was invalidated: bring the dependencies up to date;
    // the ones whose value changes mark this element dirty.
    const auto dependencies = m_dependencies;
    // Walks a copy, since a rebuild in here can run listeners that alter m_dependencies.
    for (ElementBase* dependency : dependencies) dependency->ensureFresh();
    m_maybeStale = false;
  }
  // The returned error is dropped here; ValueElement keeps it and rethrows it from value().
  if (!m_built || m_dirty) rebuild();
}

void ElementBase::markDirty() {
  if (!m_mounted || m_dirty || m_container == nullptr) return;
  m_dirty = true;
  for (ElementBase* dependent : m_dependents) dependent->markMaybeStale();
  m_container->enqueueDirty(this);
}

void ElementBase::markMaybeStale() {
  if (m_maybeStale || m_dirty) return;
  m_maybeStale = true;
  for (ElementBase* dependent : m_dependents) dependent->markMaybeStale();
}

void ElementBase::addDependency(ElementBase& dependency) {
  if (!m_mounted) return;
  // One edge per pair: eraseOne removes a single match, so a duplicate would leave a stale pointer
  // behind.
  if (std::find(m_dependencies.begin(), m_dependencies.end(), &dependency) !=
      m_dependencies.end()) {
    return;
  }
  m_dependencies.push_back(&dependency);
  dependency.m_dependents.push_back(this);
}

void ElementBase::addDisposeHook(std::function<void()> hook) {
  m_disposeHooks.push_back(std::move(hook));
}

void ElementBase::addOwnedSubscription(ProviderSubscription subscription) {
  m_ownedSubscriptions.push_back(std::move(subscription));
}

KeepAliveLink ElementBase::keepAlive() {
  auto state = std::make_shared<KeepAliveState>();
  state->element = this;
  m_keepAlive.push_back(state);
  return KeepAliveLink(std::move(state));
}

void ElementBase::releaseKeepAlive(KeepAliveState* state) {
  state->element = nullptr;
  std::erase_if(m_keepAlive, [state](const auto& s) { return s.get() == state; });
  maybeScheduleDispose();
}

std::exception_ptr ElementBase::rebuild() {
  const auto keep = shared_from_this();
  ProviderContainer& owner = container();
  // Cleared before the build, so an invalidation arriving during it sets the flag again and queues
  // another rebuild.
  m_dirty = false;
  m_maybeStale = false;
  owner.pushBuild(this);
  m_building = true;
  if (m_built) {
    // The old value's hooks run before the new value exists.
    runDisposeHooks();
    releaseBuild();
  }
  clearDependencies();
  if (m_scope) m_scope->lifetime.end();
  m_scope = std::make_shared<BuildScope>();
  std::exception_ptr error;
  try {
    error = performBuild();
  } catch (...) {
    error = std::current_exception();
  }
  m_building = false;
  owner.popBuild(this);
  afterBusy();
  // Set only after performBuild: during a first build setBuilt still sees built() as false, so
  // afterBuild announces no change.
  if (!m_built) {
    m_built = true;
    m_mountOrder = owner.nextMountOrder();
  }
  afterBuild();
  // Values published during the build go out after the build's own. If a rebuild changes the value
  // to 1 and publishes 2 meanwhile, listeners hear 1, then 2. m_building must be false by now, or
  // publish would defer them again.
  auto deferred = std::move(m_deferred);
  m_deferred.clear();
  for (auto& publication : deferred) publication();
  // An error that a dependency also stores is not returned, so the caller receives it only from
  // the element where it arose.
  if (error && propagated(error)) return nullptr;
  return error;
}

bool ElementBase::propagated(const std::exception_ptr& error) const {
  return std::any_of(m_dependencies.begin(), m_dependencies.end(),
                     [&](const ElementBase* d) { return d->storedError() == error; });
}

void ElementBase::runDisposeHooks() {
  m_ownedSubscriptions.clear();
  // Moved out first: a hook registered by a running hook lands in the fresh list and waits for the
  // next round.
  auto hooks = std::move(m_disposeHooks);
  m_disposeHooks.clear();
  for (auto& hook : hooks) runGuarded(hook);
}

void ElementBase::clearDependencies() {
  auto dependencies = std::move(m_dependencies);
  m_dependencies.clear();
  for (ElementBase* dependency : dependencies) {
    eraseOne(dependency->m_dependents, this);
    dependency->maybeScheduleDispose();
  }
}

void ElementBase::dispose() {
  if (!m_mounted) return;
  const auto keep = shared_from_this();
  // Turned off before any callback runs, so a nested dispose returns at once and publish or
  // addDependency has no effect.
  m_mounted = false;
  m_dirty = false;
  if (m_scope) m_scope->lifetime.end();
  if (m_built) {
    runDisposeHooks();
    releaseBuild();
  }
  clearDependencies();
  for (ElementBase* dependent : m_dependents) eraseOne(dependent->m_dependencies, this);
  m_dependents.clear();
  for (auto& state : m_keepAlive) state->element = nullptr;
  m_keepAlive.clear();
  // Indexed rather than iterated, because onDetach may run code that adds to the list. The handle
  // is detached before that callback, which therefore sees an inactive subscription.
  for (std::size_t i = 0; i < m_listeners.size(); ++i) {
    ListenerBase* listener = m_listeners[i].get();
    if (listener->closed) continue;
    listener->closed = true;
    if (listener->handle != nullptr) listener->handle->detached();
    listener->handle = nullptr;
    if (listener->onDetach) runGuarded(listener->onDetach);
  }
  m_activeListeners = 0;
  // While a notification is running, deliver still indexes this vector, so the closed entries have
  // to stay.
  if (m_notifying == 0) m_listeners.clear();
  releaseValue();
}

void ElementBase::runDetach() {
  // Emptied before the call, so the callback runs at most once even if it leads back here.
  if (auto detach = std::move(m_detach)) {
    m_detach = nullptr;
    detach();
  }
}

bool ElementBase::hasListeners() const {
  return m_activeListeners > 0 || !m_dependents.empty() || !m_keepAlive.empty();
}

bool ElementBase::canAutoDispose() const {
  return m_autoDispose && m_mounted && !m_building && !hasListeners();
}

void ElementBase::maybeScheduleDispose() {
  if (m_container == nullptr || disposeCheckQueued || !canAutoDispose()) return;
  m_container->enqueueDisposeCheck(this);
}

void ElementBase::markDependentsDirty() {
  // Marking only queues; no dependent is rebuilt from inside this loop.
  for (ElementBase* dependent : m_dependents) dependent->markDirty();
}

ProviderSubscription ElementBase::addListenerObject(std::unique_ptr<ListenerBase> listener) {
  listener->element = this;
  // The raw pointer stays valid when the vector grows, as only the unique_ptrs move.
  ListenerBase* raw = listener.get();
  m_listeners.push_back(std::move(listener));
  ++m_activeListeners;
  return ProviderSubscription(raw);
}

void ElementBase::removeListener(ListenerBase* listener) {
  if (listener->closed) return;
  listener->closed = true;
  listener->handle = nullptr;
  --m_activeListeners;
  // Erasing during delivery would shift the entries. With three listeners and the first closing
  // itself, the second would be skipped and index 2 would lie past the end. The entry is only
  // marked, and compactListeners removes it when the outermost notification ends.
  if (m_notifying > 0) {
    m_needsCompaction = true;
  } else {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    if (it != m_listeners.end()) m_listeners.erase(it);
  }
  maybeScheduleDispose();
}

void ElementBase::compactListeners() {
  if (!m_needsCompaction || m_notifying > 0) return;
  m_needsCompaction = false;
  std::erase_if(m_listeners, [](const auto& l) { return l->closed; });
}

void ElementBase::beginNotify() {
  ++m_notifying;
  if (m_container != nullptr) m_container->enterNotify();
}

void ElementBase::endNotify() {
  --m_notifying;
  if (m_container != nullptr) m_container->leaveNotify();
  compactListeners();
  if (m_notifying == 0) afterBusy();
}

void ElementBase::afterBusy() {
  if (!m_retryWhenIdle || m_container == nullptr) return;
  m_retryWhenIdle = false;
  // Queued directly because markDirty returns early for an element that is already dirty.
  if (m_dirty) m_container->enqueueDirty(this);
  maybeScheduleDispose();
}

void ElementBase::requireOwnThread() const {
  if (m_container != nullptr) m_container->requireOwnThread();
}

}  // namespace cashier::detail
