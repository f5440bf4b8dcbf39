// The check of a request's whole body, apart from the fixture's answers: both
// together took the file near the memory a compile may take.

#include "cashier/features/pos/tests/order_engine_json.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace cashier {

using Json = nlohmann::ordered_json;

testing::AssertionResult bodyIs(const test_support::PosRequest& request, const std::string& json) {
  const Json body = request.json();
  if (body == Json::parse(json)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the body sent is " << body.dump() << ", not " << json;
}

}  // namespace cashier
