#pragma once

#include <cstddef>

namespace cashier {

/// Closes the on-screen keyboard when the screen under it changes.
// Stands in until the on-screen keyboard arrives: it only counts the requests.
class KeyboardRouteObserver {
 public:
  void dismiss() { ++m_dismissals; }
  [[nodiscard]] std::size_t dismissals() const { return m_dismissals; }

 private:
  std::size_t m_dismissals = 0;
};

/// The one observer of the root navigator.
inline KeyboardRouteObserver& keyboardRouteObserver() {
  static KeyboardRouteObserver observer;
  return observer;
}

}  // namespace cashier
