#pragma once

// Reading helpers for the readers written by hand, for records whose rules
// the record engine does not follow. Include in .cpp files only.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json.h"

namespace core::lenient {

/// The value under `key`, or nullptr when it is absent or null.
template <class J>
const J* present(const J& obj, std::string_view key) {
  const auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

template <class J>
[[noreturn]] void fail(std::string_view key, const char* expected, const J& value) {
  RecordReadError e(std::string("expected ") + expected + ", got " + value.type_name());
  e.prependPath(key);
  throw e;
}

template <class J>
void expectObject(const J& j, std::string_view typeName) {
  if (!j.is_object()) {
    throw RecordReadError("expected a JSON object for " + std::string(typeName) + ", got " +
                          j.type_name());
  }
}

template <class J>
std::string requiredText(const J& obj, std::string_view key) {
  const J* v = present(obj, key);
  if (v == nullptr) {
    RecordReadError e("a value is required but none was given");
    e.prependPath(key);
    throw e;
  }
  if (!v->is_string()) fail(key, "a text", *v);
  return v->template get<std::string>();
}

template <class J>
std::optional<std::string> optionalText(const J& obj, std::string_view key) {
  const J* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_string()) fail(key, "a text", *v);
  return v->template get<std::string>();
}

template <class J>
std::optional<double> optionalNumber(const J& obj, std::string_view key) {
  const J* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_number()) fail(key, "a number", *v);
  return v->template get<double>();
}

template <class J>
std::optional<int64_t> optionalWholeNumber(const J& obj, std::string_view key) {
  const J* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_number()) fail(key, "a number", *v);
  try {
    return record::readWholeNumber(*v);
  } catch (RecordReadError& e) {
    e.prependPath(key);
    throw;
  }
}

template <class J>
std::optional<bool> optionalFlag(const J& obj, std::string_view key) {
  const J* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_boolean()) fail(key, "true or false", *v);
  return v->template get<bool>();
}

/// Remembers which record ids have been reported, so that a list fetched over
/// and over warns about each bad record once.
class OncePerId {
 public:
  /// True the first time it is asked about `id`.
  bool first(const std::string& id) {
    std::lock_guard lock(m_mutex);
    return m_seen.insert(id).second;
  }

 private:
  std::mutex m_mutex;
  std::unordered_set<std::string> m_seen;
};

}  // namespace core::lenient
