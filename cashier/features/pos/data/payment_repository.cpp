/*
 * Sends payments to the server and lists those of an order; nothing is stored locally. One id
 * serves as both the payment's id and the idempotency key of its request, which ties a repeated
 * request to the same payment.
 */
#include "cashier/features/pos/data/payment_repository.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_path.h"
#include "cashier/core/time/timer_factory.h"
#include "core/enums/wire_enum.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

constexpr const char* kPaymentsPath = "/payments";
constexpr const char* kOrderPaymentsPath = "/payments/order/";

std::vector<core::Payment> paymentsOf(const ApiResponse& answer) {
  std::vector<core::Payment> payments;
  // An empty body and a JSON null both mean no payments. The body is checked before data() is
  // asked for, and any other answer that is not a list is an error.
  if (answer.body().empty()) return payments;
  const nlohmann::json& list = answer.data();
  if (list.is_null()) return payments;
  if (!list.is_array()) throw std::runtime_error("the payments answer is not a list");
  payments.reserve(list.size());
  // A malformed element fails the whole read: a shorter list would hide a
  // payment that was taken.
  for (const auto& element : list) payments.push_back(core::Payment::fromJson(element));
  return payments;
}

}  // namespace

PaymentRepository::PaymentRepository(std::shared_ptr<ApiClient> api,
                                     std::shared_ptr<TimerFactory> timers)
    : m_api(std::move(api)), m_timers(std::move(timers)) {}

QCoro::Task<Result<core::Payment>> PaymentRepository::create(NewPayment payment) const {
  // Written as a negation so that an amount that is not a number is refused too, which `amount <=
  // 0` would let through. No request is made.
  if (!(payment.amount > 0)) co_return ApiFailure("amount > 0 bo'lishi kerak", 400);
  // A caller that may retry must pass the same key each time, since without one each call makes a
  // new id and so a new payment.
  const std::string id = payment.idempotencyKey ? *payment.idempotencyKey : core::newUuidV4();
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["id"] = id;
  body["orderId"] = payment.orderId;
  body["amount"] = payment.amount;
  body["method"] = std::string(core::enumName(payment.method));
  body["createdAt"] = m_timers->clock().now().toUtc().toIso8601();
  if (payment.employeeId) body["employeeId"] = *payment.employeeId;
  if (payment.debtor) {
    body["debtorId"] = payment.debtor->id;
    body["debtorType"] = std::string(core::enumWire(payment.debtor->type));
  }
  if (payment.debtDueDate) body["debtDueDate"] = *payment.debtDueDate;
  auto request = m_api->mutate("POST", kPaymentsPath, RequestBody(body), {.idempotencyKey = id});
  co_return co_await apiCall<core::Payment>(
      std::move(request),
      [](const ApiResponse& answer) { return core::Payment::fromJson(answer.data()); },
      Accepts::okOrCreated);
}

QCoro::Task<Result<std::vector<core::Payment>>> PaymentRepository::listByOrder(
    std::string orderId) const {
  // The id is passed through apiPathSegment so that it stays a single part of the path.
  auto request = m_api->get(kOrderPaymentsPath + apiPathSegment(orderId));
  co_return co_await apiCall<std::vector<core::Payment>>(std::move(request), paymentsOf);
}

}  // namespace cashier
