// The readers of a request's body, apart from the fixture's answers: both
// together took the file near the memory a compile may take.

#include "cashier/features/pos/tests/order_engine_json.h"

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace cashier {

using Json = nlohmann::ordered_json;

namespace {

// The value at `pointer`, or none: each step names a key of an object or
// the index of a list.
std::optional<Json> valueAt(const test_support::PosRequest& request, const std::string& pointer) {
  Json value = request.json();
  std::size_t at = 0;
  while (at < pointer.size()) {
    const std::size_t next = std::min(pointer.find('/', at + 1), pointer.size());
    const std::string step = pointer.substr(at + 1, next - at - 1);
    at = next;
    if (value.is_object()) {
      const auto found = value.find(step);
      if (found == value.end()) return std::nullopt;
      value = Json(*found);
    } else if (value.is_array() && !step.empty() &&
               step.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(step) < value.size()) {
      value = Json(value[std::stoul(step)]);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> textAt(const test_support::PosRequest& request,
                                  const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<double> decimalAt(const test_support::PosRequest& request,
                                const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::size_t sizeAt(const test_support::PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  return value ? value->size() : 0;
}

std::string dumpAt(const test_support::PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  return value ? value->dump() : "null";
}

testing::AssertionResult bodyIs(const test_support::PosRequest& request, const std::string& json) {
  const Json body = request.json();
  if (body == Json::parse(json)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the body sent is " << body.dump() << ", not " << json;
}

}  // namespace cashier
