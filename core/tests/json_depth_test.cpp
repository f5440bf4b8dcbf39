/*
 * Checks that the JSON entry points share one nesting limit of 64 levels and report deeper text as
 * malformed. A table puts the readers behind one yes-or-no call, so the same texts run through
 * each. Further tests make sure that ordinary syntax errors keep their own error id, and that
 * product lists and message frames turn the refusal into a record error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/models/product.h"
#include "core/records/record_error.h"
#include "core/records/record_json.h"
#include "core/utils/json_parse.h"
#include "core/ws/ws_message.h"

namespace core {
namespace {

// `levels` arrays, each holding the next; the innermost holds 1.
std::string nested(int levels, std::string_view inner = "1") {
  // The inner text can add a level of its own: nested(2, "{}") gives [[{}]], which is three deep.
  return std::string(static_cast<size_t>(levels), '[') + std::string(inner) +
         std::string(static_cast<size_t>(levels), ']');
}

// Every reader of JSON text, each as: whether it read the text.
struct Reader {
  const char* name;
  // A refusal may come as false or as an exception; the caller has to handle both.
  std::function<bool(const std::string&)> reads;
};

// Success shows only in the isArray flag, so the elements themselves are ignored.
bool readsArrayElements(const std::string& text) {
  bool isArray = false;
  (void)parseJsonArrayElements(
      text, [](nlohmann::json&) {}, isArray);
  return isArray;
}

const Reader kReaders[] = {
    {"parseJson", [](const std::string& t) { return !parseJson(t).is_discarded(); }},
    {"parseOrderedJson", [](const std::string& t) { return !parseOrderedJson(t).is_discarded(); }},
    {"parseJsonOrDiscarded",
     [](const std::string& t) { return !parseJsonOrDiscarded(t).is_discarded(); }},
    {"parseOrderedJsonOrDiscarded",
     [](const std::string& t) { return !parseOrderedJsonOrDiscarded(t).is_discarded(); }},
    {"parseJsonArrayElements", readsArrayElements},
    {"parseJsonText", [](const std::string& t) { return record::parseJsonText(t).is_array(); }},
};

// Refused as it is read: the library copies and writes a value by recursion,
// which a hundred thousand levels took past the end of the stack.
TEST(JsonDepth, EveryReaderTakesSixtyFourLevelsAndRefusesMoreAsMalformedText) {
  const std::string deepest = nested(kMaxJsonDepth);
  const std::string oneMore = nested(kMaxJsonDepth + 1);
  const std::string hostile = nested(100'000);
  // 63 arrays, the empty object inside them and the object around them make 65, so objects and
  // arrays count towards the same limit.
  const std::string inObjects =
      std::string(R"({"a":)") + nested(kMaxJsonDepth - 1, "{}") + "}";  // 65 with the object
  for (const auto& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    EXPECT_TRUE(reader.reads(deepest));
    for (const std::string* text : {&oneMore, &hostile, &inObjects}) {
      bool refused = false;
      try {
        refused = !reader.reads(*text);
      } catch (const nlohmann::json::parse_error& e) {
        // A parse error with any other id leaves refused false, so failing for a different reason
        // doesn't pass.
        refused = e.id == kJsonTooDeepErrorId;
        EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos)
            << e.what();
      } catch (const RecordReadError& e) {
        refused = e.describe().find("nested deeper than 64 levels") != std::string::npos;
      }
      // Prints only the first 80 characters, as the longest text has over 200,000.
      EXPECT_TRUE(refused) << text->substr(0, 80);
    }
  }
  // What was read is a value the library copies and writes like any other.
  const nlohmann::json read = parseJson(deepest);
  // The copy is the point of the check and must not become a reference.
  const nlohmann::json copy = read;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.dump(), deepest);
}

TEST(JsonDepth, MalformedTextStillFailsAsMalformed) {
  EXPECT_THROW((void)parseJson("[[1]"), nlohmann::json::parse_error);
  EXPECT_THROW((void)parseJson("[1] 2"), nlohmann::json::parse_error);
  EXPECT_TRUE(parseJsonOrDiscarded("{\"a\":").is_discarded());
  try {
    (void)parseJson("[[1]");
  } catch (const nlohmann::json::parse_error& e) {
    // The limit's id is kept apart from ordinary syntax errors, so a caller can tell the two by
    // id.
    EXPECT_NE(e.id, kJsonTooDeepErrorId);
  }
}

TEST(JsonDepth, ProductsAndFramesTooDeepFailAsTheirRecordsDo) {
  // The 80 arrays under tags are past the limit by themselves, before the list and the product are
  // counted.
  const std::string deepProduct = R"([{"id":"p1","name":"Tea","tags":)" + nested(80) + "}]";
  EXPECT_THROW((void)Product::listFromJsonText(deepProduct), RecordReadError);
  const std::string frame = R"({"type":"order.updated","payload":{"x":)" + nested(100'000) + "}}";
  try {
    (void)WsMessage::decode(frame);
    // Without this, a decode that returned normally would skip the catch block and the test would
    // pass.
    ADD_FAILURE() << "a frame too deep was read";
  } catch (const RecordReadError& e) {
    EXPECT_EQ(e.describe(), "not valid JSON (nested deeper than 64 levels)");
  }
}

}  // namespace
}  // namespace core
