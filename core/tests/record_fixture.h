/*
 * Declares plain structs that describe themselves to the record engine: a constexpr `fields()`
 * pairs JSON keys with member pointers and attaches the rules for reading, writing and copying.
 * Member initializers supply the values for absent keys, so declaration and field list work
 * together. The smaller records serve as nested values of the larger ones, which lets the suites
 * follow options and errors through several levels. Keys are written in the order of the field
 * list.
 */
#pragma once

// Records that exercise every field kind and every field rule of the engine,
// for its tests.

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace fixture {

// The order is part of the data: `Ruled` writes `place` and `spot` as an index, red as 0 and
// darkBlue as 1. A new colour needs a name at the same position in `kNames` and a wider
// `clamped(0, 1)` on those two fields.
enum class Colour { red, darkBlue };

}  // namespace fixture

// Stands outside `fixture` because a template can only be specialized in a namespace that encloses
// it. It also comes before the records whose fields use the enumeration.
template <>
struct core::EnumTraits<fixture::Colour> {
  static constexpr std::string_view kTypeName = "Colour";
  static constexpr std::array<std::string_view, 2> kNames{"red", "darkBlue"};
  // The wire texts equal the names here, which is why the suites expect "darkBlue" in written
  // JSON.
  static constexpr auto kWire = kNames;
};

namespace fixture {

using core::DateTime;
using core::List;
namespace record = core::record;

// The smallest nested record: `name` must be present and be text, while `price` may be missing and
// then stays 0.
struct Inner {
  std::string name;
  double price = 0;

  static constexpr std::string_view kTypeName = "Inner";
  static constexpr auto fields() {
    return core::record::FieldList{record::required("name", &Inner::name),
                                   record::field("price", &Inner::price)};
  }
  bool operator==(const Inner&) const = default;
};

// Covers the field kinds without special rules: text, fraction, whole number, flag, time,
// enumeration, list and nested record, many of them in a required, a defaulted and an optional
// version.
struct Sample {
  std::string id;
  std::optional<std::string> note;
  double amount = 0;
  // A default other than zero tells an absent key from a value that was merely zero-initialized.
  // `level`, `takeaway` and `accent` do the same for their kinds.
  double rate = 1.5;
  std::optional<double> weight;
  int64_t count = 0;
  int64_t level = 7;
  std::optional<int64_t> guest;
  bool active = false;
  bool takeaway = true;
  std::optional<bool> weighted;
  DateTime createdAt;
  std::optional<DateTime> closedAt;
  Colour colour = Colour::red;
  Colour accent = Colour::darkBlue;
  std::optional<Colour> trim;
  List<std::string> tags;
  List<Inner> inners;
  // An optional list can tell none from an empty list, which `inners` cannot.
  std::optional<List<Inner>> extras;
  std::optional<Inner> main;
  double refunded = 0;
  std::string secret;

  static constexpr std::string_view kTypeName = "Sample";
  // A member that is missing from this list is neither read nor written, yet the defaulted
  // comparison still includes it. A new member therefore needs an entry here as well.
  static constexpr auto fields() {
    using S = Sample;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("note", &S::note),
        record::required("amount", &S::amount),
        record::field("rate", &S::rate),
        record::field("weight", &S::weight),
        record::required("count", &S::count),
        record::field("level", &S::level),
        record::field("guest", &S::guest),
        record::required("active", &S::active),
        record::field("takeaway", &S::takeaway),
        record::field("weighted", &S::weighted),
        record::required("createdAt", &S::createdAt),
        record::field("closedAt", &S::closedAt),
        record::required("colour", &S::colour),
        record::field("accent", &S::accent),
        record::field("trim", &S::trim),
        record::field("tags", &S::tags),
        record::field("inners", &S::inners),
        record::field("extras", &S::extras),
        record::field("main", &S::main),
        record::field("refunded", &S::refunded, record::kNotWritten),
        record::field("secret", &S::secret, record::kNotInText),
    };
  }
  // Compares all members, also `refunded` and `secret`, whose flags keep them out of some output.
  bool operator==(const Sample&) const = default;

  static Sample fromJson(const nlohmann::json& j);
  static Sample fromJsonText(std::string_view text);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toJsonText() const;
  [[nodiscard]] std::string toString() const { return record::toString(*this); }
};

/// A scale held to 0..1, for the rule that passes a value through a function.
double clampToUnit(double value);

/// Every reading and writing rule, on keys that Sample also has, so that one
/// mutated object tries both records.
struct Ruled {
  std::string id;
  std::optional<std::string> note;
  double amount = 0;
  int64_t count = 0;
  std::optional<int64_t> guest;
  // True by default, so that an unusable value such as "yes" visibly leaves the field alone.
  bool active = true;
  DateTime createdAt;
  std::optional<DateTime> closedAt;
  Colour colour = Colour::red;
  std::optional<Colour> accent;
  // Starts with an item so that reading an empty array shows a difference: the list must become
  // empty and not keep "t".
  List<std::string> tags{"t"};
  List<Inner> inners;
  std::optional<Inner> main;
  Colour place = Colour::red;
  std::optional<Colour> spot;
  List<std::string> notes;
  double share = 1;
  bool locked = false;

  static constexpr std::string_view kTypeName = "Ruled";
  // Optional fields at none lose their key by default in this record; `main` opts out with
  // `nullWhenNone()`.
  static constexpr auto kWritePolicy = record::WritePolicy::leaveOutNone;
  static constexpr auto fields() {
    using S = Ruled;
    // `reading` replaces the strict conversion of a field, `writing` changes its output, and
    // fields without them stay strict. For example, `amount` accepts the text " +1.5e3 " as 1500
    // but keeps its old value for "12abc", and `guest` turns 2 into 1 while null stays none. Rules
    // can be nested: `share` first maps the number through `clampToUnit`, and the outer rule keeps
    // the default where there is no number at all, as with "big".
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("note", &S::note).reading(record::keptIfUnusable()),
        record::field("amount", &S::amount)
            .reading(record::keptIfUnusable(record::numberOrNumberText)),
        record::field("count", &S::count).reading(record::clamped(0, 2)),
        record::field("guest", &S::guest).reading(record::clamped(0, 1)).noneKeptByCopies(),
        record::field("active", &S::active).reading(record::keptIfUnusable()),
        record::field("createdAt", &S::createdAt)
            .reading(record::lenientTimeOrNow)
            .writing(record::utcTime),
        record::field("closedAt", &S::closedAt)
            .reading(record::lenientTime)
            .writing(record::dateOnly),
        record::field("colour", &S::colour).reading(record::enumOrDefault()),
        record::field("accent", &S::accent)
            .reading(record::enumOr(Colour::darkBlue, core::TextMatch::trimmedAnyCase)),
        record::field("tags", &S::tags).reading(record::itemsAsText),
        record::field("inners", &S::inners).reading(record::keptIfUnusable()),
        record::field("main", &S::main).nullWhenNone(),
        record::field("place", &S::place).reading(record::clamped(0, 1)).writing(record::asIndex),
        record::field("spot", &S::spot).reading(record::clamped(0, 1)).writing(record::asIndex),
        record::field("notes", &S::notes).reading(record::itemsAsTextWithoutBlanks),
        record::field("share", &S::share)
            .reading(record::keptIfUnusable(record::mapped(&clampToUnit))),
        record::field("locked", &S::locked).keptByCopies(),
    };
  }
  // Includes `locked`, so a copy that should have kept it also shows up in whole-record
  // comparisons.
  bool operator==(const Ruled&) const = default;

  /// Reads with `now` as the time of reading; `tookNow` tells whether a field fell back to it.
  static Ruled fromJson(const nlohmann::json& j, DateTime now, bool* tookNow = nullptr);
  [[nodiscard]] std::string toJsonText() const;
  [[nodiscard]] std::string toTreeJsonText() const;
};

/// A line with a field that only the local cache keeps.
struct Entry {
  std::string name;
  // Left out of the wire form and present in the cache form. A record read from wire text
  // therefore has 0 here, whatever was set before writing.
  double refunded = 0;

  static constexpr std::string_view kTypeName = "Entry";
  static constexpr auto fields() {
    return core::record::FieldList{
        record::required("name", &Entry::name),
        record::field("refunded", &Entry::refunded, record::kNotWritten)};
  }
  bool operator==(const Entry&) const = default;
};

/// Entries nested at two depths, under a record that writes none as null but
/// for one key.
struct Ledger {
  // No `kWritePolicy` is declared here, so `last` at none is written as null. `memo` departs from
  // that with `leftOutWhenNone()`, the reverse of what `main` does in `Ruled`.
  std::string id;
  std::optional<std::string> memo;
  // The list and the single optional `last` hold the same type, so an option that reaches one kind
  // of nesting but not the other is noticed.
  List<Entry> entries;
  std::optional<Entry> last;

  static constexpr std::string_view kTypeName = "Ledger";
  static constexpr auto fields() {
    using S = Ledger;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("memo", &S::memo).leftOutWhenNone(),
        record::field("entries", &S::entries),
        record::field("last", &S::last),
    };
  }
  bool operator==(const Ledger&) const = default;

  static Ledger fromJsonText(std::string_view text);
  /// The form's text from each writer, which must agree.
  [[nodiscard]] std::string toJsonText(record::WriteForm form) const;
  [[nodiscard]] std::string toTreeJsonText(record::WriteForm form) const;
};

/// A line like Entry whose reading and writing are compiled once, in
/// record_fixture.cpp, and called from its parent: the form, the nones policy
/// and the time of reading must still reach it.
struct Slip {
  std::string name;
  double refunded = 0;
  std::optional<std::string> note;
  // Optional, yet an absent or unreadable value does not give none: the field's rule puts in the
  // time of reading. None occurs only when a slip is built in code.
  std::optional<DateTime> at;

  static constexpr std::string_view kTypeName = "Slip";
  static constexpr auto fields() {
    using S = Slip;
    return core::record::FieldList{
        record::required("name", &S::name),
        record::field("refunded", &S::refunded, record::kNotWritten),
        record::field("note", &S::note),
        record::field("at", &S::at).reading(record::lenientTimeOrNow),
    };
  }
  bool operator==(const Slip&) const = default;
  // Needs the matching `CORE_RECORD_JSON_DEFINE(Slip)` in exactly one source file.
  CORE_RECORD_JSON_OUT_OF_LINE(Slip);
};

/// Slips nested at two depths.
struct Book {
  // Has no rules, flags or policy of its own, so differences between the forms in its text come
  // from the slips.
  std::string id;
  List<Slip> slips;
  std::optional<Slip> last;

  static constexpr std::string_view kTypeName = "Book";
  static constexpr auto fields() {
    using S = Book;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("slips", &S::slips),
        record::field("last", &S::last),
    };
  }
  bool operator==(const Book&) const = default;

  // The time is needed although the book has no time field, because slips without `at` take it.
  static Book fromJsonText(std::string_view text, DateTime now, bool* tookNow = nullptr);
  // By default nones are written as the records declare them. `Nones::leftOut` drops them
  // throughout, down to the `note` of a nested slip.
  [[nodiscard]] std::string toJsonText(record::WriteForm form,
                                       record::Nones nones = record::Nones::asDeclared) const;
  [[nodiscard]] std::string toTreeJsonText(record::WriteForm form) const;
};

}  // namespace fixture
