/*
 * Checks how cash movements and their types are read from JSON, compared and written back, mostly
 * through fromJson and toJson. The early tests cover the two lenient helpers, for operations and
 * for times, whose fallbacks show up again in the record tests. Each record then gets its smallest
 * accepted object, a full one, and a parameterised table of objects that must throw
 * RecordReadError. Reading a movement also takes the current time as an argument, so the tests
 * pass a fixed one and can compare results exactly.
 */
#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/cash_movement.h"
#include "core/records/record_error.h"
#include "core/utils/logger.h"
#include "record_contract_checks.h"

namespace {

using core::CashMovement;
using core::CashMovementOperation;
using core::CashMovementType;
using core::DateTime;
using nlohmann::json;

const DateTime kNow = DateTime::local(2025, 3, 5, 12, 0, 0);

// The smallest object that reads as a movement, with `extra` laid over it. update() replaces keys
// already present, so movement({{"id", 1}}) swaps the valid id for a number and leaves the other
// two required keys intact.
json movement(json extra = json::object()) {
  json j{{"id", "m1"}, {"cashierSessionId", "s1"}, {"movementTypeId", "t1"}};
  j.update(extra);
  return j;
}

// Unknown text is no error here: "refund", empty text and an absent value all become a withdrawal.
// Spaces are not trimmed, so " DEPOSIT" falls back too, although "deposit" in any case is
// recognised.
TEST(CashMovementOperation, ParsesWithoutRegardToCaseAndFallsBackToWithdrawal) {
  const std::pair<std::optional<std::string_view>, CashMovementOperation> cases[] = {
      {"DEPOSIT", CashMovementOperation::deposit},
      {"deposit", CashMovementOperation::deposit},
      {"Revenue_Withdrawal", CashMovementOperation::revenueWithdrawal},
      {"WITHDRAWAL", CashMovementOperation::withdrawal},
      {"refund", CashMovementOperation::withdrawal},
      {"", CashMovementOperation::withdrawal},
      {" DEPOSIT", CashMovementOperation::withdrawal},
      {std::nullopt, CashMovementOperation::withdrawal},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text.value_or("<none>"));
    EXPECT_EQ(core::parseCashMovementOperation(text), expected);
  }
}

// A text with Z is converted to local time, while one without an offset is taken as local already.
// Expected values are built through DateTime, so the test holds in whatever time zone it runs.
TEST(LenientTime, ReadsIsoTextsAsLocalTimesAndEverythingElseAsNone) {
  const auto utc = core::lenientTime(json("2025-03-05T09:30:00Z"));
  ASSERT_TRUE(utc.has_value());
  EXPECT_FALSE(utc->isUtc());
  EXPECT_EQ(*utc, DateTime::utc(2025, 3, 5, 9, 30).toLocal());
  EXPECT_EQ(core::lenientTime(json("2025-03-05 14:07")), DateTime::local(2025, 3, 5, 14, 7));
  EXPECT_EQ(core::lenientTime(json("2025-03-10")), DateTime::local(2025, 3, 10));
  // Month 13 must not roll over into the next year, and a bare integer is not taken as a
  // timestamp.
  for (const json& bad : {json(nullptr), json(""), json("yesterday"), json("2025-13-01"),
                          json(1741170000), json(true), json::object()}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_EQ(core::lenientTime(bad), std::nullopt);
  }
}

// Pins the defaults: empty name, withdrawal, active, sort order 0. All five keys are written even
// when they hold defaults, and in this order.
TEST(CashMovementTypeJson, OnlyTheIdIsRequired) {
  const auto t = CashMovementType::fromJson(json{{"id", "t1"}});
  EXPECT_EQ(t, (CashMovementType{"t1", "", CashMovementOperation::withdrawal, true, 0}));
  const auto written = t.toJson();
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"id", "name", "operation", "isActive", "sortOrder"}));
  EXPECT_EQ(written["operation"], "WITHDRAWAL");
  EXPECT_EQ(written["isActive"], true);
}

// The fraction of sortOrder is cut off, not rounded, so 3.9 reads as 3; the key "unknown" is
// ignored.
TEST(CashMovementTypeJson, ReadsEveryFieldAndRoundTrips) {
  const json j{{"id", "t2"},        {"name", "Collection"}, {"operation", "revenue_withdrawal"},
               {"isActive", false}, {"sortOrder", 3.9},     {"unknown", 1}};
  const auto t = CashMovementType::fromJson(j);
  EXPECT_EQ(t, (CashMovementType{"t2", "Collection", CashMovementOperation::revenueWithdrawal,
                                 false, 3}));
  // Goes through text, so the upper-case operation that toJson writes must read back to the same
  // value.
  EXPECT_EQ(CashMovementType::fromJson(json::parse(t.toJson().dump())), t);
}

TEST(CashMovementTypeJson, EqualValuesAreEqualAndHashAlike) {
  const CashMovementType a{"t1", "Float", CashMovementOperation::deposit, true, 1};
  const CashMovementType b = a;
  CashMovementType c = a;
  c.sortOrder = 2;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<CashMovementType>{}(a), std::hash<CashMovementType>{}(b));
  EXPECT_NE(a, c);
  // b duplicates a and is dropped, while c differs only in sortOrder and stays, which leaves two
  // elements.
  const std::unordered_set<CashMovementType> set{a, b, c};
  EXPECT_EQ(set.size(), 2u);
}

// `name` becomes part of the GoogleTest case name, so it must be unique within its table and hold
// only letters, digits or underscores.
struct BadJson {
  const char* name;
  json value;
};

class CashMovementTypeRejects : public testing::TestWithParam<BadJson> {};

TEST_P(CashMovementTypeRejects, WronglyTypedValues) {
  EXPECT_THROW(CashMovementType::fromJson(GetParam().value), core::RecordReadError);
}

// A null id is refused just like a missing one. Types are not coerced: 1 is no boolean and "1" is
// no number. 1e300 is a number but does not fit the integer sortOrder, so it throws instead of
// being clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashMovementTypeRejects,
    testing::Values(BadJson{"NoId", json{{"name", "x"}}}, BadJson{"NullId", json{{"id", nullptr}}},
                    BadJson{"NumericId", json{{"id", 5}}},
                    BadJson{"NumericName", json{{"id", "t"}, {"name", 5}}},
                    BadJson{"NumericOperation", json{{"id", "t"}, {"operation", 1}}},
                    BadJson{"ActiveAsOne", json{{"id", "t"}, {"isActive", 1}}},
                    BadJson{"SortOrderAsText", json{{"id", "t"}, {"sortOrder", "1"}}},
                    BadJson{"SortOrderTooLarge", json{{"id", "t"}, {"sortOrder", 1e300}}},
                    BadJson{"NotAnObject", json::array()}),
    [](const auto& info) { return std::string(info.param.name); });

// Optional fields that hold none leave their keys out, unlike the defaults of a movement type. The
// absent occurredAt becomes the time passed in, yet it is written in UTC.
TEST(CashMovementJson, AMinimalMovementReadsItsDefaultsAndWritesSixKeys) {
  core::ScopedLogCapture logs;
  const auto m = CashMovement::fromJson(movement(), kNow);
  EXPECT_EQ(m.operation, CashMovementOperation::withdrawal);
  EXPECT_EQ(m.amount, 0.0);
  EXPECT_FALSE(m.movementTypeName || m.note || m.performedBy || m.createdAt);
  EXPECT_EQ(m.occurredAt, kNow);
  const auto written = m.toJson();
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"id", "cashierSessionId", "movementTypeId", "operation",
                                      "amount", "occurredAt"}));
  EXPECT_EQ(written["occurredAt"], kNow.toUtc().toIso8601());
}

// The integer 50000 reads as a real amount. The time given with Z has a fixed expected text,
// milliseconds included; createdAt has no offset, so its UTC text depends on the machine's zone
// and is computed.
TEST(CashMovementJson, AFullMovementWritesEveryKeyInOrderWithUtcTimes) {
  const auto m = CashMovement::fromJson(movement({{"movementTypeName", "Float"},
                                                  {"operation", "deposit"},
                                                  {"amount", 50000},
                                                  {"note", "morning float"},
                                                  {"performedBy", "e7"},
                                                  {"occurredAt", "2025-03-05T09:30:00Z"},
                                                  {"createdAt", "2025-03-05T14:31:00"}}),
                                        kNow);
  EXPECT_EQ(m.operation, CashMovementOperation::deposit);
  EXPECT_EQ(m.occurredAt, DateTime::utc(2025, 3, 5, 9, 30).toLocal());
  EXPECT_FALSE(m.occurredAt.isUtc());
  const auto written = m.toJson();
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"id", "cashierSessionId", "movementTypeId",
                                      "movementTypeName", "operation", "amount", "note",
                                      "performedBy", "occurredAt", "createdAt"}));
  EXPECT_EQ(written["operation"], "DEPOSIT");
  EXPECT_EQ(written["amount"], 50000.0);
  EXPECT_EQ(written["occurredAt"], "2025-03-05T09:30:00.000Z");
  EXPECT_EQ(written["createdAt"], DateTime::local(2025, 3, 5, 14, 31).toUtc().toIso8601());
}

// Three bad reads of one id give a single warning, and another id still gets its own. These ids
// occur in no other test here, so the counts come from these reads alone.
TEST(CashMovementJson, AnUnreadableTimeIsTheTimeOfReadingAndWarnsOncePerMovement) {
  core::ScopedLogCapture logs;
  for (const json& bad : {json("not a date"), json(12), json(nullptr)}) {
    const auto m =
        CashMovement::fromJson(movement({{"id", "warn-once"}, {"occurredAt", bad}}), kNow.toUtc());
    EXPECT_EQ(m.occurredAt, kNow);  // held as a local time
  }
  CashMovement::fromJson(movement({{"id", "warn-other"}}), kNow);
  EXPECT_EQ(logs.count(core::LogLevel::warning, "core.cash_movement", "warn-once"), 1u);
  EXPECT_EQ(logs.count(core::LogLevel::warning, "core.cash_movement", "warn-other"), 1u);
  // An unreadable createdAt neither throws nor warns; only occurredAt does the latter.
  CashMovement::fromJson(
      movement({{"id", "fine"}, {"occurredAt", "2025-03-05T10:00:00"}, {"createdAt", "garbage"}}),
      kNow);
  EXPECT_EQ(logs.count(core::LogLevel::warning, "core.cash_movement", "fine"), 0u);
}

// A movement is the same movement only as the same object.
static_assert(!std::equality_comparable<CashMovement>);

class CashMovementRejects : public testing::TestWithParam<BadJson> {};

TEST_P(CashMovementRejects, WronglyTypedValues) {
  EXPECT_THROW(CashMovement::fromJson(GetParam().value, kNow), core::RecordReadError);
}

// The first two cases spell out their objects because movement() would supply the missing id.
// Unlike a bad occurredAt, a wrong type in these fields fails the whole read, even where the field
// is optional, as with note.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashMovementRejects,
    testing::Values(BadJson{"NoSession", json{{"id", "m"}, {"movementTypeId", "t"}}},
                    BadJson{"NoType", json{{"id", "m"}, {"cashierSessionId", "s"}}},
                    BadJson{"NumericId", movement({{"id", 1}})},
                    BadJson{"AmountAsText", movement({{"amount", "100"}})},
                    BadJson{"NoteAsNumber", movement({{"note", 3}})},
                    BadJson{"TypeNameAsFlag", movement({{"movementTypeName", false}})},
                    BadJson{"PerformerAsObject", movement({{"performedBy", json::object()}})},
                    BadJson{"OperationAsNumber", movement({{"operation", 2}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
