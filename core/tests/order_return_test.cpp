/*
 * Checks how OrderReturn::fromJson reads a stored return. It is lenient about absent or null
 * values and about odd entries inside `lines`, but a known key of the wrong type must raise
 * RecordReadError. The helper base() supplies the smallest record that can be read, and the cases
 * add or replace keys in it.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/models/order_return.h"
#include "core/records/record_error.h"

namespace {

using core::OrderReturn;
using nlohmann::json;

// update() replaces keys that exist already, so a case can also override the id, as NullId and
// NumericId do.
json base(json extra = json::object()) {
  json j{{"id", "r1"}};
  j.update(extra);
  return j;
}

TEST(OrderReturnJson, KeepsTheObjectLinesInOrderAndTheRefund) {
  // The entries 7, null and "x" are not objects and are skipped without an error. "yesterday" is
  // accepted as createdAt, since any text will do there, and "maybe" as restock does no harm.
  const json j = json::parse(R"({
    "id": "r1", "orderId": "o1",
    "lines": [{"orderItemId": "a", "quantity": 1}, 7, null, "x",
              {"orderItemId": "w", "quantity": 0, "weight": 0.25}],
    "refundAmount": 12000, "cashRefund": 2000, "cardRefund": 10000.5,
    "createdAt": "yesterday", "reason": "cold", "returnedBy": "e1", "restock": "maybe"
  })");
  const auto r = OrderReturn::fromJson(j);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0]["orderItemId"], "a");
  // The lines stay raw JSON objects, so their values are looked up by key.
  EXPECT_EQ(r.lines[1]["weight"], 0.25);
  EXPECT_EQ(r.refundAmount, 12000.0);
}

TEST(OrderReturnJson, AbsentAndNullValuesAreAccepted) {
  // The id alone is enough, and null is treated like an absent key.
  for (const json& j : {base(), base({{"orderId", nullptr},
                                      {"lines", nullptr},
                                      {"refundAmount", nullptr},
                                      {"cashRefund", nullptr},
                                      {"createdAt", nullptr},
                                      {"restock", nullptr}})}) {
    SCOPED_TRACE(j.dump());
    const auto r = OrderReturn::fromJson(j);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.refundAmount, 0.0);
  }
}

struct BadCase {
  const char* name;
  json value;
};

class OrderReturnRejects : public testing::TestWithParam<BadCase> {};

TEST_P(OrderReturnRejects, WronglyTypedKnownKeys) {
  EXPECT_THROW(OrderReturn::fromJson(GetParam().value), core::RecordReadError);
}

// `lines` must be an array if it is given, although bad entries inside one are merely skipped. A
// createdAt that is a number fails, while a word passes in the test above. The last case wraps a
// good record in an array, so only the outer type is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderReturnRejects,
    testing::Values(BadCase{"NoId", json{{"lines", json::array()}}},
                    BadCase{"NullId", base({{"id", nullptr}})},
                    BadCase{"NumericId", base({{"id", 5}})},
                    BadCase{"NumericOrderId", base({{"orderId", 1}})},
                    BadCase{"LinesAsObject", base({{"lines", json::object()}})},
                    BadCase{"RefundAsText", base({{"refundAmount", "100"}})},
                    BadCase{"CashRefundAsText", base({{"cashRefund", "1"}})},
                    BadCase{"CardRefundAsFlag", base({{"cardRefund", false}})},
                    BadCase{"CreatedAtAsNumber", base({{"createdAt", 1741170000}})},
                    BadCase{"ReasonAsNumber", base({{"reason", 3}})},
                    BadCase{"ReturnedByAsObject", base({{"returnedBy", json::object()}})},
                    BadCase{"NotAnObject", json::array({base()})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
