/*
 * Loads JSON fixtures and compares payloads with their golden cases as dumped text. The ordered
 * JSON type is used from parsing to dumping, because a sorted one would hide a change in key
 * order.
 */
#include "cashier/features/print/tests/payload_goldens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"

namespace cashier {

std::string readFixture(const std::string& file) {
  std::string path = PRINT_FIXTURE_DIR;
  path += '/';
  path += file;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void expectGoldenPayload(const std::string& file, const std::string& name,
                         const nlohmann::ordered_json& actual) {
  const std::string text = readFixture(file);
  ASSERT_FALSE(text.empty()) << file;
  const nlohmann::ordered_json cases = core::parseOrderedJson(text);
  const auto found = cases.find(name);
  // A missing case becomes an empty text, which no dumped JSON value equals, so the comparison
  // fails and prints the payload instead of dereferencing end().
  const std::string expected = found == cases.end() ? std::string() : core::dumpJson(*found);
  EXPECT_EQ(core::dumpJson(actual), expected) << name << " in " << file << " is now:\n"
                                              << actual.dump(2);
}

nlohmann::ordered_json withoutLabels(nlohmann::ordered_json payload) {
  // A payload without labels stays without them, so a lost key still shows in the comparison.
  if (payload.contains("labels")) payload["labels"] = "<labels>";
  return payload;
}

}  // namespace cashier
