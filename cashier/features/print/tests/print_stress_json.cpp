// The stress dialog's tests' results, apart from their widgets so that no
// compile carries both.
#include "cashier/features/print/tests/print_stress_till.h"
#include "test_support/json_instances.h"

namespace cashier::print_test {

std::shared_ptr<const nlohmann::ordered_json> stressResult(const char* jobId, const char* status) {
  nlohmann::ordered_json result{{"jobId", jobId}};
  if (status != nullptr) result["status"] = status;
  return std::make_shared<const nlohmann::ordered_json>(std::move(result));
}

}  // namespace cashier::print_test
