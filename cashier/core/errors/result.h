#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "cashier/core/errors/failure.h"

namespace cashier {

/// The value of a call that gives nothing but success.
using Unit = std::monostate;

/// What a repository returns: the value, or the Failure that took its place.
/// Nothing is thrown to the screens.
///
///     Result<core::Order> r = co_await orders.fetch(id);
///     if (const auto* stale = r.failureAs<VersionConflictFailure>()) ...
///     if (r) show(r.value());
template <typename T>
class Result {
 public:
  // Implicit both ways: a value and a failure are each a result.
  Result(T value) : m_state(std::move(value)) {}
  template <std::derived_from<Failure> F>
  Result(F failure)
      : m_state(std::shared_ptr<const Failure>(std::make_shared<F>(std::move(failure)))) {}
  explicit Result(std::shared_ptr<const Failure> failure) : m_state(std::move(failure)) {
    if (!std::get<1>(m_state)) throw std::invalid_argument("a failed result needs its failure");
  }

  [[nodiscard]] bool isSuccess() const { return m_state.index() == 0; }
  [[nodiscard]] bool isFailure() const { return m_state.index() == 1; }
  explicit operator bool() const { return isSuccess(); }

  /// The value; std::logic_error on a failure.
  [[nodiscard]] const T& value() const& {
    if (isFailure()) throw std::logic_error("value() of a failed result: " + failure().toString());
    return std::get<0>(m_state);
  }
  [[nodiscard]] T value() && {
    if (isFailure()) throw std::logic_error("value() of a failed result: " + failure().toString());
    return std::get<0>(std::move(m_state));
  }

  /// The failure; std::logic_error on a success.
  [[nodiscard]] const Failure& failure() const { return *sharedFailure(); }
  [[nodiscard]] const std::shared_ptr<const Failure>& sharedFailure() const {
    if (isSuccess()) throw std::logic_error("failure() of a successful result");
    return std::get<1>(m_state);
  }
  /// The failure when it is an `F`, else null.
  template <std::derived_from<Failure> F>
  [[nodiscard]] const F* failureAs() const {
    return isFailure() ? dynamic_cast<const F*>(std::get<1>(m_state).get()) : nullptr;
  }

 private:
  std::variant<T, std::shared_ptr<const Failure>> m_state;
};

}  // namespace cashier
