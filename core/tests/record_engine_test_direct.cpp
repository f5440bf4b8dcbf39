// Mutated and unusual texts: read errors only, and the direct reader
// agreeing with the tree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json_direct.h"
#include "record_engine_test_parts.h"

namespace record = core::record;

using core::RecordReadError;
using fixture::Ruled;
using fixture::Sample;
using nlohmann::json;
using record_engine_test::expectDirectReadAsTree;
using record_engine_test::kMinimal;
using record_engine_test::kNow;
using record_engine_test::sample;

namespace {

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

// The direct reader lexes plain texts itself and hands the rest to the JSON
// library: either way each text reads as the tree reads it.
TEST(RecordRead, EveryLexicalFormReadsAsTheTreeReadsIt) {
  // kMinimal with one value's text replaced; none of its values holds ',' or '}'.
  const auto with = [](const std::string& key, const std::string& raw) {
    std::string text = kMinimal;
    const std::string name = "\"" + key + "\":";
    const size_t at = text.find(name) + name.size();
    return text.replace(at, text.find_first_of(",}", at) - at, raw);
  };
  const std::pair<const char*, const char*> values[] = {
      // Strings: escapes, raw UTF-8 well and badly formed, control bytes.
      {"id", R"("a\"b\\c\/d\b\f\n\r\t")"},
      {"id", R"("\u00e9\ud83d\ude00")"},
      {"id", R"("\ud83d")"},
      {"id", R"("\x")"},
      {"id", "\"Taom \xd1\x91 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"id", "\"\xc0\xaf\""},
      {"id", "\"\xe0\x80\x80\""},
      {"id", "\"\xed\xa0\x80\""},
      {"id", "\"\xf4\x90\x80\x80\""},
      {"id", "\"\xd1\""},
      {"id", "\"\x80\""},
      {"id", "\"a\x01\""},
      {"id", "\"\""},
      {"id", "\"s1"},
      // Numbers of every form, in range and out, as a real and as a whole.
      {"amount", "0"},
      {"amount", "-0"},
      {"amount", "-0.0"},
      {"amount", "1e2"},
      {"amount", "1E+2"},
      {"amount", "1.5e-3"},
      {"amount", "-2.25"},
      {"amount", "0.1"},
      {"amount", "1e400"},
      {"amount", "-1e400"},
      {"amount", "1e-320"},
      {"amount", "01"},
      {"amount", "-"},
      {"amount", "1."},
      {"amount", ".5"},
      {"amount", "1e"},
      {"amount", "+1"},
      {"amount", "18446744073709551616"},
      {"count", "18446744073709551615"},
      {"count", "9223372036854775807"},
      {"count", "9223372036854775808"},
      {"count", "-9223372036854775808"},
      {"count", "-9223372036854775809"},
      {"count", "-3"},
      {"count", "1e3"},
      // Literals.
      {"active", "false"},
      {"active", "tru"},
      {"active", "truex"},
      {"active", "null"},
      {"active", "nul"},
      // Whitespace the grammar allows and a byte it does not.
      {"active", " \t\r\n true \n"},
      {"active", "\ftrue"},
  };
  for (const auto& [key, raw] : values) {
    const std::string text = with(key, raw);
    SCOPED_TRACE(text);
    expectDirectReadAsTree(text);
  }
  const std::string minimalText = kMinimal;
  const std::string open = minimalText.substr(0, minimalText.size() - 1);
  const std::string structures[] = {
      "\xef\xbb\xbf" + minimalText,
      open + ",}",
      open + R"(,"tags":["a",]})",
      open + R"(,"tags":["a" "b"]})",
      open + R"(,"tags" ["a"]})",
      open + R"(,"tags":["a"})",
      open + R"(,"inners":[{}, {"name":"x"}],"extras":[ ],"main":{ "name" : "m" }})",
      open + R"(,"x":{"y":[[],{},[{}]]},"":1})",
      open,
      minimalText + "]",
      "[" + minimalText + "]",
      "\"s1\"",
      "",
      " ",
  };
  for (const std::string& text : structures) {
    SCOPED_TRACE(text);
    expectDirectReadAsTree(text);
  }
}
}  // namespace
