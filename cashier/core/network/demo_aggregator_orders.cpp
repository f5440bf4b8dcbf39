/*
 * Builds, on each call, an object whose "items" array is empty.
 */
#include "cashier/core/network/demo_aggregator_orders.h"

#include <nlohmann/json.hpp>

namespace cashier {

nlohmann::ordered_json demoAggregatorOrders() {
  return nlohmann::ordered_json{{"items", nlohmann::ordered_json::array()}};
}

}  // namespace cashier
