#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/customer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/date_time.h"

namespace cashier {

/// The customer directory of demo mode: the sample customers that owe or
/// paid back a debt, and those the till adds for the adapter's life. A search
/// ("q") finds a text in the name, whatever its case, or the digits of a
/// phone; at most "size" customers, in the order made.
class DemoCustomers {
 public:
  explicit DemoCustomers(core::DateTime start);

  [[nodiscard]] nlohmann::ordered_json listed(
      const std::map<std::string, std::string>& query) const;
  /// The status of the answer, with the customer made (or the refusal) in `value`.
  int made(const std::optional<nlohmann::json>& body, core::DateTime now,
           nlohmann::ordered_json& value);

 private:
  std::vector<core::Customer> m_kept;
  int64_t m_count = 0;
};

}  // namespace cashier
