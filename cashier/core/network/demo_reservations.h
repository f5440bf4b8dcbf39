#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/date_time.h"

namespace cashier {

/// The reservations the demo server keeps for its life: made as the till
/// sends them, changed in status or tables, and listed by day ("date"), by a
/// window of days ("from" and "to", both included) or whole, in the order
/// made and in the server's shape.
class DemoReservations {
 public:
  [[nodiscard]] nlohmann::ordered_json listed(
      const std::map<std::string, std::string>& query) const;
  nlohmann::ordered_json made(const std::optional<nlohmann::json>& body, core::DateTime now);
  /// `aspect` is "status" or "tables", the last part of the path.
  nlohmann::ordered_json changed(std::string_view id, std::string_view aspect,
                                 const std::optional<nlohmann::json>& body, core::DateTime now);

 private:
  std::vector<core::Reservation> m_kept;
  int64_t m_count = 0;
};

}  // namespace cashier
