#pragma once

// JSON reading and writing of records. Include it in .cpp files only: it pulls
// in the whole JSON library.
//
// Reading is strict: absent or null keys take the field's default (or none, or
// fail a required field), any JSON number fits a numeric field, and anything of
// the wrong JSON type fails the whole record. Writing keeps declaration order
// and writes none as null.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record.h"
#include "core/records/record_error.h"
#include "core/utils/json_text.h"

namespace core::record {

/// Parses JSON text; malformed text (ill-formed UTF-8 included) fails with a
/// RecordReadError like any other bad input.
inline nlohmann::json parseJsonText(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw RecordReadError(std::string("not valid JSON: ") + e.what());
  }
}

template <class J>
const char* jsonTypeName(const J& j) {
  return j.type_name();
}

template <class T, class J>
void readValue(const J& j, T& out);

template <Record R, class J>
R readRecord(const J& j);

template <class R, class M, class J>
void readField(const J& obj, R& rec, const Field<R, M>& f) {
  const auto it = obj.find(f.name);
  try {
    if (it == obj.end() || it->is_null()) {
      if (f.is(kRequired)) {
        if constexpr (WireEnum<M>) {
          throw RecordReadError("A value must be provided. Supported values: " + enumWireList<M>());
        }
        throw RecordReadError("a value is required but none was given");
      }
      // Otherwise the member keeps its declared default (none for most optionals).
      return;
    }
    if constexpr (IsOptional<M>::value) {
      typename M::value_type v{};
      readValue(*it, v);
      rec.*(f.member) = std::move(v);
    } else {
      readValue(*it, rec.*(f.member));
    }
  } catch (RecordReadError& e) {
    e.prependPath(f.name);
    throw;
  }
}

template <Record R, class J>
R readRecord(const J& j) {
  if (!j.is_object()) {
    throw RecordReadError(std::string("expected a JSON object for ") + std::string(R::kTypeName) +
                          ", got " + jsonTypeName(j));
  }
  R rec{};
  std::apply([&](const auto&... f) { (readField(j, rec, f), ...); }, R::fields());
  return rec;
}

template <class J>
[[noreturn]] void wrongType(const char* expected, const J& j) {
  throw RecordReadError(std::string("expected ") + expected + ", got " + jsonTypeName(j));
}

/// A JSON number as a whole number: fractions truncate toward zero; a value
/// beyond the 64-bit range fails instead of overflowing.
template <class J>
int64_t readWholeNumber(const J& j) {
  if (j.is_number_integer() && !j.is_number_unsigned()) return j.template get<int64_t>();
  if (j.is_number_unsigned()) {
    const auto u = j.template get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      throw RecordReadError("whole number out of range");
    }
    return static_cast<int64_t>(u);
  }
  if (j.is_number_float()) {
    const double d = std::trunc(j.template get<double>());
    // 2^63 is exactly representable; every double below it and at or above
    // -2^63 converts without overflow.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
      throw RecordReadError("whole number out of range");
    }
    return static_cast<int64_t>(d);
  }
  wrongType("a number", j);
}

template <class T, class J>
void readValue(const J& j, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) wrongType("a text", j);
    out = j.template get_ref<const typename J::string_t&>();
  } else if constexpr (std::is_same_v<T, double>) {
    if (!j.is_number()) wrongType("a number", j);
    out = j.template get<double>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) wrongType("true or false", j);
    out = j.template get<bool>();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    out = readWholeNumber(j);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!j.is_string()) wrongType("a date-time text", j);
    const auto& s = j.template get_ref<const typename J::string_t&>();
    auto parsed = DateTime::tryParse(s);
    if (!parsed) throw RecordReadError("Invalid date format " + s);
    out = *parsed;
  } else if constexpr (WireEnum<T>) {
    std::optional<T> v;
    if (j.is_string()) v = enumFromWire<T>(j.template get_ref<const typename J::string_t&>());
    if (!v) {
      const std::string shown =
          j.is_string() ? j.template get<std::string>() : dumpJson(nlohmann::json(j));
      throw RecordReadError("`" + shown +
                            "` is not one of the supported values: " + enumWireList<T>());
    }
    out = *v;
  } else if constexpr (IsList<T>::value) {
    if (!j.is_array()) wrongType("a list", j);
    std::vector<typename T::value_type> items;
    items.reserve(j.size());
    size_t index = 0;
    try {
      for (const auto& e : j) {
        if (e.is_null()) throw RecordReadError("a list element may not be null");
        typename T::value_type v{};
        readValue(e, v);
        items.push_back(std::move(v));
        ++index;
      }
    } catch (RecordReadError& e) {
      e.prependIndex(index);
      throw;
    }
    out = T(std::move(items));
  } else if constexpr (Record<T>) {
    out = readRecord<T>(j);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reading for this field type");
  }
}

// --- Writing -----------------------------------------------------------------

template <class T>
nlohmann::ordered_json writeValue(const T& v);

/// Which fields a write includes: the wire form leaves out the fields that are
/// read but never written; the local cache keeps every field.
enum class WriteForm { wire, cache };

template <Record R>
nlohmann::ordered_json writeRecord(const R& r, WriteForm form = WriteForm::wire) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  auto& obj = j.get_ref<nlohmann::ordered_json::object_t&>();
  obj.reserve(std::tuple_size_v<decltype(R::fields())>);
  using Base = typename nlohmann::ordered_json::object_t::Container;
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              if (f.is(kNotWritten) && form == WriteForm::wire) return;
              try {
                // Keys are unique by declaration, so skip the map's lookup.
                static_cast<Base&>(obj).emplace_back(std::string(f.name),
                                                     writeValue(r.*(f.member)));
              } catch (const JsonWriteError& e) {
                throw JsonWriteError(std::string(R::kTypeName) + "." + std::string(f.name) + ": " +
                                     e.what());
              }
            }(),
            ...);
      },
      R::fields());
  return j;
}

template <class T>
nlohmann::ordered_json writeValue(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? writeValue(*v) : nlohmann::ordered_json(nullptr);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return nlohmann::ordered_json(v);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!std::isfinite(v)) {
      throw JsonWriteError("a real that is not finite cannot be written as JSON");
    }
    return nlohmann::ordered_json(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return nlohmann::ordered_json(v);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return nlohmann::ordered_json(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return nlohmann::ordered_json(v.toIso8601());
  } else if constexpr (WireEnum<T>) {
    return nlohmann::ordered_json(std::string(enumWire(v)));
  } else if constexpr (IsList<T>::value) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    auto& arr = a.get_ref<nlohmann::ordered_json::array_t&>();
    arr.reserve(v.size());
    for (const auto& e : v) arr.push_back(writeValue(e));
    return a;
  } else if constexpr (Record<T>) {
    return writeRecord(v);
  } else {
    static_assert(sizeof(T) == 0, "no JSON writing for this field type");
  }
}

}  // namespace core::record
