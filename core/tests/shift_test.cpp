/*
 * Checks that a Shift reads from JSON with the right defaults, writes back the same text, and
 * reports bad values with an exact message. The cases begin with one minimal object that holds
 * just the required keys, and the shared contract helpers do the reading, writing and failure
 * capture. Equality, hashing and the text form are checked on records read from that same object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/shift.h"
#include "record_contract_checks.h"

using core::Shift;
using nlohmann::json;

namespace {

// beginningCash is a whole number here on purpose: the record holds it as a floating-point amount,
// so it is written back as 500000.0.
json minimal() {
  return json::parse(
      R"({"id":"sh1","shiftNumber":"0042","userId":"u1","userName":"Aziza",)"
      R"("startTime":"2025-03-05T08:00:00.000","beginningCash":500000,"status":"open",)"
      R"("deviceId":"d1","createdAt":"2025-03-05T08:00:00.000Z","updatedAt":"2025-03-05T08:00:00.000Z"})");
}

TEST(ShiftRead, MinimalObjectTakesEveryDefault) {
  EXPECT_EQ(
      contract::writtenText(Shift::fromJson(minimal())),
      R"({"id":"sh1","shiftNumber":"0042","userId":"u1","userName":"Aziza",)"
      R"("startTime":"2025-03-05T08:00:00.000","endTime":null,"beginningCash":500000.0,)"
      R"("endingCash":null,"status":"open","totalSales":0.0,"netRevenue":0.0,"totalOrders":0,)"
      R"("cashSales":0.0,"cardSales":0.0,"transferSales":0.0,"cashOrderCount":0,)"
      R"("cardOrderCount":0,"transferOrderCount":0,"debtSales":0.0,"debtOrderCount":0,)"
      R"("aggregatorSales":0.0,"aggregatorOrderCount":0,"debtRepaymentsCash":0.0,)"
      R"("debtRepaymentsCard":0.0,"totalDiscount":0.0,"totalRefunds":0.0,"cashRefunds":0.0,)"
      R"("refundCount":0,"cancelledCount":0,"cancelledTotal":0.0,"expectedCash":null,)"
      R"("actualCash":null,"variance":null,"leftInDrawer":null,"closeNote":null,)"
      R"("deviceId":"d1","accountingDate":null,"createdAt":"2025-03-05T08:00:00.000Z",)"
      R"("updatedAt":"2025-03-05T08:00:00.000Z","syncedAt":null})");
  // These are exactly the keys of the minimal object. A key that gains a default should leave both
  // places, and a new required key has to be added to both.
  contract::expectRequiredKeys<Shift>(
      minimal(), {"id", "shiftNumber", "userId", "userName", "startTime", "beginningCash", "status",
                  "deviceId", "createdAt", "updatedAt"});
}

// Each key that has a default carries a different value here, so a field lost on the way would
// show up as its default in the text. The variance of -500.0 agrees with 1200000.5 counted against
// 1200500.5 expected.
TEST(ShiftRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<Shift>(
      R"({"id":"sh2","shiftNumber":"0043","userId":"u2","userName":"Bobur",)"
      R"("startTime":"2025-03-05T08:00:00.000","endTime":"2025-03-05T22:00:00.000",)"
      R"("beginningCash":500000.0,"endingCash":1200000.5,"status":"closed","totalSales":2500000.0,)"
      R"("netRevenue":2300000.0,"totalOrders":31,"cashSales":700000.5,"cardSales":900000.0,)"
      R"("transferSales":100000.0,"cashOrderCount":12,"cardOrderCount":10,"transferOrderCount":1,)"
      R"("debtSales":50000.0,"debtOrderCount":2,"aggregatorSales":750000.0,)"
      R"("aggregatorOrderCount":6,"debtRepaymentsCash":20000.0,"debtRepaymentsCard":10000.0,)"
      R"("totalDiscount":15000.0,"totalRefunds":30000.0,"cashRefunds":30000.0,"refundCount":1,)"
      R"("cancelledCount":3,"cancelledTotal":90000.0,"expectedCash":1200500.5,)"
      R"("actualCash":1200000.5,"variance":-500.0,"leftInDrawer":200000.0,)"
      R"("closeNote":"Short by 500","deviceId":"d1","accountingDate":"2025-03-05T00:00:00.000",)"
      R"("createdAt":"2025-03-05T08:00:00.000Z","updatedAt":"2025-03-05T22:00:00.000Z",)"
      R"("syncedAt":"2025-03-05T22:00:01.000Z"})");
}

// Text is never converted to a number, even when it holds digits. For status, an unknown word and
// a null give different messages, and both list the allowed values.
TEST(ShiftRead, StatusAndNumbersKeepToTheirWireForms) {
  struct Case {
    const char* key;
    json value;
    const char* failure;
  };
  const Case cases[] = {
      {"status", "OPEN", "status: `OPEN` is not one of the supported values: open, closed"},
      {"status", nullptr, "status: A value must be provided. Supported values: open, closed"},
      {"beginningCash", "500000", "beginningCash: expected a number, got string"},
      {"totalSales", "0", "totalSales: expected a number, got string"},
      {"refundCount", "1", "refundCount: expected a number, got string"},
      {"expectedCash", "0", "expectedCash: expected a number, got string"},
      {"endTime", "22:00", "endTime: Invalid date format 22:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json j = minimal();
    j[c.key] = c.value;
    EXPECT_EQ(contract::readFailure<Shift>(j), c.failure);
  }
  // Numbers of the other kind are accepted: a count drops its fraction, so 12.7 becomes 12, and a
  // whole number is fine for an amount.
  json j = minimal();
  j["totalOrders"] = 12.7;
  j["cashSales"] = 3;
  const Shift s = Shift::fromJson(j);
  EXPECT_EQ(s.totalOrders, 12);
  EXPECT_EQ(s.cashSales, 3.0);
}

TEST(ShiftEquality, EveryFieldCounts) {
  const Shift a = Shift::fromJson(minimal());
  // copyWith runs the change on a copy. The comparison of a with a newly read record below would
  // fail if the original had been touched.
  const Shift b = core::copyWith(a, [](Shift& s) { s.closeNote = "counted twice"; });
  EXPECT_NE(a, b);
  EXPECT_EQ(a, Shift::fromJson(minimal()));
  // Equal records need equal hashes, or lookups in unordered containers would miss them.
  EXPECT_EQ(std::hash<Shift>{}(a), std::hash<Shift>{}(Shift::fromJson(minimal())));
  EXPECT_TRUE(a.toString().starts_with("Shift(id: sh1, shiftNumber: 0042, userId: u1, "));
  EXPECT_TRUE(a.toString().ends_with(", syncedAt: null)"));
}

}  // namespace
