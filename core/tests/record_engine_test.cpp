#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json_direct.h"
#include "core/utils/json_text.h"
#include "record_fixture.h"

namespace record = core::record;

using core::DateTime;
using core::RecordReadError;
using fixture::Book;
using fixture::Colour;
using fixture::Entry;
using fixture::Inner;
using fixture::Ledger;
using fixture::Ruled;
using fixture::Sample;
using fixture::Slip;
using nlohmann::json;

namespace {

const char* kMinimal =
    R"({"id":"s1","amount":5,"count":2.9,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red"})";

json minimal() {
  return json::parse(kMinimal);
}

Sample sample() {
  Sample s;
  s.id = "s1";
  s.note = "window seat";
  s.amount = 12000;
  s.weight = 0.25;
  s.count = 3;
  s.guest = 2;
  s.active = true;
  s.weighted = false;
  s.createdAt = DateTime::utc(2025, 3, 5, 14, 7, 9, 120);
  s.closedAt = DateTime::local(2025, 3, 5, 15, 0, 0);
  s.colour = Colour::darkBlue;
  s.trim = Colour::red;
  s.tags = {"a", "b"};
  s.inners = {Inner{"x", 5000}, Inner{"y", 0.1}};
  s.main = Inner{"m", 1e21};
  s.refunded = 5000;
  s.secret = "1234";
  return s;
}

// The direct reader must read a text exactly as the tree reader does, or
// leave it to the tree where that fails.
void expectDirectReadAsTree(const std::string& text) {
  std::optional<Sample> tree;
  try {
    tree = Sample::fromJsonText(text);
  } catch (const RecordReadError&) {
  }
  const std::optional<Sample> direct = record::readRecordDirectly<Sample>(text);
  ASSERT_EQ(direct.has_value(), tree.has_value()) << text;
  if (tree) {
    EXPECT_EQ(*direct, *tree) << text;
    EXPECT_EQ(direct->toString(), tree->toString());
  }
}

TEST(RecordRead, AbsentAndNullKeysTakeTheirDefaults) {
  json j = minimal();
  j["note"] = nullptr;
  j["rate"] = nullptr;
  const Sample s = Sample::fromJson(j);
  EXPECT_EQ(s.id, "s1");
  EXPECT_FALSE(s.note.has_value());
  EXPECT_EQ(s.amount, 5.0);
  EXPECT_EQ(s.rate, 1.5);
  EXPECT_FALSE(s.weight.has_value());
  EXPECT_EQ(s.count, 2);  // truncated toward zero
  EXPECT_EQ(s.level, 7);
  EXPECT_TRUE(s.takeaway);
  EXPECT_FALSE(s.weighted.has_value());
  EXPECT_FALSE(s.createdAt.isUtc());
  EXPECT_EQ(s.accent, Colour::darkBlue);
  EXPECT_FALSE(s.trim.has_value());
  EXPECT_TRUE(s.tags.empty());
  EXPECT_TRUE(s.inners.empty());
  EXPECT_FALSE(s.extras.has_value());
  EXPECT_FALSE(s.main.has_value());
}

TEST(RecordRead, UnknownKeysAreIgnored) {
  json j = minimal();
  j["somethingNew"] = json::object({{"deep", json::array({1, 2})}});
  EXPECT_NO_THROW(Sample::fromJson(j));
}

TEST(RecordRead, WholeNumbersTruncateTowardZeroAndRefuseOverflow) {
  struct Case {
    json value;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {3.0, 3},
      {json(std::numeric_limits<int64_t>::min()), std::numeric_limits<int64_t>::min()},
      {json(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max()},
      {json(uint64_t{9223372036854775808ULL}), std::nullopt},
      {1e300, std::nullopt},
      {-1e300, std::nullopt},
      {9223372036854775808.0, std::nullopt},
      {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    json j = minimal();
    j["count"] = c.value;
    if (c.expected) {
      EXPECT_EQ(Sample::fromJson(j).count, *c.expected);
    } else {
      EXPECT_THROW(Sample::fromJson(j), RecordReadError);
    }
    expectDirectReadAsTree(j.dump());
  }
}

TEST(RecordRead, BadValuesFailTheWholeRecord) {
  struct Case {
    const char* key;
    json value;
  };
  const Case cases[] = {
      {"id", 12},
      {"id", nullptr},
      {"amount", "5"},
      {"amount", true},
      {"amount", nullptr},
      {"rate", "1.5"},
      {"count", "12"},
      {"active", 0},
      {"active", 1},
      {"active", "true"},
      {"takeaway", 1},
      {"createdAt", "2025-3-05"},
      {"createdAt", "2025-03-05T1"},
      {"createdAt", "2025-03-05T14:07+05:3"},
      {"createdAt", 1741183629},
      {"closedAt", "yesterday"},
      {"colour", "Red"},
      {"colour", 0},
      {"accent", "website"},
      {"trim", ""},
      {"tags", "a,b"},
      {"tags", json::array({"a", 1})},
      {"tags", json::array({"a", nullptr})},
      {"inners", json::object()},
      {"inners", json::array({json::object({{"price", 1}})})},
      {"inners", json::array({"x"})},
      {"main", json::array()},
      {"main", json::object({{"name", 5}})},
      {"note", json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json j = minimal();
    j[c.key] = c.value;
    EXPECT_THROW(Sample::fromJson(j), RecordReadError);
    EXPECT_FALSE(record::readRecordDirectly<Sample>(j.dump()));
  }
}

TEST(RecordRead, ErrorsSayWhereTheyHappened) {
  json j = minimal();
  j["inners"] = json::array({json::object({{"name", "a"}}), json::object({{"name", 3}})});
  try {
    Sample::fromJson(j);
    FAIL() << "read should fail";
  } catch (const RecordReadError& e) {
    EXPECT_EQ(e.path(), "inners[1].name");
    EXPECT_EQ(e.describe(), "inners[1].name: expected a text, got number");
  }
}

TEST(RecordRead, EnumerationMessagesAreExact) {
  json j = minimal();
  j.erase("colour");
  try {
    Sample::fromJson(j);
    FAIL();
  } catch (const RecordReadError& e) {
    EXPECT_STREQ(e.what(), "A value must be provided. Supported values: red, darkBlue");
  }
  j = minimal();
  j["accent"] = "website";
  try {
    Sample::fromJson(j);
    FAIL();
  } catch (const RecordReadError& e) {
    EXPECT_STREQ(e.what(), "`website` is not one of the supported values: red, darkBlue");
  }
}

TEST(RecordRead, NonObjectsAndMalformedTextFail) {
  for (const char* text : {"[]", "3", "\"x\"", "null", "{", R"({"id":"\xff"})", ""}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Sample::fromJsonText(text), RecordReadError);
    EXPECT_FALSE(record::readRecordDirectly<Sample>(text));
  }
}

TEST(RecordRead, DeepNestingIsNoCrash) {
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  json j = minimal();
  j["ignored"] = json::parse(deep);
  EXPECT_NO_THROW(Sample::fromJson(j));
  j["main"] = json::parse(deep);
  EXPECT_THROW(Sample::fromJson(j), RecordReadError);
}

TEST(RecordWrite, KeysInDeclarationOrderNoneAsNullRealsAsReals) {
  Sample s = Sample::fromJson(minimal());
  EXPECT_EQ(s.toJsonText(),
            R"({"id":"s1","note":null,"amount":5.0,"rate":1.5,"weight":null,"count":2,"level":7,)"
            R"("guest":null,"active":true,"takeaway":true,"weighted":null,)"
            R"("createdAt":"2025-03-05T14:07:09.120","closedAt":null,"colour":"red",)"
            R"("accent":"darkBlue","trim":null,"tags":[],"inners":[],"extras":null,"main":null,)"
            R"("secret":""})");
}

TEST(RecordWrite, RoundTripKeepsEverythingButTheUnwrittenField) {
  const Sample s = sample();
  const Sample back = Sample::fromJsonText(s.toJsonText());
  EXPECT_EQ(back.refunded, 0.0);
  EXPECT_EQ(core::copyWith(back, [](Sample& x) { x.refunded = 5000; }), s);
  EXPECT_NE(s.toJsonText().find(R"("main":{"name":"m","price":1e+21})"), std::string::npos);
}

TEST(RecordWrite, NonFiniteRealsFailInsteadOfBecomingNull) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    Sample s = sample();
    s.amount = bad;
    EXPECT_THROW((void)s.toJson(), core::JsonWriteError);
    s = sample();
    s.inners = {Inner{"x", bad}};
    EXPECT_THROW((void)s.toJson(), core::JsonWriteError);
  }
}

TEST(RecordText, ListsEveryFieldButSecrets) {
  const Sample s = sample();
  EXPECT_EQ(s.toString(),
            "Sample(id: s1, note: window seat, amount: 12000.0, rate: 1.5, weight: 0.25, count: 3, "
            "level: 7, guest: 2, active: true, takeaway: true, weighted: false, "
            "createdAt: 2025-03-05 14:07:09.120Z, closedAt: 2025-03-05 15:00:00.000, "
            "colour: Colour.darkBlue, accent: Colour.darkBlue, trim: Colour.red, tags: [a, b], "
            "inners: [Inner(name: x, price: 5000.0), Inner(name: y, price: 0.1)], extras: null, "
            "main: Inner(name: m, price: 1e+21), refunded: 5000.0)");
}

TEST(RecordEquality, FieldByFieldWithListsByElement) {
  const Sample a = sample();
  Sample b = sample();  // lists are fresh objects with equal elements
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<Sample>{}(a), std::hash<Sample>{}(b));

  b.inners = {Inner{"y", 0.1}, Inner{"x", 5000}};
  EXPECT_NE(a, b);

  b = sample();
  b.createdAt = a.createdAt.toLocal();
  EXPECT_NE(a, b);

  b = sample();
  b.refunded = 0;  // not written, still compared
  EXPECT_NE(a, b);

  Sample z = sample();
  Sample nz = sample();
  z.amount = 0.0;
  nz.amount = -0.0;
  EXPECT_EQ(z, nz);
  EXPECT_EQ(std::hash<Sample>{}(z), std::hash<Sample>{}(nz));

  std::unordered_set<Sample> set{a, sample(), b};
  EXPECT_EQ(set.size(), 2u);
}

TEST(RecordCopy, TellsLeftOutFromClearedAndSharesLists) {
  const Sample s = sample();
  const Sample cleared = core::copyWith(s, [](Sample& x) { x.note = std::nullopt; });
  EXPECT_FALSE(cleared.note.has_value());
  EXPECT_EQ(s.note, "window seat");
  const Sample kept = core::copyWith(s, [](Sample& x) { x.count = 9; });
  EXPECT_EQ(kept.note, "window seat");
  EXPECT_EQ(kept.count, 9);
  EXPECT_TRUE(kept.inners.sharesStorageWith(s.inners));

  core::List<std::string> given{"q"};
  const Sample withList = core::copyWith(s, [&](Sample& x) { x.tags = given; });
  EXPECT_TRUE(withList.tags.sharesStorageWith(given));
}

TEST(RecordList, EmptyListsShareOneStorage) {
  const Sample a = Sample::fromJson(minimal());
  json j = minimal();
  j["tags"] = json::array();
  const Sample b = Sample::fromJson(j);
  EXPECT_TRUE(a.tags.sharesStorageWith(b.tags));
  EXPECT_TRUE(core::List<std::string>().sharesStorageWith(
      core::List<std::string>(std::vector<std::string>{})));
}

const DateTime kNow = DateTime::utc(2025, 3, 5, 12, 0);

json ruledBase() {
  return json{{"id", "r1"}, {"createdAt", "2025-03-05T09:30:00Z"}};
}

Ruled ruled(void (*edit)(Ruled&) = [](Ruled&) {}) {
  Ruled r;
  r.id = "r1";
  r.createdAt = DateTime::utc(2025, 3, 5, 9, 30).toLocal();
  edit(r);
  return r;
}

TEST(RecordRules, ReadingRules) {
  struct Case {
    const char* key;
    json value;                     // null: the key is absent
    std::optional<Ruled> expected;  // none: the read fails
  };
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
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json j = ruledBase();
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
  bool tookNow = true;
  (void)Ruled::fromJson(ruledBase(), kNow, &tookNow);
  EXPECT_FALSE(tookNow);
  json j = ruledBase();
  j["createdAt"] = "soon";
  (void)Ruled::fromJson(j, kNow, &tookNow);
  EXPECT_TRUE(tookNow);
}

TEST(RecordRules, WritingRulesAndTheLeaveOutPolicy) {
  struct Case {
    const char* name;
    Ruled record;
    const char* text;
  };
  const Case cases[] = {
      {"none left out but where the field says null", ruled(),
       R"({"id":"r1","amount":0.0,"count":0,"active":true,"createdAt":"2025-03-05T09:30:00.000Z",)"
       R"("colour":"red","tags":["t"],"inners":[],"main":null,"place":0,"notes":[],)"
       R"("share":1.0,"locked":false})"},
      {"every field set", ruled([](Ruled& r) {
         r.note = "n";
         r.guest = 1;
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
    EXPECT_EQ(Ruled::fromJson(json::parse(c.text), kNow), c.record);
  }
}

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
  EXPECT_EQ(core::copyWith(original, [](Ruled& c) { c.guest = 0; }).guest,
            std::optional<int64_t>(0));
  EXPECT_EQ(core::copyWith(ruled(), [](Ruled& c) { c.locked = true; }).locked, false);
}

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
  EXPECT_EQ(Ledger::fromJsonText(wire).entries[0].refunded, 0.0);

  // A key left out while none, written once set, in a record that otherwise writes null.
  ledger.memo = "m";
  ledger.last = std::nullopt;
  EXPECT_EQ(ledger.toJsonText(record::WriteForm::wire),
            R"({"id":"l1","memo":"m","entries":[{"name":"a"}],"last":null})");
}

TEST(RecordWrite, ANestedRecordCompiledOnItsOwnTakesItsParentsFormNonesAndTimeOfReading) {
  const DateTime at = DateTime::utc(2025, 3, 5, 9, 30).toLocal();
  const std::string atText = "\"at\":\"" + at.toIso8601() + "\"";
  Book book;
  book.id = "b1";
  book.slips = {Slip{"a", 5, std::nullopt, at}};
  book.last = Slip{"b", 7, "n", at};
  const std::string wire = R"({"id":"b1","slips":[{"name":"a","note":null,)" + atText +
                           R"(}],"last":{"name":"b","note":"n",)" + atText + "}}";
  const std::string cache = R"({"id":"b1","slips":[{"name":"a","refunded":5.0,"note":null,)" +
                            atText + R"(}],"last":{"name":"b","refunded":7.0,"note":"n",)" +
                            atText + "}}";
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
  const Book read = Book::fromJsonText(R"({"id":"b1","slips":[{"name":"a"}]})", kNow, &tookNow);
  EXPECT_TRUE(tookNow);
  EXPECT_EQ(read.slips[0].at, std::optional<DateTime>(kNow.toLocal()));

  try {
    (void)Book::fromJsonText(R"({"id":"b1","slips":[{"name":"a"},{"name":3}]})", kNow);
    FAIL() << "a slip without a text name was read";
  } catch (const RecordReadError& e) {
    EXPECT_EQ(e.path(), "slips[1].name");
  }
}

// Mutated objects must give a record or a read error, never a crash or any
// other exception; run it under the sanitizer build to catch undefined behaviour.
TEST(RecordRead, MutatedInputsGiveOnlyReadErrors) {
  std::mt19937_64 rng(20251227);
  const json base = sample().toJson().get<json>();
  const std::vector<std::string> keys = [&] {
    std::vector<std::string> k;
    for (auto it = base.begin(); it != base.end(); ++it) k.push_back(it.key());
    k.push_back("inners");
    return k;
  }();
  const json values[] = {nullptr,
                         true,
                         false,
                         0,
                         -1,
                         2.5,
                         1e300,
                         -1e300,
                         1e-320,
                         uint64_t{18446744073709551615ULL},
                         "",
                         "red",
                         "2025-03-05",
                         "2025-02-30T25:61",
                         "\u00a0",
                         json::array(),
                         json::array({1, "a"}),
                         json::object(),
                         json::object({{"name", "n"}}),
                         json::array({json::object({{"name", 1}})})};
  size_t ok = 0;
  size_t failed = 0;
  size_t ruledOk = 0;
  size_t ruledFailed = 0;
  for (int round = 0; round < 10000; ++round) {
    json j = base;
    const int mutations = 1 + static_cast<int>(rng() % 4);
    for (int m = 0; m < mutations; ++m) {
      const auto& key = keys[rng() % keys.size()];
      switch (rng() % 3) {
        case 0:
          j.erase(key);
          break;
        case 1:
          j[key] = values[rng() % std::size(values)];
          break;
        default:
          if (j.contains("inners") && j["inners"].is_array() && !j["inners"].empty() &&
              j["inners"][0].is_object()) {
            j["inners"][0][rng() % 2 ? "name" : "price"] = values[rng() % std::size(values)];
          }
      }
    }
    try {
      const Sample s = Sample::fromJson(j);
      (void)s.toString();
      ++ok;
    } catch (const RecordReadError&) {
      ++failed;
    }
    expectDirectReadAsTree(j.dump());
    // The same object read by a record of field rules, most of which never fail.
    try {
      const Ruled r = Ruled::fromJson(j, kNow);
      (void)r.toJsonText();
      ++ruledOk;
    } catch (const RecordReadError&) {
      ++ruledFailed;
    }
  }
  EXPECT_GT(ok, 0u);
  EXPECT_GT(failed, 0u);
  EXPECT_GT(ruledOk, 0u);
  EXPECT_GT(ruledFailed, 0u);
}

// What the mutations never make: keys out of order, unknown values of every
// shape, nesting under unknown keys, the same text with garbage after it.
TEST(RecordRead, TheDirectReaderReadsEveryTextAsTheTreeDoes) {
  const std::string full = sample().toJson().dump();
  const std::string minimalText = kMinimal;
  const std::string texts[] = {
      full,
      minimalText,
      R"({"colour":"red","createdAt":"2025-03-05T14:07:09Z","active":false,"count":-3,"amount":1,"id":"z"})",
      R"({"x":{"id":5,"a":[{"b":[null,{}]}]},"id":"s1","y":[1,"two",[3]],"amount":5,"count":2,)"
      R"("z":null,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red","w":true})",
      R"({"id":"s1","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120",)"
      R"("colour":"red","inners":[{"name":"a","price":1,"extra":[1]},{"price":null,"name":"b"}],)"
      R"("extras":[],"main":{"name":"m"},"tags":[],"note":null,"trim":null})",
      R"( {"id":"s1","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red"} )",
      minimalText + " x",
      minimalText + "{}",
      R"({"id":"s1","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red",)"
      R"("inners":[{"name":"a"},null]})",
      R"({"id":"s1","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red",)"
      R"("inners":[{"name":"a"}],"tags":[["a"]]})",
      R"({"id":"s1","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red",)"
      R"("main":null,"extras":null,"secret":"s","refunded":2})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectDirectReadAsTree(text);
  }
  // The tree keeps the last of a repeated key; the direct reader leaves it to the tree.
  for (
      const char* twice :
      {R"({"id":"a","id":"b","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red"})",
       R"({"id":"s1","amount":5,"count":2,"active":true,"createdAt":"2025-03-05T14:07:09.120","colour":"red",)"
       R"("main":{"name":"m","name":"n"}})"}) {
    EXPECT_NO_THROW(Sample::fromJsonText(twice));
    EXPECT_FALSE(record::readRecordDirectly<Sample>(twice)) << twice;
  }
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  expectDirectReadAsTree(minimalText.substr(0, minimalText.size() - 1) + ",\"ignored\":" + deep +
                         "}");
  expectDirectReadAsTree(minimalText.substr(0, minimalText.size() - 1) + ",\"main\":" + deep + "}");
}

}  // namespace
