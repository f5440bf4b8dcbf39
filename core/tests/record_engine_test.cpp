// Reading, writing, printing, comparing and copying records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json_direct.h"
#include "core/utils/json_text.h"
#include "record_engine_test_parts.h"

namespace record = core::record;

using core::RecordReadError;
using fixture::Colour;
using fixture::Inner;
using fixture::Sample;
using nlohmann::json;
using record_engine_test::expectDirectReadAsTree;
using record_engine_test::minimal;
using record_engine_test::sample;

namespace {

TEST(RecordRead, AbsentAndNullKeysTakeTheirDefaults) {
  json j = minimal();
  // A null must act as an absent key does: note ends up empty, while rate takes its default of 1.5
  // and not zero.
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
  // The text of createdAt has no zone mark, so it is read as local time.
  EXPECT_FALSE(s.createdAt.isUtc());
  EXPECT_EQ(s.accent, Colour::darkBlue);
  EXPECT_FALSE(s.trim.has_value());
  // A plain list without a key reads as empty, whereas the optional list extras keeps the
  // difference and holds nothing.
  EXPECT_TRUE(s.tags.empty());
  EXPECT_TRUE(s.inners.empty());
  EXPECT_FALSE(s.extras.has_value());
  EXPECT_FALSE(s.main.has_value());
}

TEST(RecordRead, UnknownKeysAreIgnored) {
  json j = minimal();
  // The unknown value is nested, so the reader has to pass over a whole subtree and not just a
  // scalar.
  j["somethingNew"] = json::object({{"deep", json::array({1, 2})}});
  EXPECT_NO_THROW(Sample::fromJson(j));
}

TEST(RecordRead, WholeNumbersTruncateTowardZeroAndRefuseOverflow) {
  struct Case {
    json value;
    std::optional<int64_t> expected;
  };
  // The upper limit is the delicate one. The largest int64_t, 9223372036854775807, has no exact
  // double and rounds up to 9223372036854775808.0, so a check for "not above the maximum" made in
  // doubles would let that value through. The lower limit is a power of two, is exact as a double,
  // and is accepted.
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
    // The same object goes through the direct reader as text, which must agree with the tree on
    // values and refusals alike.
    expectDirectReadAsTree(j.dump());
  }
}

TEST(RecordRead, BadValuesFailTheWholeRecord) {
  struct Case {
    const char* key;
    json value;
  };
  // Defaults stand in for absent or null values, not for bad ones: accent has a default, yet
  // "website" fails. amount has none, so its null fails too. Flags refuse 0 and 1, enumeration
  // names are case-sensitive, and one bad element fails the whole list.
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
    // The direct reader does not throw on a bad value; it returns an empty result, which tests as
    // false.
    EXPECT_FALSE(record::readRecordDirectly<Sample>(j.dump()));
  }
}

TEST(RecordRead, ErrorsSayWhereTheyHappened) {
  json j = minimal();
  // The first element is valid even without a price, so the failure must come from the second and
  // carry index 1.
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
    // what() holds the message alone, without the key; the path is kept apart and joined to it by
    // describe().
    EXPECT_STREQ(e.what(), "A value must be provided. Supported values: red, darkBlue");
  }
  // Starts over because the erased colour would still fail the read and hide the message for
  // accent.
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
  // The first four are valid JSON but not objects, the others are malformed. In the raw string,
  // \xff is four characters, an escape that JSON does not have. Parser errors must surface as
  // RecordReadError, not as the JSON library's own exception.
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
  // Under an unknown key the nesting is ignored. Under main, which takes an object, the outermost
  // array is already the wrong shape. Each parsed tree is a temporary, so it is moved into j and
  // not copied level by level.
  j["ignored"] = json::parse(deep);
  EXPECT_NO_THROW(Sample::fromJson(j));
  j["main"] = json::parse(deep);
  EXPECT_THROW(Sample::fromJson(j), RecordReadError);
}

TEST(RecordWrite, KeysInDeclarationOrderNoneAsNullRealsAsReals) {
  Sample s = Sample::fromJson(minimal());
  // secret is written here but left out of toString(), while refunded is the reverse: printed and
  // compared, but absent from the JSON.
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
  // Putting refunded back makes the two records equal, which proves it was the only thing lost.
  EXPECT_EQ(core::copyWith(back, [](Sample& x) { x.refunded = 5000; }), s);
  EXPECT_NE(s.toJsonText().find(R"("main":{"name":"m","price":1e+21})"), std::string::npos);
}

// The JSON library prints NaN and infinity as null, which would read back as a missing value, so
// the write has to refuse them.
TEST(RecordWrite, NonFiniteRealsFailInsteadOfBecomingNull) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    Sample s = sample();
    s.amount = bad;
    EXPECT_THROW((void)s.toJson(), core::JsonWriteError);
    // Restores a finite amount, so that the price inside the list is the only possible cause of
    // the second failure.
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
  // This is the same instant, but one value is UTC and the other local, and equality tells them
  // apart.
  b.createdAt = a.createdAt.toLocal();
  EXPECT_NE(a, b);

  b = sample();
  b.refunded = 0;  // not written, still compared
  EXPECT_NE(a, b);

  Sample z = sample();
  Sample nz = sample();
  // The two zeros compare equal although their bits differ, so the hash must treat them as one
  // value or a hash set would keep both.
  z.amount = 0.0;
  nz.amount = -0.0;
  EXPECT_EQ(z, nz);
  EXPECT_EQ(std::hash<Sample>{}(z), std::hash<Sample>{}(nz));

  std::unordered_set<Sample> set{a, sample(), b};
  // a and the fresh sample() are equal and collapse into one entry; b differs in refunded and
  // stays, which makes two.
  EXPECT_EQ(set.size(), 2u);
}

TEST(RecordCopy, TellsLeftOutFromClearedAndSharesLists) {
  const Sample s = sample();
  // The function edits the copy directly, so assigning nullopt clears a field, while a field it
  // does not touch keeps its value. The source record stays as it was.
  const Sample cleared = core::copyWith(s, [](Sample& x) { x.note = std::nullopt; });
  EXPECT_FALSE(cleared.note.has_value());
  EXPECT_EQ(s.note, "window seat");
  const Sample kept = core::copyWith(s, [](Sample& x) { x.count = 9; });
  EXPECT_EQ(kept.note, "window seat");
  EXPECT_EQ(kept.count, 9);
  // Copying a record shares its lists and does not duplicate the elements.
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
  // A list from an absent key and one read from [] end up on the same storage, as do a default
  // list and one built from an empty vector below.
  EXPECT_TRUE(a.tags.sharesStorageWith(b.tags));
  EXPECT_TRUE(core::List<std::string>().sharesStorageWith(
      core::List<std::string>(std::vector<std::string>{})));
}

}  // namespace
