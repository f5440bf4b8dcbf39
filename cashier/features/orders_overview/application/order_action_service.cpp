/*
 * Moves an order's status forward, completes or cancels it, records an aggregator payment for it
 * and tells whether it is paid. The methods are thin: they hand copies of the repository pointers
 * to the free coroutines above them, which do the work. A status change reads the order with its
 * version, then sends the new status against that version; only the step forward also works out
 * the next status and may check the payments between the two. A failed read ends the change with
 * that failure before anything is sent.
 */
#include "cashier/features/orders_overview/application/order_action_service.h"

#include <utility>

#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

using Orders = std::shared_ptr<OrdersRepository>;
using Payments = std::shared_ptr<PaymentRepository>;

// Draft and confirmed both lead to preparing, so a draft skips confirmed, and paymentWaiting leads
// to completed just as ready does. An empty result means there is no further step; the return
// after the switch gives the same answer for a value outside the enumerators.
std::optional<core::OrderStatus> nextStatus(core::OrderStatus status) {
  using core::OrderStatus;
  switch (status) {
    case OrderStatus::draft:
    case OrderStatus::confirmed:
      return OrderStatus::preparing;
    case OrderStatus::preparing:
      return OrderStatus::ready;
    case OrderStatus::ready:
    case OrderStatus::paymentWaiting:
      return OrderStatus::completed;
    case OrderStatus::completed:
    case OrderStatus::cancelled:
      return std::nullopt;
  }
  return std::nullopt;
}

// The coroutines hold the repositories themselves, so that a service dropped
// meanwhile (its provider rebuilt) does not end a change halfway.

// The calls are started before they are awaited: temporaries inside a
// co_await are not safe with every compiler the till is built with.

QCoro::Task<bool> paid(Payments payments, core::Order order) {
  auto listing = payments->listByOrder(order.id);
  const auto listed = co_await listing;
  // A failed listing short-circuits to false, so value() is read only from a result that holds
  // one.
  co_return listed&& isPaid(listed.value(), order.total);
}

QCoro::Task<Result<VersionedOrder>> advanced(Orders orders, Payments payments, core::Order order,
                                             std::optional<std::string> employeeId,
                                             std::optional<std::string> shiftId) {
  auto fetching = orders->fetchOneWithVersion(order.id);
  Result<VersionedOrder> fresh = co_await fetching;
  if (!fresh) co_return fresh;
  // The step is chosen from the order just read; the caller's copy gives only the id, so a stale
  // status on screen cannot pick it. The reference points into `fresh`, which lives in the
  // coroutine frame and stays valid across the awaits below.
  const core::Order& now = fresh.value().order;
  const auto next = nextStatus(now.status);
  if (!next) co_return ConflictFailure("");
  // Example: a ready takeaway of 50 with payments of 30 stops here with kPayFirstMessage, while a
  // ready delivery is sent on to completed without its payments being listed.
  if (*next == core::OrderStatus::completed && now.orderType != core::OrderType::delivery) {
    auto checking = paid(payments, now);
    const bool covered = co_await checking;
    if (!covered) co_return ConflictFailure(kPayFirstMessage);
  }
  auto sending = orders->patchStatus(order.id, fresh.value().version, *next, std::move(employeeId),
                                     std::move(shiftId), core::newUuidV4());
  co_return co_await sending;
}

QCoro::Task<Result<VersionedOrder>> set(Orders orders, core::Order order, core::OrderStatus status,
                                        std::optional<std::string> employeeId,
                                        std::optional<std::string> shiftId) {
  auto fetching = orders->fetchOneWithVersion(order.id);
  Result<VersionedOrder> fresh = co_await fetching;
  if (!fresh) co_return fresh;
  // The version has to come from the read above, because the caller's order may have changed since
  // it was loaded.
  auto sending = orders->patchStatus(order.id, fresh.value().version, status, std::move(employeeId),
                                     std::move(shiftId), core::newUuidV4());
  co_return co_await sending;
}

QCoro::Task<Result<core::Payment>> handedOver(Payments payments, core::Order order,
                                              std::optional<std::string> employeeId,
                                              std::optional<std::string> idempotencyKey) {
  NewPayment payment{.orderId = order.id,
                     .amount = order.total,
                     .method = core::PaymentType::aggregator,
                     .employeeId = std::move(employeeId),
                     .idempotencyKey = std::move(idempotencyKey)};
  auto creating = payments->create(std::move(payment));
  co_return co_await creating;
}

}  // namespace

OrderActionService::OrderActionService(std::shared_ptr<OrdersRepository> orders,
                                       std::shared_ptr<PaymentRepository> payments)
    : m_orders(std::move(orders)), m_payments(std::move(payments)) {}

QCoro::Task<Result<VersionedOrder>> OrderActionService::advance(
    core::Order order, std::optional<std::string> employeeId,
    std::optional<std::string> shiftId) const {
  // A plain return, not a coroutine: the task's frame then owns its arguments and does not refer
  // to `this`. A co_await in this method would tie the frame to the service's lifetime.
  return advanced(m_orders, m_payments, std::move(order), std::move(employeeId),
                  std::move(shiftId));
}

QCoro::Task<Result<VersionedOrder>> OrderActionService::complete(
    core::Order order, std::optional<std::string> employeeId,
    std::optional<std::string> shiftId) const {
  return _set(std::move(order), core::OrderStatus::completed, std::move(employeeId),
              std::move(shiftId));
}

QCoro::Task<Result<VersionedOrder>> OrderActionService::cancel(
    core::Order order, std::optional<std::string> employeeId,
    std::optional<std::string> shiftId) const {
  return _set(std::move(order), core::OrderStatus::cancelled, std::move(employeeId),
              std::move(shiftId));
}

QCoro::Task<Result<core::Payment>> OrderActionService::handOverToCourier(
    core::Order order, std::optional<std::string> employeeId,
    std::optional<std::string> idempotencyKey) const {
  return handedOver(m_payments, std::move(order), std::move(employeeId), std::move(idempotencyKey));
}

QCoro::Task<bool> OrderActionService::isOrderPaid(core::Order order) const {
  return paid(m_payments, std::move(order));
}

QCoro::Task<Result<VersionedOrder>> OrderActionService::_set(
    core::Order order, core::OrderStatus status, std::optional<std::string> employeeId,
    std::optional<std::string> shiftId) const {
  return set(m_orders, std::move(order), status, std::move(employeeId), std::move(shiftId));
}

bool isPaid(const std::vector<core::Payment>& payments, double total) {
  double sum = 0.0;
  for (const auto& payment : payments) sum += payment.amount;
  // The margin absorbs rounding in the sum of doubles. For a total of 100, payments of 60 and 40
  // pass, and 99.5 fails against 99.999. With no payments the sum is 0, which covers only a total
  // of up to 0.001.
  return sum >= total - 0.001;
}

}  // namespace cashier
