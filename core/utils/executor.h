#pragma once

#include <functional>

namespace core {

/// Runs posted tasks on a thread of its own choosing, in the order posted.
/// The database worker posts its results through one; the till gives it one
/// that runs them on the UI loop, tests one that they pump by hand.
class Executor {
 public:
  virtual ~Executor() = default;
  /// May be called from any thread.
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace core
