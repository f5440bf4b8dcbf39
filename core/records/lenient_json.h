#pragma once

// Reading helpers beside the engine: for the readers still written by hand,
// whose rules no field declaration expresses (each value is read by the
// engine's strict rule for its type, so the two never disagree), and for the
// records that tell when a time fell back to the time of reading. Include in
// .cpp files only.

#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json.h"
#include "core/utils/logger.h"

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

/// The value under `key` as a T, or none when it is absent or null; a value of
/// the wrong JSON type fails with the key in the error's path.
template <class T, class J>
std::optional<T> valueAt(const J& obj, std::string_view key) {
  const J* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  T out{};
  record::ReadContext ctx;
  try {
    record::readValue(*v, out, ctx);
  } catch (RecordReadError& e) {
    e.prependPath(key);
    throw;
  }
  return out;
}

/// The text under `key`; nullptr when it is absent or no text. Never fails.
template <class J>
const std::string* textAt(const J& obj, std::string_view key) {
  const auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? &it->template get_ref<const std::string&>() : nullptr;
}

/// The JSON integer under `key` when it fits 64 bits; none when it is absent,
/// of another type or a real (4.0 is none). Never fails.
template <class J>
std::optional<int64_t> integerAt(const J& obj, std::string_view key) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned()) {
    const auto u = it->template get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return it->template get<int64_t>();
}

/// As valueAt, failing also when the key is absent or null.
template <class T, class J>
T requiredAt(const J& obj, std::string_view key) {
  std::optional<T> v = valueAt<T>(obj, key);
  if (!v) {
    RecordReadError e("a value is required but none was given");
    e.prependPath(key);
    throw e;
  }
  return std::move(*v);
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

/// Reads an R whose `timeKey` falls back to `now` when unreadable, and warns
/// about it once per record id: "cash movement m1 has no readable occurredAt; ...".
template <Record R, class J>
R readShowingUntimedNow(const J& j, DateTime now, std::string_view loggerName,
                        std::string_view noun, std::string_view timeKey) {
  static OncePerId warned;
  record::ReadContext ctx{.now = now};
  R r = record::readRecord<R>(j, ctx);
  if (ctx.tookNow && warned.first(r.id)) {
    Logger::get(loggerName)
        .warning(std::string(noun) + " " + r.id + " has no readable " + std::string(timeKey) +
                 "; showing it at the time it was read");
  }
  return r;
}

}  // namespace core::lenient
