#include "cashier/features/reservation/tests/reservation_screens_fixture.h"

// Apart from the fixture's bodies: what builds the double's answers as JSON.

#include <nlohmann/json.hpp>

#include "test_support/json_instances.h"

namespace cashier::reservation_test {

PosAnswer createdFromBody(const PosRequest& request, int status) {
  Json body = request.json();
  body["id"] = "r-new";
  body["deviceId"] = "srv-1";
  body["createdAt"] = "2025-01-10T09:00:00.000Z";
  body["updatedAt"] = "2025-01-10T09:00:00.000Z";
  return PosAnswer::json(status, body);
}

}  // namespace cashier::reservation_test
