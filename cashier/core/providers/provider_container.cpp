/*
 * Creates provider elements on first use and brings changed or unused ones up to date in batches
 * on a later turn of the Qt event loop. Plain elements sit in a map keyed by the address of their
 * core. Changed elements and candidates for disposal wait in two queues, and queueing either kind
 * posts a flush unless one is already pending. The flush drains both queues, rebuilding before it
 * disposes.
 */
#include "cashier/core/providers/provider_container.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

namespace cashier {

ProviderContainer::ProviderContainer(std::vector<Override> overrides)
    : m_flushContext(std::make_unique<QObject>()), m_thread(std::this_thread::get_id()) {
  for (auto& o : overrides) {
    // With two overrides of the same key, the later one wins.
    m_overrides[o.key()] = o.builder();
    m_overrideTargets.push_back(o.target());
  }
}

ProviderContainer::~ProviderContainer() {
  // Set first, so that hooks run below can neither queue work nor post a flush, and obtaining an
  // element throws.
  m_disposing = true;
  for (auto& weak : m_consumers) {
    if (auto consumer = weak.lock()) {
      consumer->dispose();
      consumer->detachFromContainer();
    }
  }
  // Copies of the pointers, because a detach hook erases from the very maps walked here; they also
  // keep each element alive through both passes.
  std::vector<std::shared_ptr<detail::ElementBase>> all;
  all.reserve(m_elements.size());
  for (const auto& [key, element] : m_elements) all.push_back(element);
  for (const auto& [key, store] : m_families) store->collect(all);
  // Later-built elements depend on earlier ones, never the other way round.
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a->mountOrder() > b->mountOrder(); });
  for (auto& element : all) element->dispose();
  for (auto& element : all) element->detachFromContainer();
  m_dirty.clear();
  m_nextTurn.clear();
  m_disposeChecks.clear();
  m_elements.clear();
  m_families.clear();
}

void ProviderContainer::failOffThread() {
  throw ProviderThreadError("the provider container was used off the thread that made it");
}

void ProviderContainer::requireUsable() const {
  requireOwnThread();
  if (m_disposing) throw ProviderDisposedError("the provider container is being destroyed");
}

detail::ElementBase& ProviderContainer::obtainPlain(
    const std::shared_ptr<const detail::PlainCoreBase>& core) {
  requireUsable();
  if (auto it = m_elements.find(core.get()); it != m_elements.end()) return *it->second;
  auto element = core->createElement(*this, core, overrideFor(core.get()));
  detail::ElementBase& result = *element;
  m_elements.emplace(core.get(), element);
  // The hook drops the map's reference, so whoever runs it must hold one of its own.
  result.setDetach([this, key = core.get()] { m_elements.erase(key); });
  registerElement(result, core->autoDispose());
  return result;
}

detail::ElementBase* ProviderContainer::findPlain(const void* core) const {
  auto it = m_elements.find(core);
  return it == m_elements.end() ? nullptr : it->second.get();
}

std::shared_ptr<const void> ProviderContainer::overrideFor(const void* core) const {
  auto it = m_overrides.find(core);
  return it == m_overrides.end() ? nullptr : it->second;
}

void ProviderContainer::registerElement(detail::ElementBase& element, bool autoDispose) {
  // Read once and never listened to: gone at the end of the turn.
  if (autoDispose) element.maybeScheduleDispose();
}

void ProviderContainer::registerConsumer(const std::shared_ptr<detail::ElementBase>& element) {
  requireUsable();
  std::erase_if(m_consumers, [](const auto& w) { return w.expired(); });
  m_consumers.push_back(element);
}

void ProviderContainer::enqueueDirty(detail::ElementBase* element) {
  if (m_disposing) return;
  // The queue shares ownership: an element disposed before its turn is still valid to look at, and
  // the flush skips it as unmounted.
  m_dirty.push_back(element->shared_from_this());
  scheduleFlush();
}

void ProviderContainer::enqueueDisposeCheck(detail::ElementBase* element) {
  if (m_disposing) return;
  element->disposeCheckQueued = true;
  m_disposeChecks.push_back(element->shared_from_this());
  scheduleFlush();
}

void ProviderContainer::pushBuild(detail::ElementBase* element) {
  m_buildStack.push_back(element);
  // Lets runFlush see that the element was already built in this flush, also when a read caused
  // the build.
  if (m_flushing) element->rebuiltInFlush = m_turn;
}

void ProviderContainer::popBuild(detail::ElementBase* element) {
  if (!m_buildStack.empty() && m_buildStack.back() == element) m_buildStack.pop_back();
}

std::string ProviderContainer::describeCycle(const detail::ElementBase* element) const {
  std::string chain;
  // With A, B, C on the stack and B requested again, the text is "B -> C -> B"; A is left out.
  auto start = std::find(m_buildStack.begin(), m_buildStack.end(), element);
  for (auto it = start; it != m_buildStack.end(); ++it) {
    chain += (*it)->name();
    chain += " -> ";
  }
  chain += element->name();
  return "dependency cycle: " + chain;
}

void ProviderContainer::scheduleFlush() {
  if (m_flushPosted || m_disposing) return;
  m_flushPosted = true;
  // The context object belongs to the container, so Qt drops a pending call when the container
  // goes and `this` cannot dangle.
  QMetaObject::invokeMethod(
      m_flushContext.get(),
      [this] {
        m_flushPosted = false;
        runFlush();
      },
      Qt::QueuedConnection);
}

void ProviderContainer::disposeElement(detail::ElementBase& element) {
  // runDetach erases the map entry, which may hold the last other reference.
  const auto keep = element.shared_from_this();
  element.dispose();
  element.runDetach();
}

void ProviderContainer::flush() {
  requireOwnThread();
  if (m_disposing) return;
  if (!m_buildStack.empty() || m_notifyDepth > 0 || m_flushing) {
    // Called from inside a build, a listener or a flush: finish that first.
    scheduleFlush();
    return;
  }
  runFlush();
}

// Runs at a turn of the event loop, which may be a nested loop inside a
// listener, a render or another flush: whatever has a frame on the stack waits
// until that frame returned, and the rest is brought up to date now.
void ProviderContainer::runFlush() {
  if (m_disposing) return;
  const bool outerFlushing = std::exchange(m_flushing, true);
  // Each flush gets its own number. If flush 6 runs nested inside flush 5, m_turn returns to 5
  // afterwards, and elements stamped 5 are still held back.
  const uint64_t outerTurn = std::exchange(m_turn, ++m_flushCount);
  while (true) {
    if (!m_dirty.empty()) {
      // Rebuilds may queue more elements, so the loop walks a detached batch.
      auto batch = std::move(m_dirty);
      m_dirty.clear();
      for (auto& element : batch) {
        // A read may have rebuilt it since it was queued.
        if (!element->mounted() || !element->dirty()) continue;
        if (element->busy()) {
          element->retryWhenIdle();
        } else if (element->canAutoDispose()) {
          disposeElement(*element);
        } else if (element->rebuiltInFlush == m_turn) {
          // Changed again after its rebuild in this turn: the next turn's.
          m_nextTurn.push_back(element);
        } else if (auto error = element->rebuild()) {
          reportUncaughtError(error);
        }
      }
      // Dirty elements go first: a rebuild may start watching an element that is waiting for its
      // dispose check.
      continue;
    }
    if (!m_disposeChecks.empty()) {
      auto batch = std::move(m_disposeChecks);
      m_disposeChecks.clear();
      for (auto& element : batch) {
        element->disposeCheckQueued = false;
        if (element->busy()) {
          element->retryWhenIdle();
        } else if (element->canAutoDispose()) {
          disposeElement(*element);
        }
      }
      continue;
    }
    break;
  }
  m_flushing = outerFlushing;
  m_turn = outerTurn;
  if (!m_nextTurn.empty()) {
    // Requeued only after the loop, which would otherwise never end for an element that keeps
    // getting dirty.
    for (auto& element : m_nextTurn) m_dirty.push_back(std::move(element));
    m_nextTurn.clear();
    scheduleFlush();
  }
}

}  // namespace cashier
