#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/errors/result.h"
#include "core/models/cash_movement.h"

namespace cashier {

class ApiClient;
class TimerFactory;

/// The till's client of the server's cash movements and their types,
/// logging to "cashier.cash_movement". Every call gives its value or a
/// Failure, never throws.
class CashMovementRepository {
 public:
  /// Bodies carry the time of `timers`' clock, or of the machine's without.
  explicit CashMovementRepository(std::shared_ptr<ApiClient> api,
                                  std::shared_ptr<TimerFactory> timers = nullptr);

  /// POST "/cash-movements" under `movementId` as its idempotency key, so
  /// that a retry is the same request; an amount that is not a finite number
  /// above 0 is refused (400) without a request.
  QCoro::Task<Result<core::CashMovement>> record(std::string sessionId, std::string movementId,
                                                 std::string movementTypeId,
                                                 core::CashMovementOperation operation,
                                                 double amount, std::string performedBy,
                                                 std::string note);
  /// GET "/cash-movements/session/{id}", in the server's order.
  QCoro::Task<Result<std::vector<core::CashMovement>>> listBySession(std::string sessionId);
  /// GET "/cash-movement-types", in the server's order.
  QCoro::Task<Result<std::vector<core::CashMovementType>>> listTypes();

 private:
  [[nodiscard]] core::DateTime now() const;

  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
