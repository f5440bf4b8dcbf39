#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/features/pos/domain/versioned_order.h"
#include "core/models/order.h"
#include "core/models/payment.h"

namespace cashier {

class OrdersRepository;
class PaymentRepository;

/// What "Yakunlash" of an order that is not paid in full answers.
inline constexpr const char* kPayFirstMessage = "Avval to'lov qilinishi kerak";

/// The one way the orders overview and the queue board change the status of
/// an order that is not open in the terminal. Every change is sent against
/// the version read just before it with a key of its own, so that a change
/// made elsewhere meanwhile is refused by the server rather than undone.
///
/// Stateless; no call throws, and a call in flight keeps the repositories
/// it needs when the service is dropped.
class OrderActionService {
 public:
  OrderActionService(std::shared_ptr<OrdersRepository> orders,
                     std::shared_ptr<PaymentRepository> payments);

  /// One step along the kitchen flow from the status the server holds now:
  /// a finished order is a ConflictFailure with no message, and completing an
  /// order that is not delivered needs it paid in full (`kPayFirstMessage`).
  [[nodiscard]] QCoro::Task<Result<VersionedOrder>> advance(
      core::Order order, std::optional<std::string> employeeId,
      std::optional<std::string> shiftId) const;
  /// Neither looks at the status or the payments: the server decides.
  [[nodiscard]] QCoro::Task<Result<VersionedOrder>> complete(
      core::Order order, std::optional<std::string> employeeId,
      std::optional<std::string> shiftId) const;
  [[nodiscard]] QCoro::Task<Result<VersionedOrder>> cancel(
      core::Order order, std::optional<std::string> employeeId,
      std::optional<std::string> shiftId) const;
  /// Records the delivery platform's payment of the whole total; the status
  /// stays as it is. A caller that may send it again (a retry after a lost
  /// answer) passes the same `idempotencyKey`, so the money is recorded once.
  [[nodiscard]] QCoro::Task<Result<core::Payment>> handOverToCourier(
      core::Order order, std::optional<std::string> employeeId,
      std::optional<std::string> idempotencyKey = std::nullopt) const;
  /// False also when the payments cannot be listed.
  [[nodiscard]] QCoro::Task<bool> isOrderPaid(core::Order order) const;

 private:
  [[nodiscard]] QCoro::Task<Result<VersionedOrder>> _set(core::Order order,
                                                         core::OrderStatus status,
                                                         std::optional<std::string> employeeId,
                                                         std::optional<std::string> shiftId) const;

  std::shared_ptr<OrdersRepository> m_orders;
  std::shared_ptr<PaymentRepository> m_payments;
};

/// Whether the payments, of any method, cover `total` to within 0.001.
[[nodiscard]] bool isPaid(const std::vector<core::Payment>& payments, double total);

}  // namespace cashier
