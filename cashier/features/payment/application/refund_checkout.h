#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "core/models/order.h"

namespace cashier {

class MarkingsRepository;
class PaymentRepository;

/// What a refund gives back: what is left of the whole order, or the fiscal
/// refund of the whole sale alone, for an order whose return is recorded.
enum class RefundMode { full, fiscalOnly };

/// What goes back, as read when the refund was opened.
struct RefundPlan {
  std::vector<ReturnLine> lines;
  /// The same lines as order lines of what goes back, for the receipt.
  core::List<core::OrderItem> items;
  double refund = 0;
  double discountShare = 0;
  RefundSplit split;
};

/// One refund of one order: its return recorded once, fiscalised once and
/// the marking codes of what came back released. The return's id and key
/// are made once, when the refund is opened, and kept on every retry.
class RefundCheckout {
 public:
  struct Setup {
    core::Order order;
    RefundMode mode = RefundMode::full;
    std::shared_ptr<OrdersRepository> orders;
    std::shared_ptr<PaymentRepository> payments;
    /// The local fiscal client; none without a server connection.
    std::shared_ptr<FiscalRepository> fiscal;
    /// The tenant's tax integration flag, read when the refund is
    /// fiscalised; a failed read fails that step, never skips it.
    std::function<QCoro::Task<bool>()> taxIntegration;
    std::shared_ptr<MarkingsRepository> markings;
    std::string employeeId;
    std::optional<std::string> shiftId;
    /// The receipt lines of the lines given back.
    std::function<QCoro::Task<std::vector<FiscalSaleLine>>(core::List<core::OrderItem>)> saleLines;
  };

  enum class Step { done, returnFailed, fiscalFailed };
  struct Outcome {
    Step step = Step::done;
    std::string message;
    /// Set when the refund is done but its marking codes were not released.
    std::optional<std::string> releaseProblem;
  };

  explicit RefundCheckout(Setup setup);

  /// Reads the order's returns and payments and plans the refund; the
  /// failure's words, or none.
  QCoro::Task<std::optional<std::string>> load();
  [[nodiscard]] const std::optional<RefundPlan>& plan() const { return m_plan; }
  /// Whether nothing is left to give back.
  [[nodiscard]] bool nothingLeft() const { return m_plan && m_plan->lines.empty(); }
  [[nodiscard]] RefundMode mode() const { return m_setup.mode; }
  /// Whether the return is recorded, so that only its fiscal refund is left.
  [[nodiscard]] bool returnRecorded() const { return m_returnRecorded; }
  [[nodiscard]] const std::string& returnId() const { return m_returnId; }

  /// Runs the steps not yet done, in their order.
  QCoro::Task<Outcome> run(std::string reason, bool restock);

 private:
  QCoro::Task<std::optional<std::string>> fiscalise();

  Setup m_setup;
  std::string m_returnId;
  std::string m_returnKey;
  std::optional<RefundPlan> m_plan;
  bool m_returnRecorded = false;
  bool m_fiscalised = false;
  bool m_released = false;
};

}  // namespace cashier
