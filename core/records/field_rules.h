#pragma once

// Rules that a field declaration may name for reading or for writing, where a
// record departs from the strict reading and plain writing of the engine:
//
//   record::field("operation", &S::operation).reading(record::enumOrDefault())
//   record::field("occurredAt", &S::occurredAt)
//       .reading(record::lenientTimeOrNow)
//       .writing(record::utcTime)
//
// Only the declarations live here; record_json.h applies them. A rule that
// cannot apply to its field's type stops the build with a message that names it.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "core/enums/wire_enum.h"
#include "core/records/list.h"
#include "core/utils/date_time.h"

namespace core {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {};

namespace record {

/// The type a field holds when it holds a value: T for T and std::optional<T>.
template <class M>
struct ValueOf {
  using type = M;
};
template <class T>
struct ValueOf<std::optional<T>> {
  using type = T;
};
template <class M>
using ValueOf_t = typename ValueOf<M>::type;

template <class M, class T>
inline constexpr bool kHolds = std::is_same_v<ValueOf_t<M>, T>;

/// The strict reading or plain writing of the field's type.
struct NoRule {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = true;
  template <class M>
  static constexpr void check() {}
};

/// An enumeration read from its wire text, compared as `match` says; a text
/// that matches no wire text gives the field's default instead of failing. A
/// value that is not a text still fails.
struct EnumOrDefault {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;
  TextMatch match = TextMatch::anyCase;

  template <class M>
  static constexpr void check() {
    static_assert(WireEnum<ValueOf_t<M>>,
                  "record::enumOrDefault applies to fields of a wire enumeration only");
  }
};

/// As EnumOrDefault, with `fallback` in place of the field's default (an
/// optional field then holds none only when the key is absent or null).
template <WireEnum E>
struct EnumOr {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;
  E fallback;
  TextMatch match = TextMatch::anyCase;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, E>, "record::enumOr applies to fields of the fallback's enumeration");
  }
};

constexpr EnumOrDefault enumOrDefault(TextMatch match = TextMatch::anyCase) {
  return {match};
}

template <WireEnum E>
constexpr EnumOr<E> enumOr(E fallback, TextMatch match = TextMatch::anyCase) {
  return {fallback, match};
}

/// A time that never fails the read: a non-empty ISO-8601 text gives the
/// local time of its instant; anything else, absent and null included, gives
/// none, or with `orNow` the time of reading.
struct LenientTime {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;
  bool orNow = false;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, DateTime>, "record::lenientTime applies to date-time fields only");
  }
};

inline constexpr LenientTime lenientTime{false};
inline constexpr LenientTime lenientTimeOrNow{true};

/// A whole number moved into [lo, hi] ("0..2"); none stays none. On a field
/// of an enumeration the number is the value's index.
struct Clamped {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;
  int64_t lo = 0;
  int64_t hi = 0;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, int64_t> || std::is_enum_v<ValueOf_t<M>>,
                  "record::clamped applies to whole-number and enumeration fields only");
  }
};

constexpr Clamped clamped(int64_t lo, int64_t hi) {
  return {lo, hi};
}

/// A list whose items are each taken as their text form: texts as they are,
/// numbers, flags and null as their JSON text (3 becomes "3").
struct ItemsAsText {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, List<std::string>>,
                  "record::itemsAsText applies to fields holding a list of texts only");
  }
};

inline constexpr ItemsAsText itemsAsText{};

/// As ItemsAsText, dropping the items that are blank once trimmed; the kept
/// items stay untrimmed.
struct ItemsAsTextWithoutBlanks : ItemsAsText {};

inline constexpr ItemsAsTextWithoutBlanks itemsAsTextWithoutBlanks{};

/// The value read by the strict rule of its type, then passed through `fn`
/// (a normalisation such as a clamp).
template <class T>
struct Mapped {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;
  T (*fn)(T) = nullptr;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, T>, "record::mapped applies to fields of its function's type only");
  }
};

template <class T>
constexpr Mapped<T> mapped(T (*fn)(T)) {
  return {fn};
}

/// A real from a JSON number or from a text that holds one (blanks around it
/// and a leading + allowed); a text that spells no finite number fails.
struct NumberOrNumberText {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, double>, "record::numberOrNumberText applies to real fields only");
  }
};

inline constexpr NumberOrNumberText numberOrNumberText{};

/// The field keeps its value (its default, in a fresh read) where `inner`
/// would fail: a wrong JSON type or an unusable text is no failure.
template <class Inner>
struct KeptIfUnusable {
  static constexpr bool kReads = true;
  static constexpr bool kWrites = false;
  Inner inner;

  template <class M>
  static constexpr void check() {
    static_assert(Inner::kReads, "record::keptIfUnusable wraps a reading rule");
    Inner::template check<M>();
  }
};

template <class Inner = NoRule>
constexpr KeptIfUnusable<Inner> keptIfUnusable(Inner inner = {}) {
  return {inner};
}

/// A time written as the UTC text of its instant ("...Z"), whichever way it is held.
struct UtcTime {
  static constexpr bool kReads = false;
  static constexpr bool kWrites = true;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, DateTime>, "record::utcTime applies to date-time fields only");
  }
  static DateTime written(DateTime value) { return value.toUtc(); }
};

inline constexpr UtcTime utcTime{};

/// A time written as the calendar day of its own zone, as 2025-03-05.
struct DateOnly {
  static constexpr bool kReads = false;
  static constexpr bool kWrites = true;

  template <class M>
  static constexpr void check() {
    static_assert(kHolds<M, DateTime>, "record::dateOnly applies to date-time fields only");
  }
  static std::string written(DateTime value) { return core::dayText(value); }
};

inline constexpr DateOnly dateOnly{};

/// An enumeration written as its index (0 for the first value).
struct AsIndex {
  static constexpr bool kReads = false;
  static constexpr bool kWrites = true;

  template <class M>
  static constexpr void check() {
    static_assert(std::is_enum_v<ValueOf_t<M>>,
                  "record::asIndex applies to enumeration fields only");
  }
  template <class E>
  static int64_t written(E value) {
    return static_cast<int64_t>(value);
  }
};

inline constexpr AsIndex asIndex{};

/// What a record writes for a field that holds none.
enum class WritePolicy {
  noneAsNull,    // the key with null
  leaveOutNone,  // no key at all
};

}  // namespace record
}  // namespace core
