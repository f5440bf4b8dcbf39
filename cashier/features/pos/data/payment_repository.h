#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "core/models/debt.h"
#include "core/models/payment.h"

namespace cashier {

class ApiClient;
class TimerFactory;

/// Who owes a debt tender: an employee or a customer.
struct DebtorRef {
  std::string id;
  std::string name;  // may be empty
  core::DebtorType type = core::DebtorType::customer;
  bool operator==(const DebtorRef&) const = default;
};

/// What `PaymentRepository::create` records besides its order.
struct NewPayment {
  std::string orderId;
  double amount = 0;
  core::PaymentType method = core::PaymentType::cash;
  std::optional<std::string> employeeId = std::nullopt;
  std::optional<DebtorRef> debtor = std::nullopt;
  std::optional<std::string> debtDueDate = std::nullopt;  // a day text
  /// The tender's key: kept by the caller for every retry, so that the
  /// server records the payment once.
  std::optional<std::string> idempotencyKey = std::nullopt;
};

/// The payments of orders on the server. No call throws: each answers a
/// Failure or its value.
class PaymentRepository {
 public:
  PaymentRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerFactory> timers);

  /// Records one tender; an amount not above 0 is refused without a request.
  QCoro::Task<Result<core::Payment>> create(NewPayment payment) const;
  /// The payments taken against the order.
  QCoro::Task<Result<std::vector<core::Payment>>> listByOrder(std::string orderId) const;

 private:
  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
