#include "local_db/database/result_row.h"

#include <charconv>
#include <cmath>

#include "core/utils/real_text.h"
#include "local_db/database/database_errors.h"

namespace local_db {

void throwColumnReadError(std::string_view column, std::string_view reason) {
  throw RowReadException("cannot read column \"" + std::string(column) +
                         "\": " + std::string(reason));
}

namespace {

std::string_view typeName(const SqlValue& v) {
  if (v.isInteger()) return "an integer";
  if (v.isReal()) return "a real";
  if (v.isText()) return "a text";
  if (v.isBlob()) return "a blob";
  return "NULL";
}

[[noreturn]] void throwUnreadable(const SqlValue& v, std::string_view column,
                                  std::string_view kind) {
  throwColumnReadError(column,
                       std::string(typeName(v)) + " cannot be read as " + std::string(kind));
}

std::optional<int64_t> parseDecimal(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  }
  int64_t out = 0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> readTextValue(const SqlValue& v, std::string_view column) {
  (void)column;
  if (v.isNull()) return std::nullopt;
  if (v.isText()) return v.text();
  if (v.isInteger()) return std::to_string(v.integer());
  if (v.isReal()) return core::realText(v.real());
  return v.blob().bytes;
}

std::optional<int64_t> readIntegerValue(const SqlValue& v, std::string_view column) {
  if (v.isNull()) return std::nullopt;
  if (v.isInteger()) return v.integer();
  if (v.isReal()) {
    const double d = std::trunc(v.real());
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
      throwColumnReadError(
          column, "the real " + core::realText(v.real()) + " is outside the integer range");
    }
    return static_cast<int64_t>(d);
  }
  if (v.isText()) {
    if (auto parsed = parseDecimal(v.text())) return parsed;
    throwColumnReadError(column, "the text \"" + v.text() + "\" is not an integer");
  }
  throwUnreadable(v, column, "an integer");
}

std::optional<double> readRealValue(const SqlValue& v, std::string_view column) {
  if (v.isNull()) return std::nullopt;
  if (v.isReal()) return v.real();
  if (v.isInteger()) return static_cast<double>(v.integer());
  throwUnreadable(v, column, "a real");
}

std::optional<bool> readBooleanValue(const SqlValue& v, std::string_view column) {
  (void)column;
  if (v.isNull()) return std::nullopt;
  return !(v.isInteger() && v.integer() == 0);
}

std::optional<core::DateTime> readTimeValue(const SqlValue& v, std::string_view column) {
  const auto seconds = readIntegerValue(v, column);
  if (!seconds) return std::nullopt;
  constexpr int64_t kMaxSeconds = core::DateTime::kMaxMillis / 1000;
  if (*seconds > kMaxSeconds || *seconds < -kMaxSeconds) {
    throwColumnReadError(column, std::to_string(*seconds) + " seconds is outside the time range");
  }
  return core::DateTime::fromMillisecondsSinceEpoch(*seconds * 1000, false);
}

const SqlValue* ResultRow::find(std::string_view name, size_t hint) const {
  const auto& names = *m_names;
  if (hint < names.size() && names[hint] == name) return &m_values[hint];
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &m_values[i];
  }
  return nullptr;
}

const SqlValue& ResultRow::at(std::string_view name, size_t hint) const {
  if (const SqlValue* v = find(name, hint)) return *v;
  throwColumnReadError(name, "the result has no such column");
}

}  // namespace local_db
