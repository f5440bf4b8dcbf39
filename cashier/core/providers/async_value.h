#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "cashier/core/async/exception_boundary.h"

namespace cashier {

/// The state of a value that arrives asynchronously (a future or stream
/// provider, an asynchronous notifier): loading, a value, or an error.
///
/// A refresh keeps what was there: while it loads, `isLoading()` is true and
/// `value()` still holds the previous value (or `error()` the previous error),
/// so a screen can keep showing the old list under a spinner. An error that
/// follows a value keeps that value too; check `hasError()` first when a
/// failure must win.
template <typename T>
class AsyncValue {
 public:
  using ValueType = T;

  /// Loading, with nothing to show yet.
  static AsyncValue loading() { return AsyncValue(); }
  static AsyncValue data(T value) {
    AsyncValue v;
    v.m_loading = false;
    v.m_value.emplace(std::move(value));
    return v;
  }
  static AsyncValue error(std::exception_ptr error) {
    AsyncValue v;
    v.m_loading = false;
    v.m_error = std::move(error);
    return v;
  }

  /// This state loading again, keeping its value and error (a refresh).
  [[nodiscard]] AsyncValue refreshing() const {
    AsyncValue v = *this;
    v.m_loading = true;
    return v;
  }
  /// A failure that keeps the value this state held.
  [[nodiscard]] AsyncValue failed(std::exception_ptr error) const {
    AsyncValue v;
    v.m_loading = false;
    v.m_value = m_value;
    v.m_error = std::move(error);
    return v;
  }

  /// True while a first load or a refresh runs.
  [[nodiscard]] bool isLoading() const { return m_loading; }
  /// Loading while an earlier value or error is still shown.
  [[nodiscard]] bool isRefreshing() const { return m_loading && (hasValue() || hasError()); }
  [[nodiscard]] bool hasValue() const { return m_value.has_value(); }
  [[nodiscard]] bool hasError() const { return m_error != nullptr; }

  /// The value, or the previous one during a refresh or after a failure.
  [[nodiscard]] const std::optional<T>& value() const { return m_value; }
  [[nodiscard]] T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
  /// The value when there is one; otherwise rethrows the error, or throws
  /// std::logic_error while nothing has loaded yet.
  [[nodiscard]] const T& requireValue() const {
    if (m_value) return *m_value;
    if (m_error) std::rethrow_exception(m_error);
    throw std::logic_error("requireValue() on a value that is still loading");
  }

  /// The one order in which a screen tells the cases apart:
  /// - `loading(const T* previous)` while loading; `previous` is the value a
  ///   refresh still holds, null when there is none;
  /// - `error(const std::exception_ptr&, const T* previous)` once failed, with
  ///   the value held before the failure, if any;
  /// - `value(const T&)` otherwise.
  /// All three return the same type (or nothing).
  template <typename OnLoading, typename OnValue, typename OnError>
  decltype(auto) when(OnLoading&& loading, OnValue&& value, OnError&& error) const {
    const T* held = m_value ? &*m_value : nullptr;
    if (m_loading) return std::forward<OnLoading>(loading)(held);
    if (m_error) return std::forward<OnError>(error)(m_error, held);
    return std::forward<OnValue>(value)(*m_value);
  }

  [[nodiscard]] const std::exception_ptr& error() const { return m_error; }

  /// The same phase, value and error (the same exception object).
  bool operator==(const AsyncValue& other) const requires std::equality_comparable<T> {
    return m_loading == other.m_loading && m_value == other.m_value && m_error == other.m_error;
  }
  /// `what()` of the error; empty without an error.
  [[nodiscard]] std::string errorText() const { return m_error ? describeError(m_error) : ""; }
  /// The error when it is an `E` (or derived from it), else null. The pointer
  /// lives as long as this state (or a copy of it).
  template <typename E>
  [[nodiscard]] const E* errorAs() const {
    if (!m_error) return nullptr;
    try {
      std::rethrow_exception(m_error);
    } catch (const E& e) {
      return &e;
    } catch (...) {
      return nullptr;
    }
  }

 private:
  AsyncValue() = default;

  bool m_loading = true;
  std::optional<T> m_value;
  std::exception_ptr m_error;
};

}  // namespace cashier
