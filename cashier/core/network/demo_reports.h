#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/network/demo_branch.h"
#include "core/models/order.h"

namespace cashier {

/// The demo server's report routes ("/reports/summary", "/employees",
/// "/categories", "/products"), in the server's shapes, worked out from the
/// orders the till made: completed orders are sold, cancelled ones counted.
/// Orders of another session, and with "employeeId" of another waiter, are
/// left out. None for any other path.
[[nodiscard]] std::optional<nlohmann::ordered_json> demoReport(
    std::string_view path, const std::map<std::string, std::string>& query,
    const std::vector<core::Order>& orders, const DemoBranch& branch);

}  // namespace cashier
