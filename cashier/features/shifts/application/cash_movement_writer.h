#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <string>

#include "cashier/core/errors/result.h"
#include "cashier/features/shifts/data/cash_movement_repository.h"
#include "core/models/cash_movement.h"
#include "core/models/user.h"

namespace cashier {

/// Records a cash movement once the till's own checks pass: a server link,
/// a signed-in user allowed "finance.cash_movement.create", an active type.
class CashMovementWriter {
 public:
  CashMovementWriter(std::shared_ptr<CashMovementRepository> repository,
                     std::optional<core::User> user);

  QCoro::Task<Result<core::CashMovement>> record(std::string sessionId, std::string movementId,
                                                 std::string note, core::CashMovementType type,
                                                 double amount) const;

 private:
  std::shared_ptr<CashMovementRepository> m_repository;
  std::optional<core::User> m_user;
};

}  // namespace cashier
