#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/utils/date_time.h"
#include "local_db/database/column_def.h"
#include "local_db/database/sql_value.h"

namespace local_db {

// Reading a stored value by a column kind. NULL gives no value; a value that the
// kind cannot take throws RowReadException:
// - text: the value's text form (an integer as its digits, a real as its real text);
// - integer: an integer as is, a real truncated toward zero, a text as a decimal integer;
// - real: any number as a double;
// - boolean: false for the integer 0, true for any other value;
// - time: whole seconds (read as an integer) times 1000, as a local date-time.
// `column` names the value in the error.
std::optional<std::string> readTextValue(const SqlValue& value, std::string_view column);
std::optional<int64_t> readIntegerValue(const SqlValue& value, std::string_view column);
std::optional<double> readRealValue(const SqlValue& value, std::string_view column);
std::optional<bool> readBooleanValue(const SqlValue& value, std::string_view column);
std::optional<core::DateTime> readTimeValue(const SqlValue& value, std::string_view column);

/// The program type of each column kind, and back.
template <class T>
struct KindOfType;
template <>
struct KindOfType<std::string> : std::integral_constant<ColumnKind, ColumnKind::text> {};
template <>
struct KindOfType<int64_t> : std::integral_constant<ColumnKind, ColumnKind::integer> {};
template <>
struct KindOfType<double> : std::integral_constant<ColumnKind, ColumnKind::real> {};
template <>
struct KindOfType<bool> : std::integral_constant<ColumnKind, ColumnKind::boolean> {};
template <>
struct KindOfType<core::DateTime> : std::integral_constant<ColumnKind, ColumnKind::time> {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Inner = T;
};

/// Reads by the kind of T; a failure names `column`.
template <class T>
std::optional<T> readKindValue(const SqlValue& value, std::string_view column) {
  if constexpr (std::is_same_v<T, std::string>) {
    return readTextValue(value, column);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return readIntegerValue(value, column);
  } else if constexpr (std::is_same_v<T, double>) {
    return readRealValue(value, column);
  } else if constexpr (std::is_same_v<T, bool>) {
    return readBooleanValue(value, column);
  } else {
    static_assert(std::is_same_v<T, core::DateTime>, "no column kind holds this type");
    return readTimeValue(value, column);
  }
}

/// Throws RowReadException naming the column, adding `reason`.
[[noreturn]] void throwColumnReadError(std::string_view column, std::string_view reason);

/// Reads `value` as a program value of type T (one of the kind types, or an
/// optional of one). A NULL for a plain T fails: the column must hold a value.
template <class T>
T readColumnValue(const SqlValue& value, std::string_view column) {
  if constexpr (IsOptional<T>::value) {
    return readKindValue<typename IsOptional<T>::Inner>(value, column);
  } else {
    auto v = readKindValue<T>(value, column);
    if (!v) throwColumnReadError(column, "it holds NULL but must hold a value");
    return std::move(*v);
  }
}

/// One row of a query result; values are found by column name.
class ResultRow {
 public:
  using Names = std::shared_ptr<const std::vector<std::string>>;

  ResultRow(Names names, std::vector<SqlValue> values)
      : m_names(std::move(names)), m_values(std::move(values)) {}

  [[nodiscard]] size_t size() const { return m_values.size(); }
  [[nodiscard]] const std::string& columnName(size_t index) const { return m_names->at(index); }
  [[nodiscard]] const SqlValue& value(size_t index) const { return m_values.at(index); }
  [[nodiscard]] const std::vector<SqlValue>& values() const { return m_values; }

  /// The value of the column of that name; `hint` is where it is expected,
  /// which saves the search when the select lists columns in declared order.
  [[nodiscard]] const SqlValue* find(std::string_view name, size_t hint = 0) const;
  /// As `find`, but a missing column throws RowReadException.
  [[nodiscard]] const SqlValue& at(std::string_view name, size_t hint = 0) const;

  /// The column's value read as T (std::string, int64_t, double, bool,
  /// core::DateTime, or an optional of one of them).
  template <class T>
  [[nodiscard]] T read(std::string_view name) const {
    return readColumnValue<T>(at(name), name);
  }

 private:
  Names m_names;
  std::vector<SqlValue> m_values;
};

}  // namespace local_db
