#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "core/enums/order_enums.h"
#include "core/models/restaurant_table.h"

namespace cashier {

/// What a table's status change carries besides the status; the clear flags
/// empty the field on the server.
struct TableStatusChange {
  std::optional<std::string> currentOrderId = std::nullopt;
  std::optional<int64_t> currentGuests = std::nullopt;
  bool clearCurrentOrderId = false;
  bool clearCurrentGuests = false;
};

/// The floor plan's tables on the server.
// Stands in until the floor plan's own repository arrives: only the call the
// order engine makes, which its provider never offers yet.
class FloorPlanRepository {
 public:
  virtual ~FloorPlanRepository() = default;

  /// Sets the table's status at its known version, again at the server's
  /// newer one after a version conflict (4 attempts at most).
  virtual QCoro::Task<Result<core::RestaurantTable>> patchTableStatus(core::TableStatus status,
                                                                      std::string tableId,
                                                                      TableStatusChange change) = 0;
};

}  // namespace cashier
