// The fixture's health answer in a file of its own: the one body that builds
// a JSON value, it would have the others compile the JSON library too.
#include "cashier/features/discovery/tests/first_screens.h"

#include <nlohmann/json.hpp>

namespace cashier {

void FirstScreensTest::answersAs(std::optional<std::string> deviceId, Clock after) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  if (deviceId) body["deviceId"] = *deviceId;
  server.route("GET", u"/health").answer(test_support::PosAnswer::json(200, body).after(after));
}

}  // namespace cashier
