#pragma once

// Reading helpers for the hand-written records whose readers keep their own
// rules (returns, cash movements, debts). Include in .cpp files only.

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
inline const nlohmann::json* present(const nlohmann::json& obj, std::string_view key) {
  const auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] inline void fail(std::string_view key, const char* expected,
                              const nlohmann::json& value) {
  RecordReadError e(std::string("expected ") + expected + ", got " + value.type_name());
  e.prependPath(key);
  throw e;
}

inline void expectObject(const nlohmann::json& j, std::string_view typeName) {
  if (!j.is_object()) {
    throw RecordReadError("expected a JSON object for " + std::string(typeName) + ", got " +
                          j.type_name());
  }
}

inline std::string requiredText(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = present(obj, key);
  if (v == nullptr) {
    RecordReadError e("a value is required but none was given");
    e.prependPath(key);
    throw e;
  }
  if (!v->is_string()) fail(key, "a text", *v);
  return v->get<std::string>();
}

inline std::optional<std::string> optionalText(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_string()) fail(key, "a text", *v);
  return v->get<std::string>();
}

inline std::optional<double> optionalNumber(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_number()) fail(key, "a number", *v);
  return v->get<double>();
}

inline std::optional<int64_t> optionalWholeNumber(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_number()) fail(key, "a number", *v);
  try {
    return record::readWholeNumber(*v);
  } catch (RecordReadError& e) {
    e.prependPath(key);
    throw;
  }
}

inline std::optional<bool> optionalFlag(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_boolean()) fail(key, "true or false", *v);
  return v->get<bool>();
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
