#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/utils/date_time.h"

namespace local_db {

template <class T, class U>
concept ColumnValueSource =
    (std::same_as<T, std::string> && std::is_convertible_v<U, std::string_view>) ||
    (std::same_as<T, bool> && std::same_as<std::remove_cvref_t<U>, bool>) ||
    (std::same_as<T, int64_t> && std::is_integral_v<std::remove_cvref_t<U>> &&
     !std::same_as<std::remove_cvref_t<U>, bool>) ||
    (std::same_as<T, double> && std::is_arithmetic_v<std::remove_cvref_t<U>> &&
     !std::same_as<std::remove_cvref_t<U>, bool>) ||
    (std::same_as<T, core::DateTime> && std::same_as<std::remove_cvref_t<U>, core::DateTime>);

/// One member of a companion: absent (the statement leaves the column out), or
/// present with a value, or present with NULL. Given as a plain value it is
/// present; `std::nullopt`, or an empty optional, makes it present with NULL.
///
///     OrdersCompanion changes{.tableId = std::nullopt, .total = 12.5};
template <class T>
class Value {
 public:
  using Type = T;

  /// Absent.
  Value() = default;
  Value(std::nullopt_t) : m_present(true) {}
  template <class U>
  requires ColumnValueSource<T, U> Value(U&& v) : m_value(T(std::forward<U>(v))), m_present(true) {}
  template <class U>
  requires ColumnValueSource<T, const U&> Value(const std::optional<U>& v) : m_present(true) {
    if (v) m_value = T(*v);
  }

  static Value absent() { return {}; }

  [[nodiscard]] bool isPresent() const { return m_present; }
  [[nodiscard]] bool isAbsent() const { return !m_present; }
  /// Present with NULL.
  [[nodiscard]] bool isNull() const { return m_present && !m_value; }
  /// The value of a member that is present and not NULL.
  [[nodiscard]] const T& value() const {
    if (!m_value) throw std::logic_error("the member holds no value");
    return *m_value;
  }
  /// The value, or none when absent or NULL.
  [[nodiscard]] const std::optional<T>& valueOrNull() const& { return m_value; }
  [[nodiscard]] std::optional<T> valueOrNull() && { return std::move(m_value); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::optional<T> m_value;
  bool m_present = false;
};

}  // namespace local_db
