/*
 * Reads JSON answer bodies for callers that include no JSON header, handing back a plain bool or
 * string.
 */
#include "cashier/features/reports/tests/reports_demo_reads.h"

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_response.h"

namespace cashier::reports_test {

bool isFilledList(const ApiResponse& answer) {
  return answer.data().is_array() && !answer.data().empty();
}

std::string textAt(const ApiResponse& answer, const std::string& pointer) {
  // A value that is present but not a string throws too, since get does not convert numbers to
  // text.
  return answer.data().at(nlohmann::json::json_pointer(pointer)).get<std::string>();
}

}  // namespace cashier::reports_test
