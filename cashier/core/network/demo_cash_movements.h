#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/models/cash_movement.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The cash movements of demo mode: three movement types, and every
/// movement the till records, kept by id for the demo server's life so that
/// a retry under the same id records nothing new.
class DemoCashMovements {
 public:
  DemoCashMovements();

  /// Answers the cash movement routes: "/cash-movement-types",
  /// POST "/cash-movements" and "/cash-movements/session/{id}"; false for
  /// any other path. A body that does not read raises as a broken answer.
  bool route(std::string_view method, std::string_view path,
             const std::optional<nlohmann::json>& body, core::DateTime now, int& status,
             nlohmann::ordered_json& answer);

 private:
  [[nodiscard]] const core::CashMovementType* type(std::string_view id) const;

  std::vector<core::CashMovementType> m_types;
  std::vector<core::CashMovement> m_movements;
};

}  // namespace cashier
