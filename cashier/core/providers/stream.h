#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace cashier {

/// What a stream calls on its listener. Any of them may be empty.
template <typename T>
struct StreamHandlers {
  std::function<void(const T&)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
};

/// A listener's hold on a stream; cancelling or destroying it stops the calls.
class StreamSubscription {
 public:
  StreamSubscription() = default;
  explicit StreamSubscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
  ~StreamSubscription() { cancel(); }
  StreamSubscription(StreamSubscription&& other) noexcept
      : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
  StreamSubscription& operator=(StreamSubscription&& other) noexcept {
    if (this != &other) {
      cancel();
      m_cancel = std::exchange(other.m_cancel, nullptr);
    }
    return *this;
  }
  StreamSubscription(const StreamSubscription&) = delete;
  StreamSubscription& operator=(const StreamSubscription&) = delete;

  void cancel() {
    if (auto c = std::exchange(m_cancel, nullptr)) c();
  }
  [[nodiscard]] bool active() const { return m_cancel != nullptr; }

 private:
  std::function<void()> m_cancel;
};

namespace detail {

// The shared heart of a StreamController: its listeners and the dispatch.
template <typename T>
class StreamCore : public std::enable_shared_from_this<StreamCore<T>> {
 public:
  struct Entry {
    StreamHandlers<T> handlers;
    bool cancelled = false;
  };
  struct Done {};
  using Event = std::variant<T, std::exception_ptr, Done>;

  StreamSubscription listen(StreamHandlers<T> handlers) {
    if (m_closed) {
      if (handlers.onDone) handlers.onDone();
      return {};
    }
    auto entry = std::make_shared<Entry>(Entry{std::move(handlers)});
    m_entries.push_back(entry);
    std::weak_ptr<StreamCore> weak = this->shared_from_this();
    return StreamSubscription([weak, raw = entry.get()] {
      if (auto core = weak.lock()) core->remove(raw);
    });
  }

  void dispatch(Event event) {
    if (m_closed) return;
    if (std::holds_alternative<Done>(event)) m_closed = true;
    // Events raised by a listener wait until the current one reached everybody,
    // so every listener sees the events in the order they were raised.
    m_pending.push_back(std::move(event));
    if (m_dispatching) return;
    const auto keep = this->shared_from_this();
    m_dispatching = true;
    while (!m_pending.empty()) {
      Event next = std::move(m_pending.front());
      m_pending.pop_front();
      deliver(next);
    }
    m_dispatching = false;
    std::erase_if(m_entries, [](const auto& e) { return e->cancelled; });
    if (m_closed) m_entries.clear();
  }

  [[nodiscard]] bool closed() const { return m_closed; }
  [[nodiscard]] bool hasListeners() const {
    for (const auto& e : m_entries) {
      if (!e->cancelled) return true;
    }
    return false;
  }

 private:
  void deliver(const Event& event) {
    for (std::size_t i = 0, n = m_entries.size(); i < n; ++i) {
      const auto entry = m_entries[i];
      if (entry->cancelled) continue;
      const auto& h = entry->handlers;
      if (const T* value = std::get_if<T>(&event)) {
        if (h.onData) h.onData(*value);
      } else if (const auto* error = std::get_if<std::exception_ptr>(&event)) {
        if (h.onError) h.onError(*error);
      } else if (h.onDone) {
        h.onDone();
      }
    }
  }

  void remove(Entry* raw) {
    for (auto& e : m_entries) {
      if (e.get() == raw) e->cancelled = true;
    }
    if (!m_dispatching) std::erase_if(m_entries, [](const auto& e) { return e->cancelled; });
  }

  std::vector<std::shared_ptr<Entry>> m_entries;
  std::deque<Event> m_pending;
  bool m_dispatching = false;
  bool m_closed = false;
};

}  // namespace detail

/// A source of events (values, errors, an end) that any number of listeners
/// follow from the moment they start listening: nothing is replayed. Streams
/// are cheap handles; copies are the same stream. Everything runs on the UI
/// thread.
///
/// Listeners are called synchronously, in the order they started listening,
/// for every event. Events raised while a dispatch runs are queued behind it.
template <typename T>
class Stream {
 public:
  using Subscribe = std::function<StreamSubscription(StreamHandlers<T>)>;

  /// A stream that never produces anything (a topic without a connection).
  Stream() = default;
  explicit Stream(Subscribe subscribe) : m_subscribe(std::move(subscribe)) {}

  /// One value on listening, then the end.
  static Stream value(T v) {
    return Stream([v = std::move(v)](StreamHandlers<T> h) {
      if (h.onData) h.onData(v);
      if (h.onDone) h.onDone();
      return StreamSubscription();
    });
  }

  StreamSubscription listen(StreamHandlers<T> handlers) const {
    if (!m_subscribe) return {};
    return m_subscribe(std::move(handlers));
  }
  StreamSubscription listen(std::function<void(const T&)> onData) const {
    return listen(StreamHandlers<T>{std::move(onData), {}, {}});
  }

  /// The events whose value passes `keep`; errors and the end pass unchanged.
  [[nodiscard]] Stream where(std::function<bool(const T&)> keep) const {
    return Stream([up = *this, keep = std::move(keep)](StreamHandlers<T> h) {
      auto onData = std::move(h.onData);
      h.onData = [keep, onData](const T& v) {
        if (onData && keep(v)) onData(v);
      };
      return up.listen(std::move(h));
    });
  }

  /// Each value passed through `convert`.
  template <typename F, typename U = std::invoke_result_t<F, const T&>>
  [[nodiscard]] Stream<U> map(F convert) const {
    return Stream<U>([up = *this, convert = std::move(convert)](StreamHandlers<U> h) {
      StreamHandlers<T> mapped{{}, std::move(h.onError), std::move(h.onDone)};
      mapped.onData = [convert, onData = std::move(h.onData)](const T& v) {
        if (onData) onData(convert(v));
      };
      return up.listen(std::move(mapped));
    });
  }

 private:
  Subscribe m_subscribe;
};

}  // namespace cashier
