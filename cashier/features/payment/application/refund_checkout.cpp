/*
 * Plans the refund of one order and carries it out in a fixed sequence: record the return, send
 * the fiscal refund, release the marking codes. load() reads the order, its returns and its
 * payments from the server and turns them into a plan; run() refuses to start without that plan
 * and takes the lines, amounts and split from it. A finished step sets its own flag, so calling
 * run() again after a failure picks up at the step that failed. A failed return or fiscal refund
 * stops the run, while a failed release is only reported beside a finished refund.
 */
#include "cashier/features/payment/application/refund_checkout.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/features/fiscal/domain/fiscal_sale_lines.h"
#include "cashier/features/pos/data/markings_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/domain/order_markings.h"
#include "core/utils/logger.h"
#include "core/utils/order_policies.h"
#include "core/utils/refund_proration.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

// A money figure of an order that is no finite positive number counts as 0.
double money(double value) {
  return std::isfinite(value) && value > 0 ? value : 0;
}

// Works out what is left of each line, prices it by its share of the line, then settles the sum
// against the order's charges and payments. For example, a line of 4 pieces for 200 with 1 already
// returned has 3 left, a share of 0.75 and goes back for 150.
RefundPlan planned(const core::Order& order, const std::vector<core::OrderReturn>& returns,
                   const std::vector<core::Payment>& payments, RefundMode mode) {
  std::vector<nlohmann::json> returnLines;
  for (const auto& r : returns) {
    for (const auto& line : r.lines) returnLines.push_back(line);
  }
  // A fiscal-only refund leaves this map empty, so the recorded return is not subtracted and the
  // whole sale is planned again. The decltype only names the map's type; nothing is called.
  const auto returned = mode == RefundMode::full
                            ? core::returnedByItem(order.items, std::move(returnLines))
                            : decltype(core::returnedByItem({}, {})){};
  RefundPlan plan;
  std::vector<core::OrderItem> items;
  double refundGross = 0;
  double orderGross = 0;
  for (const core::OrderItem& item : order.items) {
    const double lineTotal = money(item.totalPrice);
    // Summed before the skips below, because the gross of the order must include lines that have
    // nothing left to give back.
    orderGross += lineTotal;
    const auto state = returned.find(item.id);
    const bool byWeight = item.weight.value_or(0) > 0;
    const double lineAmount = byWeight ? *item.weight : static_cast<double>(item.quantity);
    const double left = lineAmount - (state != returned.end() ? state->second.returnedAmount : 0);
    // Written as a negated comparison so that a NaN is skipped too. It also keeps a zero amount
    // from reaching the division below.
    if (!(left > 0) || !(lineAmount > 0)) continue;
    core::OrderItem back = item;
    if (byWeight) {
      back.weight = left;
      plan.lines.push_back({item.id, item.quantity, left});
    } else {
      // Pieces go back whole: 2.5 left gives 2, and 0.4 left gives 0, which drops the line.
      back.quantity = static_cast<int64_t>(std::floor(left));
      if (back.quantity <= 0) continue;
      plan.lines.push_back({item.id, back.quantity, std::nullopt});
    }
    // Taken from the floored quantity rather than from what is left, so the price matches the
    // pieces listed in the plan.
    const double share =
        byWeight ? left / lineAmount : static_cast<double>(back.quantity) / lineAmount;
    back.totalPrice = lineTotal * share;
    refundGross += back.totalPrice;
    items.push_back(std::move(back));
  }
  plan.items = std::move(items);
  // The order's own subtotal, when usable, takes precedence over the sum of its lines.
  if (order.subtotal > 0 && std::isfinite(order.subtotal)) orderGross = order.subtotal;

  double cashPaid = 0;
  double totalPaid = 0;
  for (const auto& payment : payments) {
    const double amount = money(payment.amount);
    totalPaid += amount;
    if (payment.method == core::PaymentType::cash) cashPaid += amount;
  }
  auto proration = core::prorateRefund(refundGross, orderGross, money(order.discount),
                                       money(order.serviceCharge), money(order.roomCharge),
                                       money(order.deliveryFee));
  // A full refund of an order refunded before would give the earlier money twice.
  const bool reconcile = mode == RefundMode::fiscalOnly || returns.empty();
  // With no money recorded as paid there is no total to reconcile with, so none is passed instead
  // of a zero.
  proration = core::reconcileFullRefundWithPaid(
      proration, reconcile && totalPaid > 0 ? std::optional(totalPaid) : std::nullopt);
  plan.refund = proration.netRefund();
  plan.discountShare = proration.discountShare;
  plan.split = splitRefundByPayments(cashPaid, plan.refund, totalPaid);
  return plan;
}

}  // namespace

// One object stands for one return. A second object for the same order would carry a new id and
// key, and so would be a different return.
RefundCheckout::RefundCheckout(Setup setup)
    : m_setup(std::move(setup)), m_returnId(core::newUuidV4()), m_returnKey(core::newUuidV4()) {}

QCoro::Task<std::optional<std::string>> RefundCheckout::load() {
  if (!m_setup.orders || !m_setup.payments) co_return std::string("no server connection");
  // Both reads go out together.
  auto details = m_setup.orders->fetchDetails(m_setup.order.id);
  auto payments = m_setup.payments->listByOrder(m_setup.order.id);
  const auto readDetails = co_await std::move(details);
  const auto readPayments = co_await std::move(payments);
  if (readDetails.isFailure()) co_return readDetails.failure().message();
  if (readPayments.isFailure()) co_return readPayments.failure().message();
  // The plan is assigned only once planning has succeeded, so an exception leaves the earlier plan
  // and order as they were.
  try {
    // The order as the server holds it now, its lines and money included.
    m_plan = planned(readDetails.value().order, readDetails.value().returns, readPayments.value(),
                     m_setup.mode);
    m_setup.order = readDetails.value().order;
  } catch (...) {
    co_return describeError(std::current_exception());
  }
  co_return std::nullopt;
}

QCoro::Task<RefundCheckout::Outcome> RefundCheckout::run(std::string reason, bool restock) {
  if (!m_plan) co_return Outcome{Step::returnFailed, "not loaded", std::nullopt};
  // The reason and the restock choice count only until the return is recorded; a later call that
  // resumes after this step ignores them.
  if (m_setup.mode == RefundMode::full && !m_returnRecorded) {
    NewReturn request;
    request.orderId = m_setup.order.id;
    request.returnId = m_returnId;
    request.reason = std::move(reason);
    request.returnedBy = m_setup.employeeId;
    request.restock = restock;
    request.cashierSessionId = m_setup.shiftId;
    request.cashRefund = m_plan->split.cash;
    request.cardRefund = m_plan->split.card;
    request.lines = m_plan->lines;
    auto sent = m_setup.orders->createReturn(std::move(request), m_returnKey);
    const auto result = co_await std::move(sent);
    if (result.isFailure()) {
      co_return Outcome{Step::returnFailed, result.failure().message(), std::nullopt};
    }
    m_returnRecorded = true;
  }
  if (!m_fiscalised) {
    auto fiscal = fiscalise();
    if (auto problem = co_await std::move(fiscal)) {
      co_return Outcome{Step::fiscalFailed, std::move(*problem), std::nullopt};
    }
    // Also set when fiscalise() found that nothing has to be sent, so a later run does not read
    // the tax flag again.
    m_fiscalised = true;
  }
  Outcome outcome;
  if (m_setup.mode == RefundMode::full && !m_released && m_setup.markings) {
    // A copy of the order that holds only what goes back, so the codes of other lines are not
    // collected for release.
    core::Order back = m_setup.order;
    back.items = m_plan->items;
    try {
      auto released = m_setup.markings->releaseAll(orderMarkingCodes(back));
      co_await std::move(released);
      m_released = true;
    } catch (...) {
      // The step stays done, since the return and the fiscal refund are already through. The
      // released flag stays false, so another run() tries the release alone.
      const std::string error = describeError(std::current_exception());
      core::Logger::get("cashier.payment")
          .warning("refund marking release failed: " + error, error);
      outcome.releaseProblem = error;
    }
  }
  co_return outcome;
}

// Returns nothing both when the refund was sent and when none is needed; a text means failure. The
// return's id doubles as the refund's id, so a retry sends the same one.
QCoro::Task<std::optional<std::string>> RefundCheckout::fiscalise() {
  if (!core::weIssueFiscalReceipt(m_setup.order.source)) co_return std::nullopt;
  if (!m_setup.taxIntegration) co_return std::nullopt;
  bool on = false;
  try {
    auto reading = m_setup.taxIntegration();
    on = co_await std::move(reading);
  } catch (...) {
    co_return describeError(std::current_exception());
  }
  if (!on) co_return std::nullopt;
  if (!m_setup.fiscal) co_return std::string("no fiscal service");
  FiscalRefund refund;
  refund.orderId = m_setup.order.id;
  refund.refundId = m_returnId;
  refund.cashAmount = fiscalHundredths(m_plan->split.cash);
  refund.cardAmount = fiscalHundredths(m_plan->split.card);
  try {
    if (m_setup.saleLines) {
      auto lines = m_setup.saleLines(m_plan->items);
      refund.lines = co_await std::move(lines);
    }
    std::vector<double> totals;
    // Line totals are in hundredths while the discount share is in money units, hence the
    // conversion there and back. A line of 15000 is passed as 150; a share of 10.5 then takes 1050
    // off and leaves 13950.
    for (const auto& line : refund.lines) totals.push_back(static_cast<double>(line.total) / 100);
    const auto shares = core::distributeDiscount(totals, m_plan->discountShare);
    for (size_t i = 0; i < refund.lines.size() && i < shares.size(); ++i) {
      refund.lines[i].total -= fiscalHundredths(shares[i]);
    }
    auto sent = m_setup.fiscal->refund(std::move(refund));
    co_await std::move(sent);
  } catch (const FiscalException& e) {
    co_return e.message();
  } catch (...) {
    co_return describeError(std::current_exception());
  }
  co_return std::nullopt;
}

}  // namespace cashier
