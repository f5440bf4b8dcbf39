#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/utils/date_time.h"

namespace local_db {

/// Bytes of a BLOB value. No column kind of the schema stores one, but a file
/// written by other software may hold them.
struct SqlBlob {
  std::string bytes;
  friend bool operator==(const SqlBlob&, const SqlBlob&) = default;
};

/// One value as SQLite stores it: NULL, a 64-bit integer, a real, a text or a
/// blob. Program values convert the way the column kinds store them: a bool as
/// 1 or 0, a date-time as whole seconds since the epoch (the fraction dropped
/// toward the past), an empty optional as NULL.
class SqlValue {
 public:
  using Storage = std::variant<std::monostate, int64_t, double, std::string, SqlBlob>;

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  SqlValue(std::nullopt_t) {}
  SqlValue(int v) : m_value(int64_t{v}) {}
  SqlValue(long v) : m_value(int64_t{v}) {}
  SqlValue(long long v) : m_value(int64_t{v}) {}
  SqlValue(double v) : m_value(v) {}
  SqlValue(bool v) : m_value(int64_t{v ? 1 : 0}) {}
  SqlValue(std::string v) : m_value(std::move(v)) {}
  SqlValue(std::string_view v) : m_value(std::string(v)) {}
  SqlValue(const char* v) : m_value(std::string(v)) {}
  SqlValue(SqlBlob v) : m_value(std::move(v)) {}
  SqlValue(const core::DateTime& v) : m_value(int64_t{v.secondsSinceEpoch()}) {}
  template <class T>
  SqlValue(const std::optional<T>& v) {
    if (v) *this = SqlValue(*v);
  }
  template <class T>
  SqlValue(std::optional<T>&& v) {
    if (v) *this = SqlValue(std::move(*v));
  }

  [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
  [[nodiscard]] bool isInteger() const { return std::holds_alternative<int64_t>(m_value); }
  [[nodiscard]] bool isReal() const { return std::holds_alternative<double>(m_value); }
  [[nodiscard]] bool isText() const { return std::holds_alternative<std::string>(m_value); }
  [[nodiscard]] bool isBlob() const { return std::holds_alternative<SqlBlob>(m_value); }

  /// The stored alternative; call only after the matching `is...` test.
  [[nodiscard]] int64_t integer() const { return std::get<int64_t>(m_value); }
  [[nodiscard]] double real() const { return std::get<double>(m_value); }
  [[nodiscard]] const std::string& text() const { return std::get<std::string>(m_value); }
  [[nodiscard]] const SqlBlob& blob() const { return std::get<SqlBlob>(m_value); }
  [[nodiscard]] const Storage& storage() const { return m_value; }

  /// "NULL", "12", "1.5", "'it''s'", "x'0a1f'": the value as an SQL literal,
  /// for diagnostics only; statements always bind values.
  [[nodiscard]] std::string toDebugText() const;

  friend bool operator==(const SqlValue&, const SqlValue&) = default;

 private:
  Storage m_value;
};

using SqlArgs = std::vector<SqlValue>;

}  // namespace local_db
