/*
 * Pins the stored JSON form of a connection and the addresses derived from it. Records are
 * encoded, compared as exact text and decoded again, then malformed texts are tried, which must
 * raise RecordReadError. The remaining tests check the WebSocket address, the API base and the
 * copy with another branch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/core/config/connection_config.h"
#include "core/records/record_error.h"
#include "test_support/json_instances.h"

namespace cashier {
namespace {

ConnectionConfig sample() {
  return {"http://10.0.0.5:8080", "srv-1", "branch-7", "till-1", std::nullopt, false};
}

TEST(ConnectionConfig, WritesItsKeysInOrderAndTheOptionalOnesOnlyWhenSet) {
  // The sample has no last-seen time and is no demo, so its text has just the four required keys.
  auto seen = sample();
  seen.lastSeenAt = core::DateTime::utc(2025, 3, 5, 14, 7, 9);
  struct Case {
    const char* name;
    ConnectionConfig config;
    std::string text;
  } cases[] = {
      {"plain", sample(),
       R"({"baseUrl":"http://10.0.0.5:8080","serverDeviceId":"srv-1","branchId":"branch-7",)"
       R"("cashierDeviceId":"till-1"})"},
      {"seen", seen,
       R"({"baseUrl":"http://10.0.0.5:8080","serverDeviceId":"srv-1","branchId":"branch-7",)"
       R"("cashierDeviceId":"till-1","lastSeenAt":"2025-03-05T14:07:09.000Z"})"},
      {"demo", ConnectionConfig::demoConnection("till-9"),
       R"({"baseUrl":"demo://local","serverDeviceId":"demo","branchId":"demo",)"
       R"("cashierDeviceId":"till-9","demo":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing text rather than parsed JSON makes key order part of the check: a reordered field
    // fails here even though it would decode to an equal record.
    EXPECT_EQ(c.config.encode(), c.text);
    EXPECT_EQ(c.config.toJson().dump(), c.text);
    EXPECT_EQ(ConnectionConfig::decode(c.text), c.config);
  }
}

TEST(ConnectionConfig, ReadsAbsentOrNullOptionalsAsUnsetAndRefusesBadRecords) {
  // The four required keys without braces, so that each case can append its own optional part. The
  // empty branchId is deliberate: it must be present, but may be empty.
  const std::string keys =
      R"("baseUrl":"http://h","serverDeviceId":"s","branchId":"","cashierDeviceId":"c")";
  const auto lenient = ConnectionConfig::decode("{" + keys + R"(,"lastSeenAt":null,"demo":null})");
  EXPECT_EQ(lenient.lastSeenAt, std::nullopt);
  EXPECT_FALSE(lenient.demo);
  EXPECT_EQ(lenient.branchId, "");

  // In turn: no JSON, JSON that is no object, a missing cashierDeviceId, a demo flag given as
  // text, a time that does not parse, and a number where text is required.
  const std::vector<std::string> unreadable = {
      "not json",
      "[1,2]",
      R"({"baseUrl":"http://h","serverDeviceId":"s","branchId":""})",
      "{" + keys + R"(,"demo":"true"})",
      "{" + keys + R"(,"lastSeenAt":"yesterday"})",
      R"({"baseUrl":5,"serverDeviceId":"s","branchId":"","cashierDeviceId":"c"})",
  };
  for (const auto& text : unreadable) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ConnectionConfig::decode(text), core::RecordReadError);
  }
}

TEST(ConnectionConfig, DerivesTheWebSocketAddressFromTheAuthorityAsWritten) {
  const struct {
    const char* baseUrl;
    const char* wsUrl;
  } cases[] = {
      {"https://pos.example:8443", "wss://pos.example:8443/ws"},
      {"HTTPS://pos.example:8443", "wss://pos.example:8443/ws"},
      {"http://10.0.0.5:8080", "ws://10.0.0.5:8080/ws"},
      {"http://10.0.0.5:8080/some/path?x=1", "ws://10.0.0.5:8080/ws"},
      {"http://POS-Kassa.Local:8080", "ws://POS-Kassa.Local:8080/ws"},
      {"http://user:pw@host:81", "ws://user:pw@host:81/ws"},
      {"http://[fe80::1]:8080/", "ws://[fe80::1]:8080/ws"},
      {"demo://local", "ws://local/ws"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baseUrl);
    auto config = sample();
    config.baseUrl = c.baseUrl;
    EXPECT_EQ(config.wsUrl(), c.wsUrl);
  }
}

TEST(ConnectionConfig, KeepsEveryOtherFieldWhenTheBranchChanges) {
  auto config = sample();
  // Set so that a copy which dropped an optional field would differ from the expected record.
  config.lastSeenAt = core::DateTime::utc(2025, 1, 1);
  const auto moved = config.copyWith("branch-8");
  EXPECT_EQ(moved.branchId, "branch-8");
  // Comparing whole records covers the untouched fields without naming each one.
  auto expected = config;
  expected.branchId = "branch-8";
  EXPECT_EQ(moved, expected);
  EXPECT_EQ(config.apiBase(), "http://10.0.0.5:8080/api/v1/pos");
}

}  // namespace
}  // namespace cashier
