// The field rules of records, and the forms nested records are written in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "record_engine_test_parts.h"

namespace record = core::record;

using core::DateTime;
using core::RecordReadError;
using fixture::Book;
using fixture::Colour;
using fixture::Entry;
using fixture::Inner;
using fixture::Ledger;
using fixture::Ruled;
using fixture::Slip;
using nlohmann::json;
using record_engine_test::kNow;

namespace {

// `id` is required, and a readable `createdAt` keeps the time fallback out of cases that are about
// another key.
json ruledBase() {
  return json{{"id", "r1"}, {"createdAt", "2025-03-05T09:30:00Z"}};
}

// Builds the record that `ruledBase()` is expected to read to, then applies the case's edit. The
// two helpers must change together, or the cases that expect a plain `ruled()` fail. Local time is
// used because the lenient reader is expected to turn the UTC text into it.
Ruled ruled(void (*edit)(Ruled&) = [](Ruled&) {}) {
  Ruled r;
  r.id = "r1";
  r.createdAt = DateTime::utc(2025, 3, 5, 9, 30).toLocal();
  edit(r);
  return r;
}

// Each case changes one key of the base object and compares the whole record, so a rule that
// disturbs a neighbouring field fails as well. A case that expects `ruled()` says that the input
// left the default in place, or produced a value equal to it.
TEST(RecordRules, ReadingRules) {
  struct Case {
    const char* key;
    json value;                     // null: the key is absent
    std::optional<Ruled> expected;  // none: the read fails
  };
  // Some results need a second look. For `count`, 1.9 gives 1, so the fraction is cut off:
  // rounding would give 2, which the range 0..2 also allows. 1e300 and the largest `uint64_t` do
  // not fit an `int64_t`, so they must be brought into range before they are converted. For
  // `share`, 2.5 is clamped to 1, which is also the default, hence the plain `ruled()`. For
  // `accent`, unknown text gives `darkBlue`, while an absent key leaves none.
  const Case cases[] = {
      // An enumeration with a fallback: any case, then the default or the given value.
      {"colour", "DARKBLUE", ruled([](Ruled& r) { r.colour = Colour::darkBlue; })},
      {"colour", "website", ruled()},
      {"colour", " red", ruled()},  // not trimmed: no match, so the default
      {"colour", 3, std::nullopt},
      {"accent", " Red\t", ruled([](Ruled& r) { r.accent = Colour::red; })},
      {"accent", "website", ruled([](Ruled& r) { r.accent = Colour::darkBlue; })},
      {"accent", nullptr, ruled()},
      // A lenient time: unreadable gives none, or the time of reading as local time.
      {"closedAt", "2025-03-10T23:30:00Z",
       ruled([](Ruled& r) { r.closedAt = DateTime::utc(2025, 3, 10, 23, 30).toLocal(); })},
      {"closedAt", "later", ruled()},
      {"closedAt", "", ruled()},
      {"closedAt", 20250301, ruled()},
      {"createdAt", "soon", ruled([](Ruled& r) { r.createdAt = kNow.toLocal(); })},
      {"createdAt", nullptr, ruled([](Ruled& r) { r.createdAt = kNow.toLocal(); })},
      {"createdAt", json::array(), ruled([](Ruled& r) { r.createdAt = kNow.toLocal(); })},
      // A whole number moved into its range, however far out it lies.
      {"count", 7, ruled([](Ruled& r) { r.count = 2; })},
      {"count", -5, ruled()},
      {"count", 1.9, ruled([](Ruled& r) { r.count = 1; })},
      {"count", 1e300, ruled([](Ruled& r) { r.count = 2; })},
      {"count", -1e300, ruled()},
      {"count", uint64_t{18446744073709551615ULL}, ruled([](Ruled& r) { r.count = 2; })},
      {"count", "1", std::nullopt},
      {"guest", 2, ruled([](Ruled& r) { r.guest = 1; })},
      {"guest", nullptr, ruled()},
      // List items as their text form; an array, even an empty one, replaces the default.
      {"tags", json::array({3, "a", 2.5, true, nullptr, json::array({1})}),
       ruled([](Ruled& r) { r.tags = {"3", "a", "2.5", "true", "null", "[1]"}; })},
      {"tags", json::array(), ruled([](Ruled& r) { r.tags = {}; })},
      {"tags", "a", std::nullopt},
      // A value kept where it is unusable.
      {"note", 5, ruled()},
      {"note", "", ruled([](Ruled& r) { r.note = ""; })},
      {"active", "yes", ruled()},
      {"active", false, ruled([](Ruled& r) { r.active = false; })},
      {"inners", json::array({json::object({{"name", 3}})}), ruled()},
      {"inners", json::array({json::object({{"name", "i"}})}), ruled([](Ruled& r) {
         // The item has no `price`, so that field keeps its member default of 0. In the case
         // before, `name` is a number, which makes the whole list unusable and leaves the field as
         // it was.
         r.inners = {Inner{"i", 0}};
       })},
      {"amount", " +1.5e3 ", ruled([](Ruled& r) { r.amount = 1500; })},
      {"amount", 7, ruled([](Ruled& r) { r.amount = 7; })},
      {"amount", "12abc", ruled()},
      {"amount", "Infinity", ruled()},
      {"amount", "1e400", ruled()},
      {"amount", true, ruled()},
      // An enumeration by its index, moved into its range.
      {"place", 1, ruled([](Ruled& r) { r.place = Colour::darkBlue; })},
      {"place", -3, ruled()},
      {"place", 1e300, ruled([](Ruled& r) { r.place = Colour::darkBlue; })},
      {"place", "darkBlue", std::nullopt},
      {"spot", 0.5, ruled([](Ruled& r) { r.spot = Colour::red; })},
      {"spot", 7, ruled([](Ruled& r) { r.spot = Colour::darkBlue; })},
      // Items as text without the blank ones, the others untrimmed.
      {"notes", json::array({" ", " a b ", "", 7, "\t"}), ruled([](Ruled& r) {
         // Of the five items, " ", "" and the tab are dropped as blank. The number 7 is kept as
         // "7", and " a b " keeps its outer spaces because trimming decides only whether an item
         // is blank.
         r.notes = {" a b ", "7"};
       })},
      {"notes", json::object(), std::nullopt},
      // A value passed through a function, kept where unusable.
      {"share", 2.5, ruled()},
      {"share", 0.25, ruled([](Ruled& r) { r.share = 0.25; })},
      {"share", -1, ruled([](Ruled& r) { r.share = 0; })},
      {"share", "big", ruled()},
      // Without a rule a field stays strict, also inside a record with rules.
      {"main", json::object({{"name", 5}}), std::nullopt},
      {"id", nullptr, std::nullopt},
  };
  // The trace names key and value, since all cases fail at the same two assertions below.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json j = ruledBase();
    // A null in the table removes the key instead of storing a JSON null. For `id` this takes away
    // a required key, so the read must throw; for `createdAt` it takes away the base value, so the
    // read must fall back to `kNow`.
    if (c.value.is_null()) {
      j.erase(c.key);
    } else {
      j[c.key] = c.value;
    }
    if (c.expected) {
      EXPECT_EQ(Ruled::fromJson(j, kNow), *c.expected);
    } else {
      EXPECT_THROW(Ruled::fromJson(j, kNow), RecordReadError);
    }
  }
}

TEST(RecordRules, TheReaderTellsWhetherItFellBackToNow) {
  // Starting from true shows that a read without a fallback writes false, and does not just leave
  // the flag alone.
  bool tookNow = true;
  (void)Ruled::fromJson(ruledBase(), kNow, &tookNow);
  EXPECT_FALSE(tookNow);
  json j = ruledBase();
  // "soon" is not a readable time, so `createdAt` takes `kNow` and the flag must flip.
  j["createdAt"] = "soon";
  (void)Ruled::fromJson(j, kNow, &tookNow);
  EXPECT_TRUE(tookNow);
}

// Checks three things for a record: both writers give the same exact text, keys come in the order
// of `fields()`, and reading that text returns an equal record. The last makes the values below
// matter, because a writing rule may drop detail that a read cannot bring back.
TEST(RecordRules, WritingRulesAndTheLeaveOutPolicy) {
  struct Case {
    const char* name;
    Ruled record;
    const char* text;
  };
  // The first record has six fields at none. `note`, `guest`, `closedAt`, `accent` and `spot`
  // vanish from the text, while `main` appears as null because it is declared with
  // `nullWhenNone()`. `place` is not optional, so it is written as its index 0.
  const Case cases[] = {
      {"none left out but where the field says null", ruled(),
       R"({"id":"r1","amount":0.0,"count":0,"active":true,"createdAt":"2025-03-05T09:30:00.000Z",)"
       R"("colour":"red","tags":["t"],"inners":[],"main":null,"place":0,"notes":[],)"
       R"("share":1.0,"locked":false})"},
      {"every field set", ruled([](Ruled& r) {
         r.note = "n";
         r.guest = 1;
         // Midnight local time is chosen because this field is written as a date alone. With a
         // time of day, the text would still be "2025-03-10" and the record read back would
         // differ.
         r.closedAt = DateTime::local(2025, 3, 10);
         r.accent = Colour::darkBlue;
         r.main = Inner{"m", 1};
         r.place = Colour::darkBlue;
         r.spot = Colour::darkBlue;
         r.notes = {"x"};
         r.share = 0.5;
         r.locked = true;
       }),
       R"({"id":"r1","note":"n","amount":0.0,"count":0,"guest":1,"active":true,)"
       R"("createdAt":"2025-03-05T09:30:00.000Z","closedAt":"2025-03-10","colour":"red",)"
       R"("accent":"darkBlue","tags":["t"],"inners":[],"main":{"name":"m","price":1.0},)"
       R"("place":1,"spot":1,"notes":["x"],"share":0.5,"locked":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.record.toJsonText(), c.text);
    EXPECT_EQ(c.record.toTreeJsonText(), c.text);
    // Works for the first record too: keys that were left out read back as none, and so does the
    // null of `main`.
    EXPECT_EQ(Ruled::fromJson(json::parse(c.text), kNow), c.record);
  }
}

// The two guards differ in strength. `noneKeptByCopies()` undoes a change to none but lets another
// value through, whereas `keptByCopies()` undoes any change. Unguarded fields such as `note` and
// `count` follow the edit.
TEST(RecordRules, CopiesKeepWhatTheirFieldsSayTheyKeep) {
  const Ruled original = ruled([](Ruled& r) {
    r.guest = 1;
    r.locked = true;
  });
  const Ruled copy = core::copyWith(original, [](Ruled& c) {
    c.guest = std::nullopt;  // kept: only the record's own reset clears it
    c.locked = false;        // kept: only a read changes it
    c.note = "n";
    c.count = 2;
  });
  EXPECT_EQ(copy.guest, std::optional<int64_t>(1));
  EXPECT_TRUE(copy.locked);
  EXPECT_EQ(copy.note, std::optional<std::string>("n"));
  EXPECT_EQ(copy.count, 2);
  // Zero is a value and not none, so it replaces the original 1.
  EXPECT_EQ(core::copyWith(original, [](Ruled& c) { c.guest = 0; }).guest,
            std::optional<int64_t>(0));
  // The opposite direction of the check above: `locked` starts false here, and the edit to true is
  // dropped too.
  EXPECT_EQ(core::copyWith(ruled(), [](Ruled& c) { c.locked = true; }).locked, false);
}

// `refunded` is declared with `kNotWritten`, so the wire form omits it and the cache form includes
// it. The ledger itself has no such field; the form has to travel down to the entries in the list
// and to the single entry in `last`.
TEST(RecordWrite, TheCacheFormReachesNestedRecords) {
  Ledger ledger;
  ledger.id = "l1";
  ledger.entries = {Entry{"a", 5}};
  ledger.last = Entry{"b", 7};
  const std::string wire = R"({"id":"l1","entries":[{"name":"a"}],"last":{"name":"b"}})";
  const std::string cache =
      R"({"id":"l1","entries":[{"name":"a","refunded":5.0}],"last":{"name":"b","refunded":7.0}})";
  EXPECT_EQ(ledger.toJsonText(record::WriteForm::wire), wire);
  EXPECT_EQ(ledger.toTreeJsonText(record::WriteForm::wire), wire);
  EXPECT_EQ(ledger.toJsonText(record::WriteForm::cache), cache);
  EXPECT_EQ(ledger.toTreeJsonText(record::WriteForm::cache), cache);
  EXPECT_EQ(Ledger::fromJsonText(cache), ledger);
  // The wire text never carried the 5 that was set above, so the entry falls back to its default.
  EXPECT_EQ(Ledger::fromJsonText(wire).entries[0].refunded, 0.0);

  // A key left out while none, written once set, in a record that otherwise writes null.
  ledger.memo = "m";
  // With `last` cleared, one text shows both treatments of none: `last` follows the record's
  // policy and becomes null. `memo`, absent from the earlier texts, appears now that it has a
  // value.
  ledger.last = std::nullopt;
  EXPECT_EQ(ledger.toJsonText(record::WriteForm::wire),
            R"({"id":"l1","memo":"m","entries":[{"name":"a"}],"last":null})");
}

TEST(RecordWrite, ANestedRecordCompiledOnItsOwnTakesItsParentsFormNonesAndTimeOfReading) {
  // The expected texts take the time from `toIso8601()` on the same value, so they hold in
  // whatever time zone the test runs.
  const DateTime at = DateTime::utc(2025, 3, 5, 9, 30).toLocal();
  const std::string atText = "\"at\":\"" + at.toIso8601() + "\"";
  Book book;
  book.id = "b1";
  // The first slip has no `note` and the second has one, so the texts show a nested none next to a
  // nested value.
  book.slips = {Slip{"a", 5, std::nullopt, at}};
  book.last = Slip{"b", 7, "n", at};
  const std::string wire = R"({"id":"b1","slips":[{"name":"a","note":null,)" + atText +
                           R"(}],"last":{"name":"b","note":"n",)" + atText + "}}";
  const std::string cache = R"({"id":"b1","slips":[{"name":"a","refunded":5.0,"note":null,)" +
                            atText + R"(}],"last":{"name":"b","refunded":7.0,"note":"n",)" +
                            atText + "}}";
  // Differs from `cache` only in the missing `"note":null` of the first slip. The option is passed
  // to the book, so its effect on a slip proves that it reaches the nested writer.
  const std::string cacheWithoutNones =
      R"({"id":"b1","slips":[{"name":"a","refunded":5.0,)" + atText +
      R"(}],"last":{"name":"b","refunded":7.0,"note":"n",)" + atText + "}}";
  EXPECT_EQ(book.toJsonText(record::WriteForm::wire), wire);
  EXPECT_EQ(book.toTreeJsonText(record::WriteForm::wire), wire);
  EXPECT_EQ(book.toJsonText(record::WriteForm::cache), cache);
  EXPECT_EQ(book.toTreeJsonText(record::WriteForm::cache), cache);
  EXPECT_EQ(book.toJsonText(record::WriteForm::cache, record::Nones::leftOut), cacheWithoutNones);

  bool tookNow = true;
  EXPECT_EQ(Book::fromJsonText(cache, kNow, &tookNow), book);
  EXPECT_FALSE(tookNow);
  // The slip has no `at`, so it takes the time given to the book's read. The flag has to come back
  // up the same way, from the slip to the caller of `Book::fromJsonText`.
  const Book read = Book::fromJsonText(R"({"id":"b1","slips":[{"name":"a"}]})", kNow, &tookNow);
  EXPECT_TRUE(tookNow);
  EXPECT_EQ(read.slips[0].at, std::optional<DateTime>(kNow.toLocal()));

  // The exception is caught by hand because its path is checked as well as its type. The first
  // slip is valid, so the failure lies in the second, which counts from zero as `slips[1]`.
  try {
    (void)Book::fromJsonText(R"({"id":"b1","slips":[{"name":"a"},{"name":3}]})", kNow);
    FAIL() << "a slip without a text name was read";
  } catch (const RecordReadError& e) {
    EXPECT_EQ(e.path(), "slips[1].name");
  }
}

}  // namespace
