/*
 * Checks that a customer is read from JSON with its defaults, written back with the same text, and
 * refused when a value has the wrong kind.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/customer.h"
#include "record_contract_checks.h"

using core::Customer;
using nlohmann::json;

namespace {

// Holds just the four required keys. Each call parses a new object, so a test can change its copy
// without affecting another.
json minimal() {
  return json::parse(R"({"id":"k1","name":"Dilnoza","createdAt":"2025-03-05T14:07:09.120Z",)"
                     R"("updatedAt":"2025-03-05T14:07:09.120Z"})");
}

TEST(CustomerRead, MinimalObjectTakesEveryDefault) {
  EXPECT_EQ(contract::writtenText(Customer::fromJson(minimal())),
            R"({"id":"k1","name":"Dilnoza","phone":null,"email":null,"address":null,)"
            R"("notes":null,"visitCount":0,"totalSpent":0.0,"customerGroup":null,)"
            R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z",)"
            R"("syncedAt":null})");
  contract::expectRequiredKeys<Customer>(minimal(), {"id", "name", "createdAt", "updatedAt"});
}

TEST(CustomerRead, EveryFieldSurvivesTheRoundTrip) {
  // createdAt has no Z while the other two times do, so the local and the UTC form must both come
  // back as they were.
  contract::expectTextRoundTrip<Customer>(
      R"({"id":"k2","name":"Jasur","phone":"+998 90 555 66 77","email":"j@example.uz",)"
      R"("address":"Chilonzor 5","notes":"Window table","visitCount":14,"totalSpent":1250000.5,)"
      R"("customerGroup":"vip","createdAt":"2025-03-05T14:07:09.120",)"
      R"("updatedAt":"2025-03-05T14:07:09.120Z","syncedAt":"2025-03-05T14:07:09.120Z"})");
}

TEST(CustomerRead, NumbersTruncateOrFailByKind) {
  json j = minimal();
  // A fraction in a whole-number field is cut, not rounded: 3.7 gives 3.
  j["visitCount"] = 3.7;
  j["totalSpent"] = 5;
  const Customer c = Customer::fromJson(j);
  EXPECT_EQ(c.visitCount, 3);
  EXPECT_EQ(c.totalSpent, 5.0);
  j["totalSpent"] = "5";
  EXPECT_EQ(contract::readFailure<Customer>(j), "totalSpent: expected a number, got string");
  // Starts afresh, because totalSpent still holds a text and would leave two faults in the object.
  j = minimal();
  j["phone"] = 998905556677;
  EXPECT_EQ(contract::readFailure<Customer>(j), "phone: expected a text, got number");
}

}  // namespace
