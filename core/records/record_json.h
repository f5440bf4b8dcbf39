#pragma once

// JSON reading and writing of records. Include it in .cpp files only: it pulls
// in the whole JSON library.
//
// Reading is strict: absent or null keys take the field's default (or none, or
// fail a required field), any JSON number fits a numeric field, and anything of
// the wrong JSON type fails the whole record. Writing keeps declaration order
// and writes none as null. A field's rules (field_rules.h) and its record's
// write policy change that where they are declared.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record.h"
#include "core/records/record_error.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/text.h"

namespace core::record {

/// Parses JSON text; malformed text (ill-formed UTF-8 included) fails with a
/// RecordReadError like any other bad input.
nlohmann::json parseJsonText(std::string_view text);

/// What one read may draw on beyond its JSON, and what it tells back.
struct ReadContext {
  /// The time of reading, for the fields that fall back to it.
  std::optional<DateTime> now;
  /// Set when some field fell back to `now`.
  bool tookNow = false;
};

template <class J>
const char* jsonTypeName(const J& j) {
  return j.type_name();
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

/// Any JSON value as text: a text as it is, a number in its JSON form (reals
/// in the till's real text), true, false and null as their words, lists and
/// objects as their compact JSON.
template <class J>
std::string jsonTextForm(const J& j) {
  switch (j.type()) {
    case J::value_t::string:
      return j.template get_ref<const typename J::string_t&>();
    case J::value_t::number_integer:
      return std::to_string(j.template get<int64_t>());
    case J::value_t::number_unsigned:
      return std::to_string(j.template get<uint64_t>());
    case J::value_t::number_float:
      return realText(j.template get<double>());
    case J::value_t::boolean:
      return j.template get<bool>() ? "true" : "false";
    case J::value_t::null:
      return "null";
    default:
      return dumpJson(j);
  }
}

/// A non-empty ISO-8601 text as the local time of its instant; none for
/// anything else.
inline std::optional<DateTime> lenientTimeOfText(std::string_view text) {
  const auto parsed = DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

template <class T, class J>
void readValue(const J& j, T& out, ReadContext& ctx);

template <Record R, class J>
R readRecord(const J& j, ReadContext& ctx);

// --- Reading rules ------------------------------------------------------------
// Each gets the value under the field's key, or nullptr when it is absent or
// null, and leaves the member alone for whatever it does not read.

template <class J, class M>
void applyRule(const NoRule&, const J* v, M& out, ReadContext& ctx) {
  if (v == nullptr) return;
  if constexpr (IsOptional<M>::value) {
    typename M::value_type value{};
    readValue(*v, value, ctx);
    out = std::move(value);
  } else {
    readValue(*v, out, ctx);
  }
}

template <class E, class J, class M>
void readEnumOr(const J* v, M& out, TextMatch match, const std::optional<E>& fallback) {
  if (v == nullptr) return;
  if (!v->is_string()) wrongType("a text", *v);
  const auto matched = enumFromText<E>(v->template get_ref<const typename J::string_t&>(), match);
  if (matched) {
    out = *matched;
  } else if (fallback) {
    out = *fallback;
  }
}

template <class J, class M>
void applyRule(const EnumOrDefault& rule, const J* v, M& out, ReadContext&) {
  readEnumOr<ValueOf_t<M>>(v, out, rule.match, std::nullopt);
}

template <class E, class J, class M>
void applyRule(const EnumOr<E>& rule, const J* v, M& out, ReadContext&) {
  readEnumOr<E>(v, out, rule.match, std::optional<E>(rule.fallback));
}

template <class J, class M>
void applyRule(const LenientTime& rule, const J* v, M& out, ReadContext& ctx) {
  std::optional<DateTime> time;
  if (v != nullptr && v->is_string()) {
    time = lenientTimeOfText(v->template get_ref<const typename J::string_t&>());
  }
  if (!time && rule.orNow) {
    if (!ctx.now) throw std::logic_error("this record is read with the time of reading");
    time = ctx.now->toLocal();
    ctx.tookNow = true;
  }
  if constexpr (IsOptional<M>::value) {
    out = time;
  } else if (time) {
    out = *time;
  }
}

template <class J, class M>
void applyRule(const Clamped& rule, const J* v, M& out, ReadContext&) {
  if (v == nullptr) return;
  // Clamped before it is converted, so a number beyond the 64-bit range
  // lands on a bound instead of failing the read.
  int64_t n = 0;
  if (v->is_number_float()) {
    const double d = std::trunc(v->template get<double>());
    n = d <= static_cast<double>(rule.lo)   ? rule.lo
        : d >= static_cast<double>(rule.hi) ? rule.hi
                                            : static_cast<int64_t>(d);
  } else if (v->is_number_unsigned() &&
             v->template get<uint64_t>() >
                 static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    n = rule.hi;
  } else {
    n = std::clamp(readWholeNumber(*v), rule.lo, rule.hi);
  }
  if constexpr (std::is_enum_v<ValueOf_t<M>>) {
    out = static_cast<ValueOf_t<M>>(n);
  } else {
    out = n;
  }
}

template <class J>
std::vector<std::string> itemTexts(const J* v, bool dropBlank) {
  if (!v->is_array()) wrongType("a list", *v);
  std::vector<std::string> items;
  items.reserve(v->size());
  for (const auto& e : *v) {
    std::string text = jsonTextForm(e);
    if (dropBlank && trimText(text).empty()) continue;
    items.push_back(std::move(text));
  }
  return items;
}

template <class J, class M>
void applyRule(const ItemsAsText&, const J* v, M& out, ReadContext&) {
  if (v == nullptr) return;
  out = List<std::string>(itemTexts(v, false));
}

template <class J, class M>
void applyRule(const ItemsAsTextWithoutBlanks&, const J* v, M& out, ReadContext&) {
  if (v == nullptr) return;
  out = List<std::string>(itemTexts(v, true));
}

template <class T, class J, class M>
void applyRule(const Mapped<T>& rule, const J* v, M& out, ReadContext& ctx) {
  if (v == nullptr) return;
  T value{};
  readValue(*v, value, ctx);
  out = rule.fn(std::move(value));
}

/// The real a settings text spells, or none.
inline std::optional<double> numberInText(std::string_view text) {
  text = trimText(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

template <class J, class M>
void applyRule(const NumberOrNumberText&, const J* v, M& out, ReadContext&) {
  if (v == nullptr) return;
  if (v->is_number()) {
    out = v->template get<double>();
    return;
  }
  if (!v->is_string()) wrongType("a number or a text holding one", *v);
  const auto value = numberInText(v->template get_ref<const typename J::string_t&>());
  if (!value) throw RecordReadError("the text holds no finite number");
  out = *value;
}

template <class Inner, class J, class M>
void applyRule(const KeptIfUnusable<Inner>& rule, const J* v, M& out, ReadContext& ctx) {
  M value = out;
  try {
    applyRule(rule.inner, v, value, ctx);
  } catch (const RecordReadError&) {
    return;
  }
  out = std::move(value);
}

// --- Reading -----------------------------------------------------------------

/// The value under `name`, or nullptr when it is absent or null.
template <class J>
const J* memberValue(const J& obj, std::string_view name) {
  const auto it = obj.find(name);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

/// The same, out of line for the JSON type that records are read from, since
/// every field of every record looks its key up.
const nlohmann::json* memberValue(const nlohmann::json& obj, std::string_view name);

/// Fails a required field that has no value; an enumeration's names its values.
[[noreturn]] void throwRequired();
[[noreturn]] void throwRequired(const std::string& supportedValues);

template <class R, class M, class Rd, class Wr, class J>
void readField(const J& obj, R& rec, const Field<R, M, Rd, Wr>& f, ReadContext& ctx) {
  const J* v = memberValue(obj, f.name);
  try {
    if (v == nullptr && f.is(kRequired)) {
      if constexpr (WireEnum<ValueOf_t<M>>) {
        throwRequired(enumWireList<ValueOf_t<M>>());
      } else {
        throwRequired();
      }
    }
    // Otherwise an absent key leaves the member at its declared default
    // (none for most optionals), unless the field's rule says more.
    applyRule(f.readRule, v, rec.*(f.member), ctx);
  } catch (RecordReadError& e) {
    e.prependPath(f.name);
    throw;
  }
}

/// The record's fields, compiled here whether or not the record has them out of line.
template <Record R, class J>
R readRecordFields(const J& j, ReadContext& ctx) {
  if (!j.is_object()) {
    throw RecordReadError(std::string("expected a JSON object for ") + std::string(R::kTypeName) +
                          ", got " + jsonTypeName(j));
  }
  R rec{};
  record::applyFields([&](const auto&... f) { (readField(j, rec, f, ctx), ...); }, R::fields());
  return rec;
}

template <Record R, class J>
R readRecord(const J& j, ReadContext& ctx) {
  if constexpr (JsonOutOfLine<R> && std::is_same_v<J, nlohmann::json>) {
    return R::readJson(j, ctx);
  } else {
    return readRecordFields<R>(j, ctx);
  }
}

template <Record R, class J>
R readRecord(const J& j) {
  ReadContext ctx;
  return readRecord<R>(j, ctx);
}

template <class T, class J>
void readValue(const J& j, T& out, ReadContext& ctx) {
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
        readValue(e, v, ctx);
        items.push_back(std::move(v));
        ++index;
      }
    } catch (RecordReadError& e) {
      e.prependIndex(index);
      throw;
    }
    out = T(std::move(items));
  } else if constexpr (std::is_same_v<T, SharedJsonObject>) {
    if (!j.is_object()) wrongType("a JSON object", j);
    out = std::make_shared<const nlohmann::ordered_json>(j);
  } else if constexpr (std::is_same_v<T, TextMap>) {
    if (!j.is_object()) wrongType("an object of texts", j);
    out.clear();
    out.reserve(j.size());
    for (const auto& [name, value] : j.items()) {
      if (!value.is_string()) {
        RecordReadError e(std::string("expected a text, got ") + jsonTypeName(value));
        e.prependPath(name);
        throw e;
      }
      out.emplace_back(name, value.template get<std::string>());
    }
  } else if constexpr (Record<T>) {
    out = readRecord<T>(j, ctx);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reading for this field type");
  }
}

// --- Writing -----------------------------------------------------------------

template <class M>
bool holdsNone(const M& v) {
  if constexpr (IsOptional<M>::value) {
    return !v.has_value();
  } else if constexpr (std::is_same_v<M, SharedJsonObject>) {
    return v == nullptr;
  } else {
    return false;
  }
}

/// Whether the write leaves the field's key out.
template <Record R, class F>
bool leavesOut(const F& f, const R& r, WriteForm form) {
  if (f.is(kNotWritten) && form == WriteForm::wire) return true;
  if constexpr (kCanBeNone<typename F::Member>) {
    const bool noneLeftOut =
        f.is(kLeaveOutNone) ||
        (writePolicyOf<R>() == WritePolicy::leaveOutNone && !f.is(kNullWhenNone));
    return noneLeftOut && holdsNone(r.*(f.member));
  } else if constexpr (std::is_same_v<typename F::Member, bool>) {
    return f.is(kLeaveOutFalse) && !(r.*(f.member));
  } else {
    return false;
  }
}

/// The value the field writes: its member as it is, or what its write rule makes of it.
template <class F, class R>
decltype(auto) writtenValue(const F& f, const R& r) {
  using Rule = typename F::WriteRule;
  const auto& v = r.*(f.member);
  if constexpr (std::is_same_v<Rule, NoRule>) {
    return v;
  } else if constexpr (IsOptional<typename F::Member>::value) {
    using Out = decltype(Rule::written(*v));
    return v ? std::optional<Out>(Rule::written(*v)) : std::optional<Out>();
  } else {
    return Rule::written(v);
  }
}

template <class T>
nlohmann::ordered_json writeValue(const T& v, WriteForm form);

/// Adds a member to a JSON object under a name its record declares once, so
/// without the map's lookup. Out of line, since every field of every record
/// makes one.
void appendMember(nlohmann::ordered_json& object, std::string_view name,
                  nlohmann::ordered_json&& value);

/// Throws the field's write error again, prefixed with the record's type and the field.
[[noreturn]] void throwInField(std::string_view typeName, std::string_view field,
                               const JsonWriteError& e);

/// The record's fields, compiled here whether or not the record has them out of line.
template <Record R>
nlohmann::ordered_json writeRecordFields(const R& r, WriteForm form) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j.get_ref<nlohmann::ordered_json::object_t&>().reserve(record::kFieldCount<R>);
  std::string_view field;
  try {
    record::applyFields(
        [&](const auto&... f) {
          (
              [&] {
                if (leavesOut(f, r, form)) return;
                field = f.name;
                appendMember(j, f.name, writeValue(writtenValue(f, r), form));
              }(),
              ...);
        },
        R::fields());
  } catch (const JsonWriteError& e) {
    throwInField(R::kTypeName, field, e);
  }
  return j;
}

template <Record R>
nlohmann::ordered_json writeRecord(const R& r, WriteForm form = WriteForm::wire) {
  if constexpr (JsonOutOfLine<R>) {
    return r.writeJson(form);
  } else {
    return writeRecordFields(r, form);
  }
}

template <class T>
nlohmann::ordered_json writeValue(const T& v, WriteForm form) {
  if constexpr (IsOptional<T>::value) {
    return v ? writeValue(*v, form) : nlohmann::ordered_json(nullptr);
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
    for (const auto& e : v) arr.push_back(writeValue(e, form));
    return a;
  } else if constexpr (std::is_same_v<T, SharedJsonObject>) {
    return v ? *v : nlohmann::ordered_json(nullptr);
  } else if constexpr (std::is_same_v<T, TextMap>) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& [name, value] : v) o[name] = value;
    return o;
  } else if constexpr (Record<T>) {
    return writeRecord(v, form);
  } else {
    static_assert(sizeof(T) == 0, "no JSON writing for this field type");
  }
}

}  // namespace core::record
