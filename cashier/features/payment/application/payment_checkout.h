#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "core/models/order_item.h"
#include "core/models/payment.h"
#include "core/records/list.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

class TimerFactory;

/// The receipt lines of `items`, their products read from the local menu
/// (none without a database).
QCoro::Task<std::vector<FiscalSaleLine>> readFiscalSaleLines(
    std::shared_ptr<local_db::AppDatabase> db, core::List<core::OrderItem> items,
    int64_t branchVatPercent);

/// Why a tender was not taken.
enum class TenderRefusal {
  none,
  empty,
  notANumber,
  notPositive,
  /// More decimals than the currency has.
  tooManyDecimals,
  /// A tender other than cash may not exceed what is left to pay.
  aboveRemainder,
  /// The order's cash would pass the limit of a fiscalised sale.
  cashLimit,
  /// A debt needs someone who owes it.
  noDebtor,
};

/// One tender entered at the till. Its key is made once, when it is
/// entered, and sent with every attempt, so the server records it once.
struct Tender {
  std::string key;
  core::PaymentType method = core::PaymentType::cash;
  /// What it pays of the order.
  double amount = 0;
  std::optional<double> received;
  std::optional<double> change;
  std::optional<DebtorRef> debtor;
  std::optional<std::string> personName;
  core::DateTime enteredAt;
  bool posted = false;
};

/// What a tender would be once taken, or why it cannot be.
struct TenderCheck {
  TenderRefusal refusal = TenderRefusal::none;
  double amount = 0;
  std::optional<double> change;
  /// For a refused cash tender: how far the order's cash would pass the limit.
  double excess = 0;
};

/// The payments of one order at the till: tenders checked, posted under
/// their own keys, and the sale fiscalised once, by the tender that
/// completes it, before that tender is posted. Holds the tenders across
/// failed attempts, so a retry never records or fiscalises twice.
class PaymentCheckout {
 public:
  struct Setup {
    std::string orderId;
    std::optional<std::string> employeeId;
    std::shared_ptr<PaymentRepository> payments;
    /// None: the sale is not fiscalised here.
    std::shared_ptr<FiscalRepository> fiscal;
    /// Whether the tenant's tax integration is on, for the cash limit.
    bool taxIntegrationEnabled = false;
    /// The receipt lines of the sale, read when it is fiscalised.
    std::function<QCoro::Task<std::vector<FiscalSaleLine>>()> saleLines;
    std::shared_ptr<TimerFactory> timers;
  };

  /// The end of an attempt: empty when everything entered is posted, else
  /// what went wrong, in the words of the failure.
  using Outcome = std::optional<std::string>;

  PaymentCheckout(Setup setup, double total);

  /// Until the sale is fiscalised: whether the tax integration is on, and
  /// the fiscal client when this sale is to be fiscalised (none otherwise).
  void setTaxIntegration(bool enabled, std::shared_ptr<FiscalRepository> fiscal);

  [[nodiscard]] double total() const { return m_total; }
  void setTotal(double total) { m_total = total; }
  /// The sum of the tenders entered, posted or not.
  [[nodiscard]] double paid() const;
  [[nodiscard]] double remaining() const;
  [[nodiscard]] bool fullyPaid() const;
  [[nodiscard]] bool hasUnposted() const;
  [[nodiscard]] const std::vector<Tender>& tenders() const { return m_tenders; }
  [[nodiscard]] const std::optional<FiscalReceiptResult>& fiscalReceipt() const {
    return m_fiscalReceipt;
  }
  [[nodiscard]] bool busy() const { return m_busy; }

  /// What `amountText` of `method` would pay, or why it is refused.
  [[nodiscard]] TenderCheck check(core::PaymentType method, const std::string& amountText,
                                  const std::optional<DebtorRef>& debtor) const;

  /// Enters the tender and posts what is not posted yet; a tender that
  /// completes the payment has the sale fiscalised first. A refused tender
  /// is not entered; one whose fiscalisation fails is dropped unposted.
  QCoro::Task<Outcome> add(core::PaymentType method, std::string amountText,
                           std::optional<DebtorRef> debtor, std::optional<std::string> personName);
  /// Posts again what is not posted, under the same keys.
  QCoro::Task<Outcome> retry();

 private:
  QCoro::Task<Outcome> fiscalise();
  QCoro::Task<Outcome> postUnposted();
  [[nodiscard]] double cashEntered() const;
  [[nodiscard]] core::Payment receiptPayment(const Tender& tender) const;

  Setup m_setup;
  double m_total;
  std::vector<Tender> m_tenders;
  std::optional<FiscalReceiptResult> m_fiscalReceipt;
  bool m_busy = false;
};

}  // namespace cashier
