#pragma once

// The one engine behind every value record of the domain core. A record is a
// plain struct that lists its fields once, in declaration order:
//
//   struct SelectedModifier {
//     std::string groupId;
//     ...
//     double price = 0;  // the default, for construction and for absent keys
//
//     static constexpr std::string_view kTypeName = "SelectedModifier";
//     static constexpr auto fields() {
//       using S = SelectedModifier;
//       return record::FieldList{record::required("groupId", &S::groupId), ...,
//                         record::field("price", &S::price)};
//     }
//     bool operator==(const SelectedModifier&) const = default;
//   };
//
// From that list the engine reads and writes JSON (record_json.h), hashes,
// and builds the text form for logs. Field kinds: std::string, double,
// int64_t, bool, DateTime, wire enumerations, nested records, List<T>, a
// shared JSON object, and std::optional of any of these for fields that can
// hold none. A field may name a rule of field_rules.h where its record reads
// or writes it otherwise, and a record may leave out the keys of fields that
// hold none (its kWritePolicy) or of flags that are false.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"
#include "core/records/field_list.h"
#include "core/records/field_rules.h"
#include "core/records/list.h"
#include "core/utils/date_time.h"
#include "core/utils/real_text.h"

/// Declares, inside a record that other records hold, its JSON reading and
/// writing, which CORE_RECORD_JSON_DEFINE (record_json_text.h) defines in the
/// record's .cpp: every parent then calls them instead of compiling the
/// record's fields again. The form and the nones policy are passed down.
#define CORE_RECORD_JSON_OUT_OF_LINE(R)                                                          \
  static constexpr bool kJsonOutOfLine = true;                                                   \
  static R readJson(const nlohmann::json& j, ::core::record::ReadContext& ctx);                  \
  [[nodiscard]] nlohmann::ordered_json writeJson(::core::record::WriteForm form) const;          \
  void appendJson(std::string& out, ::core::record::WriteForm form, ::core::record::Nones nones) \
      const

namespace core {

/// A JSON object held whole and shared read-only, such as an envelope's
/// payload; none when empty. Read only from a JSON object.
using SharedJsonObject = std::shared_ptr<const nlohmann::ordered_json>;

/// Texts by name, in their order (extra request headers); read only from a
/// JSON object whose values are all texts.
using TextMap = std::vector<std::pair<std::string, std::string>>;

namespace record {

enum FieldFlag : uint8_t {
  kRequired = 1,           // absent or null fails the read
  kNotWritten = 2,         // read from JSON but never written in the wire form
  kNotInText = 4,          // left out of the text form (secrets)
  kLeaveOutNone = 8,       // a none leaves the key out instead of writing null
  kNullWhenNone = 16,      // a none is written as null whatever the record's policy
  kLeaveOutFalse = 32,     // a flag that is false leaves the key out
  kKeptByCopies = 64,      // copyWith keeps the original's value: only a read changes it
  kNoneKeptByCopies = 128  // a copyWith that sets none keeps the original's value
};

template <class M>
inline constexpr bool kCanBeNone = IsOptional<M>::value || std::is_same_v<M, SharedJsonObject>;

template <class R, class M, class Read = NoRule, class Write = NoRule>
struct Field {
  using Owner = R;
  using Member = M;
  using ReadRule = Read;
  using WriteRule = Write;
  std::string_view name;
  M R::*member;
  uint8_t flags = 0;
  Read readRule{};
  Write writeRule{};

  [[nodiscard]] constexpr bool is(FieldFlag f) const { return (flags & f) != 0; }

  /// The same field read by `rule` instead of the strict rule of its type.
  template <class Rule>
  constexpr Field<R, M, Rule, Write> reading(Rule rule) const {
    static_assert(Rule::kReads, "this rule is for writing: name it in writing()");
    Rule::template check<M>();
    return {name, member, flags, rule, writeRule};
  }
  /// The same field written by `rule`.
  template <class Rule>
  constexpr Field<R, M, Read, Rule> writing(Rule rule) const {
    static_assert(Rule::kWrites, "this rule is for reading: name it in reading()");
    Rule::template check<M>();
    return {name, member, flags, readRule, rule};
  }
  /// The key is left out while the field holds none.
  constexpr Field leftOutWhenNone() const {
    static_assert(kCanBeNone<M>, "only a field that can hold none can leave its key out");
    return withFlag(kLeaveOutNone);
  }
  /// The key is left out while the flag is false (a marker written only when set).
  constexpr Field leftOutWhenFalse() const {
    static_assert(std::is_same_v<M, bool>, "only a flag can leave its key out while false");
    return withFlag(kLeaveOutFalse);
  }
  /// The key is written as null while the field holds none, also in a record
  /// whose policy leaves none out.
  constexpr Field nullWhenNone() const {
    static_assert(kCanBeNone<M>, "only a field that can hold none is written as null");
    return withFlag(kNullWhenNone);
  }
  /// copyWith never changes the field; it changes only when a whole record is read.
  constexpr Field keptByCopies() const { return withFlag(kKeptByCopies); }
  /// copyWith cannot clear the field: setting none keeps the original's value,
  /// so the record clears it only by a reset of its own.
  constexpr Field noneKeptByCopies() const {
    static_assert(IsOptional<M>::value, "only a field that can hold none can keep it in copies");
    return withFlag(kNoneKeptByCopies);
  }

 private:
  constexpr Field withFlag(FieldFlag f) const {
    Field copy = *this;
    copy.flags = static_cast<uint8_t>(flags | f);
    return copy;
  }
};

/// A field with a default (the member's initialiser) or, for std::optional, none.
template <class R, class M>
constexpr Field<R, M> field(std::string_view name, M R::*member, uint8_t flags = 0) {
  return {name, member, flags};
}

/// A field whose absence fails the read.
template <class R, class M>
constexpr Field<R, M> required(std::string_view name, M R::*member, uint8_t flags = 0) {
  return {name, member, static_cast<uint8_t>(flags | kRequired)};
}

}  // namespace record

template <class R>
concept Record = requires {
  { R::kTypeName } -> std::convertible_to<std::string_view>;
  R::fields();
};

namespace record {

/// Which fields a write includes: the wire form leaves out the fields that are
/// read but never written; the local cache keeps every field, at every depth.
enum class WriteForm { wire, cache };

/// How a field that holds none is written as text: as its record declares, or not at all.
enum class Nones { asDeclared, leftOut };

struct ReadContext;  // record_json.h

/// Whether the record's JSON reading and writing are compiled in its own .cpp
/// (CORE_RECORD_JSON_OUT_OF_LINE), so that the engine calls them there.
template <class R>
concept JsonOutOfLine = Record<R> && requires {
  requires R::kJsonOutOfLine;
};

/// What the record writes for its fields that hold none: null unless it
/// declares `static constexpr auto kWritePolicy = record::WritePolicy::leaveOutNone;`.
template <class R>
constexpr WritePolicy writePolicyOf() {
  if constexpr (requires { R::kWritePolicy; }) {
    return R::kWritePolicy;
  } else {
    return WritePolicy::noneAsNull;
  }
}

inline size_t combineHash(size_t seed, size_t h) {
  return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
size_t hashValue(const T& v);

template <Record R>
size_t hashRecord(const R& r) {
  size_t seed = std::hash<std::string_view>{}(R::kTypeName);
  record::applyFields(
      [&](const auto&... f) { ((seed = combineHash(seed, hashValue(r.*(f.member)))), ...); },
      R::fields());
  return seed;
}

template <class T>
size_t hashValue(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? combineHash(1, hashValue(*v)) : 0x5bd1e995;
  } else if constexpr (IsList<T>::value) {
    size_t seed = v.size();
    for (const auto& e : v) seed = combineHash(seed, hashValue(e));
    return seed;
  } else if constexpr (std::is_same_v<T, double>) {
    return v == 0 ? 0 : std::hash<double>{}(v);  // 0.0 and -0.0 are equal
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return combineHash(std::hash<int64_t>{}(v.microsecondsSinceEpoch()), v.isUtc() ? 1 : 2);
  } else if constexpr (std::is_enum_v<T>) {
    return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_same_v<T, TextMap>) {
    size_t seed = v.size();
    for (const auto& [name, value] : v) {
      seed = combineHash(combineHash(seed, hashValue(name)), hashValue(value));
    }
    return seed;
  } else if constexpr (Record<T>) {
    return hashRecord(v);
  } else {
    return std::hash<T>{}(v);
  }
}

template <class T>
void appendText(std::string& out, const T& v);

/// Appends a field's name for the text form, after a comma unless it is the
/// first. Out of line, since every field of every record writes one.
void appendTextLabel(std::string& out, bool& first, std::string_view name);

template <Record R>
void appendRecordText(std::string& out, const R& r) {
  out += R::kTypeName;
  out += '(';
  bool first = true;
  applyFields(
      [&](const auto&... f) {
        (
            [&] {
              if (f.is(kNotInText)) return;
              appendTextLabel(out, first, f.name);
              appendText(out, r.*(f.member));
            }(),
            ...);
      },
      R::fields());
  out += ')';
}

template <class T>
void appendText(std::string& out, const T& v) {
  if constexpr (IsOptional<T>::value) {
    if (v) {
      appendText(out, *v);
    } else {
      out += "null";
    }
  } else if constexpr (IsList<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ", ";
      first = false;
      appendText(out, e);
    }
    out += ']';
  } else if constexpr (std::is_same_v<T, TextMap>) {
    out += '{';
    bool first = true;
    for (const auto& [name, value] : v) {
      if (!first) out += ", ";
      first = false;
      out += name;
      out += ": ";
      out += value;
    }
    out += '}';
  } else if constexpr (std::is_same_v<T, std::string>) {
    out += v;
  } else if constexpr (std::is_same_v<T, double>) {
    appendRealText(out, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    out += v.toText();
  } else if constexpr (WireEnum<T>) {
    out += enumText(v);
  } else if constexpr (Record<T>) {
    appendRecordText(out, v);
  } else {
    static_assert(sizeof(T) == 0, "no text form for this field type");
  }
}

/// The text form for logs: "Order(id: o1, orderNumber: null, ...)".
template <Record R>
std::string toString(const R& r) {
  std::string out;
  appendRecordText(out, r);
  return out;
}

}  // namespace record

/// A copy of `r` with the changes that `edit` makes to it. Assigning
/// std::nullopt clears an optional field; a field the edit leaves alone keeps
/// its value. The original is never changed. Fields declared keptByCopies keep
/// the original's value whatever the edit did, and those declared
/// noneKeptByCopies keep it where the edit left them holding none.
template <class R, class Edit>
[[nodiscard]] R copyWith(const R& r, Edit&& edit) {
  R copy = r;
  std::forward<Edit>(edit)(copy);
  if constexpr (Record<R>) {
    applyFields(
        [&](const auto&... f) {
          (
              [&] {
                auto& member = copy.*(f.member);
                if (f.is(record::kKeptByCopies)) {
                  member = r.*(f.member);
                } else if constexpr (IsOptional<typename std::remove_cvref_t<decltype(f)>::Member>::
                                         value) {
                  if (f.is(record::kNoneKeptByCopies) && !member) member = r.*(f.member);
                }
              }(),
              ...);
        },
        R::fields());
  }
  return copy;
}

/// Hash functor for records, consistent with their equality; not stable
/// between runs.
struct RecordHash {
  template <Record R>
  size_t operator()(const R& r) const {
    return record::hashRecord(r);
  }
};

}  // namespace core

template <core::Record R>
struct std::hash<R> {
  size_t operator()(const R& r) const { return core::record::hashRecord(r); }
};
