/*
 * Passes a cash movement to the repository after three checks in a fixed order: server link, user
 * permission, active type. The first check that fails ends the task with its own ApiFailure (503,
 * 403 or 409), and the repository is not called.
 */
#include "cashier/features/shifts/application/cash_movement_writer.h"

#include <utility>

namespace cashier {

CashMovementWriter::CashMovementWriter(std::shared_ptr<CashMovementRepository> repository,
                                       std::optional<core::User> user)
    : m_repository(std::move(repository)), m_user(std::move(user)) {}

QCoro::Task<Result<core::CashMovement>> CashMovementWriter::record(std::string sessionId,
                                                                   std::string movementId,
                                                                   std::string note,
                                                                   core::CashMovementType type,
                                                                   double amount) const {
  using Recorded = Result<core::CashMovement>;
  // Copied before the wait: the writer may be rebuilt while it runs.
  const std::shared_ptr<CashMovementRepository> repository = m_repository;
  if (!repository) co_return Recorded(ApiFailure("Server bilan ulanish hali tayyor emas", 503));
  if (!m_user || !m_user->hasPermission("finance.cash_movement.create")) {
    co_return Recorded(ApiFailure("Kassa harakati yozish uchun ruxsat yo'q", 403));
  }
  if (!type.isActive) co_return Recorded(ApiFailure("Bu kassa harakati turi o'chirilgan", 409));
  // The user's id is copied before the wait too, so nothing of the writer is touched once the task
  // is suspended.
  std::string performer = m_user->id;
  auto recording =
      repository->record(std::move(sessionId), std::move(movementId), std::move(type.id),
                         type.operation, amount, std::move(performer), std::move(note));
  // The repository's result, failure included, is returned unchanged.
  co_return co_await recording;
}

}  // namespace cashier
