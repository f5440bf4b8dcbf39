/*
 * Reads values out of a request's JSON body for test checks, either by a top-level key or by a
 * pointer into nested values. Every reader parses the body anew through PosRequest::json and keeps
 * no state, so the order of calls does not matter. The pointer readers share valueAt, which walks
 * the body a step at a time; most typed readers answer with an empty optional when the value is
 * absent or of another type.
 */
#include "test_support/pos_request_reads.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "test_support/pos_server_double.h"

namespace test_support {

using Json = nlohmann::ordered_json;

namespace {

// The value at `pointer`, or none: each step names a key of an object or
// the index of a list.
std::optional<Json> valueAt(const PosRequest& request, const std::string& pointer) {
  // An empty pointer skips the loop and gives the whole body.
  Json value = request.json();
  std::size_t at = 0;
  while (at < pointer.size()) {
    // For "/items/0/quantity" the steps are "items" (at 0, next 6), "0" (at 6, next 8) and
    // "quantity" (at 8, next 17, the length, which ends the loop).
    const std::size_t next = std::min(pointer.find('/', at + 1), pointer.size());
    const std::string step = pointer.substr(at + 1, next - at - 1);
    at = next;
    if (value.is_object()) {
      const auto found = value.find(step);
      if (found == value.end()) return std::nullopt;
      // The child is copied out before the assignment drops the container that holds it.
      // Parentheses matter: braces could wrap the value in a new list.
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

std::string textIn(const PosRequest& request, const std::string& key, const std::string& fallback) {
  // value() falls back only when the key is missing; a value that is not text, or a body that is
  // not an object, makes it throw.
  return request.json().value(key, fallback);
}

std::optional<int64_t> numberIn(const PosRequest& request, const std::string& key) {
  const Json body = request.json();
  const auto found = body.find(key);
  // The check is on the JSON type, so 2 passes but 2.0 does not; decimalIn takes both.
  if (found == body.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int64_t>();
}

std::optional<double> decimalIn(const PosRequest& request, const std::string& key) {
  const Json body = request.json();
  const auto found = body.find(key);
  if (found == body.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::optional<std::size_t> entriesIn(const PosRequest& request, const std::string& key) {
  const Json body = request.json();
  const auto found = body.find(key);
  if (found == body.end() || !found->is_array()) return std::nullopt;
  return found->size();
}

bool keyIn(const PosRequest& request, const std::string& key) {
  return request.json().contains(key);
}

bool nullIn(const PosRequest& request, const std::string& key) {
  const Json body = request.json();
  const auto found = body.find(key);
  // A missing key gives false here, whereas dumpAt writes "null" for a missing value and a null
  // alike.
  return found != body.end() && found->is_null();
}

bool flagIn(const PosRequest& request, const std::string& key, bool fallback) {
  return request.json().value(key, fallback);
}

std::string compactBody(const PosRequest& request) {
  return request.json().dump();
}

std::optional<std::string> textAt(const PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<double> decimalAt(const PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::size_t sizeAt(const PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  return value ? value->size() : 0;
}

std::string dumpAt(const PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  return value ? value->dump() : "null";
}

}  // namespace test_support
