#pragma once

#include <nlohmann/json_fwd.hpp>

namespace cashier {

/// The demo server's answer to the delivery platforms' details, in the
/// server's shape: every demo order is the till's own, so no platform has
/// details of any.
[[nodiscard]] nlohmann::ordered_json demoAggregatorOrders();

}  // namespace cashier
