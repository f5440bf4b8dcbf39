#pragma once

#include <memory>

#include "cashier/core/providers/stream.h"

namespace cashier {

/// The producing side of a broadcast Stream: a WebSocket client adds each
/// decoded message, every listener of `stream()` receives it. Destroying the
/// controller ends the stream (listeners get onDone).
template <typename T>
class StreamController {
 public:
  StreamController() : m_core(std::make_shared<detail::StreamCore<T>>()) {}
  ~StreamController() { close(); }
  StreamController(const StreamController&) = delete;
  StreamController& operator=(const StreamController&) = delete;

  [[nodiscard]] Stream<T> stream() const {
    return Stream<T>([core = m_core](StreamHandlers<T> h) { return core->listen(std::move(h)); });
  }

  void add(T value) { m_core->dispatch(std::move(value)); }
  void addError(std::exception_ptr error) { m_core->dispatch(std::move(error)); }
  /// Ends the stream; later adds are ignored and late listeners get onDone.
  void close() { m_core->dispatch(typename detail::StreamCore<T>::Done{}); }

  [[nodiscard]] bool isClosed() const { return m_core->closed(); }
  [[nodiscard]] bool hasListeners() const { return m_core->hasListeners(); }

 private:
  std::shared_ptr<detail::StreamCore<T>> m_core;
};

}  // namespace cashier
