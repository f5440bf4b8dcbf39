/*
 * Supplies the data that the record engine's suites share, together with the check that compares
 * its two readers. The text, the filled record and the time are fixed, so suites can state exact
 * expectations against them. The comparison runs the tree reader first and then holds the direct
 * reader to that result.
 */
#include "record_engine_test_parts.h"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json_direct.h"

namespace record_engine_test {

namespace record = core::record;

using core::DateTime;
using core::RecordReadError;
using fixture::Colour;
using fixture::Inner;
using fixture::Sample;
using nlohmann::json;

// Carries just the six keys that `Sample` declares as required; its other fields must come from
// their defaults.
const char* const kMinimal =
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

void expectDirectReadAsTree(const std::string& text) {
  std::optional<Sample> tree;
  try {
    tree = Sample::fromJsonText(text);
  } catch (const RecordReadError&) {
  }
  const std::optional<Sample> direct = record::readRecordDirectly<Sample>(text);
  // A fatal assertion returns from here on a mismatch, so `*direct` below is reached only when
  // both readers gave a record.
  ASSERT_EQ(direct.has_value(), tree.has_value()) << text;
  if (tree) {
    EXPECT_EQ(*direct, *tree) << text;
    EXPECT_EQ(direct->toString(), tree->toString());
  }
}

const DateTime kNow = DateTime::utc(2025, 3, 5, 12, 0);

}  // namespace record_engine_test
