#pragma once

#include <stdexcept>

namespace cashier {

/// A provider that, through the providers it reads, reads itself. The message
/// names the chain: "dependency cycle: aProvider -> bProvider -> aProvider".
class ProviderCycleError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Thrown into a wait for a provider's value (readFuture) when the container
/// goes away first, and by a Ref used after its provider was rebuilt or
/// disposed.
class ProviderDisposedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A container used from another thread than the one that made it.
class ProviderThreadError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace cashier
