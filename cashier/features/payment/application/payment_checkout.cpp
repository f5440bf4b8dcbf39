/*
 * Collects the tenders that pay one order and takes them to the fiscal service and the payments
 * backend. add() checks an amount, appends a tender, registers the fiscal sale if that tender
 * covers the rest and a fiscal repository is set, and then posts what is unposted; retry() only
 * posts. m_busy keeps the two from overlapping. A failed fiscal sale takes the new tender back,
 * while a failed posting keeps it for retry(). A separate coroutine looks up the products behind
 * the fiscal sale lines.
 */
#include "cashier/features/payment/application/payment_checkout.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <system_error>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/features/fiscal/domain/fiscal_sale_lines.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "core/enums/wire_enum.h"
#include "core/utils/money.h"
#include "core/utils/uuid.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace {

// Amounts closer than this are equal: money has at most two decimals.
constexpr double kMoneyEpsilon = 0.001;

// The value counts only when refusal is none; refusals carry 0.
struct ParsedAmount {
  TenderRefusal refusal = TenderRefusal::none;
  double value = 0;
};

// Accepts a point or a comma as the decimal mark, but only one, and no grouping: "12,5" gives
// 12.5, while "1,000.50" is not a number. The sign is taken off first because from_chars does not
// accept a plus, and "-5" is then refused as not positive, not as unreadable.
ParsedAmount parseAmount(const std::string& raw) {
  const auto first = raw.find_first_not_of(" \t");
  if (first == std::string::npos) return {TenderRefusal::empty, 0};
  const std::string text = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
  std::size_t start = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    start = 1;
  }
  std::size_t digits = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' || c == ',') {
      if (point) return {TenderRefusal::notANumber, 0};
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++(point ? decimals : digits);
    } else {
      return {TenderRefusal::notANumber, 0};
    }
  }
  // Catches texts such as "-" or "." that hold no digit at all.
  if (digits + decimals == 0) return {TenderRefusal::notANumber, 0};
  std::string normal = text.substr(start);
  for (char& c : normal) {
    if (c == ',') c = '.';
  }
  // Read without throwing: a text of hundreds of digits is out of range.
  double value = 0;
  const auto read = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (read.ec != std::errc() || read.ptr != normal.data() + normal.size() ||
      !std::isfinite(value)) {
    return {TenderRefusal::notANumber, 0};
  }
  if (negative || !(value > 0)) return {TenderRefusal::notPositive, 0};
  // With a scale of 2, "12.500" leaves the tail "0" and passes, while "12.505" leaves "5" and is
  // refused instead of being rounded silently.
  if (static_cast<int>(decimals) > core::moneyScale()) {
    // Trailing zeros say nothing more than the currency has.
    const std::string tail = normal.substr(normal.find('.') + 1 + core::moneyScale());
    if (tail.find_first_not_of('0') != std::string::npos)
      return {TenderRefusal::tooManyDecimals, 0};
  }
  return {TenderRefusal::none, value};
}

// Also builds the accepted result in check(), with the refusal none.
TenderCheck refused(TenderRefusal refusal, double amount = 0) {
  TenderCheck check;
  check.refusal = refusal;
  check.amount = amount;
  return check;
}

}  // namespace

PaymentCheckout::PaymentCheckout(Setup setup, double total)
    : m_setup(std::move(setup)), m_total(total) {}

// Ignored once a receipt exists, so the settings under which the sale was registered stay in
// force. The flag drives the cash limit in check(), the repository the fiscal step in add().
void PaymentCheckout::setTaxIntegration(bool enabled, std::shared_ptr<FiscalRepository> fiscal) {
  if (m_fiscalReceipt) return;
  m_setup.taxIntegrationEnabled = enabled;
  m_setup.fiscal = std::move(fiscal);
}

// Counts tenders not yet posted as well, so a failed posting does not open the remainder again.
double PaymentCheckout::paid() const {
  double sum = 0;
  for (const auto& tender : m_tenders) sum += tender.amount;
  return core::roundMoney(sum);
}

// Never negative, and a leftover of rounding within the epsilon counts as nothing.
double PaymentCheckout::remaining() const {
  const double left = core::roundMoney(m_total - paid());
  return left > kMoneyEpsilon ? left : 0;
}

// Covering the total is not enough: each tender must also be posted. The check for an empty list
// keeps a total of 0 from counting as paid before anything is entered.
bool PaymentCheckout::fullyPaid() const {
  return !m_tenders.empty() && remaining() == 0 && !hasUnposted();
}

bool PaymentCheckout::hasUnposted() const {
  for (const auto& tender : m_tenders) {
    if (!tender.posted) return true;
  }
  return false;
}

double PaymentCheckout::cashEntered() const {
  double sum = 0;
  for (const auto& tender : m_tenders) {
    if (tender.method == core::PaymentType::cash) sum += tender.amount;
  }
  return sum;
}

TenderCheck PaymentCheckout::check(core::PaymentType method, const std::string& amountText,
                                   const std::optional<DebtorRef>& debtor) const {
  const ParsedAmount parsed = parseAmount(amountText);
  if (parsed.refusal != TenderRefusal::none) return refused(parsed.refusal);
  const double left = remaining();
  TenderCheck out = refused(TenderRefusal::none, core::roundMoney(parsed.value));
  // Only cash may exceed the remainder. With 30000 left, 50000 gives an amount of 30000 and a
  // change of 20000. The limit is checked after this, so the change does not count towards it; on
  // refusal the last field tells by how much the cash would pass the limit.
  if (method == core::PaymentType::cash) {
    if (out.amount > left + kMoneyEpsilon) {
      out.change = core::roundMoney(out.amount - left);
      out.amount = left;
    }
    if (shouldBlockCashPayment(m_setup.taxIntegrationEnabled, cashEntered(), out.amount)) {
      return {TenderRefusal::cashLimit, out.amount, out.change,
              core::roundMoney(cashEntered() + out.amount - kCashPaymentLimit)};
    }
  } else if (out.amount > left + kMoneyEpsilon) {
    // Other methods give no change, so 50000 against 30000 left is refused, not cut down.
    return refused(TenderRefusal::aboveRemainder, out.amount);
  }
  if (method == core::PaymentType::debt && (!debtor || debtor->id.empty())) {
    return refused(TenderRefusal::noDebtor, out.amount);
  }
  // Nothing is left to pay: a tender now would be of nothing.
  if (!(out.amount > 0)) return refused(TenderRefusal::aboveRemainder, out.amount);
  return out;
}

// The tender's key serves as the payment id here and as the idempotency key in postUnposted(),
// which ties the receipt to the posted payment.
core::Payment PaymentCheckout::receiptPayment(const Tender& tender) const {
  core::Payment payment;
  payment.id = tender.key;
  payment.orderId = m_setup.orderId;
  payment.amount = tender.amount;
  payment.method = tender.method;
  payment.receivedAmount = tender.received;
  payment.changeAmount = tender.change;
  payment.personName = tender.personName;
  if (tender.debtor) {
    payment.debtorId = tender.debtor->id;
    payment.debtorType = std::string(core::enumWire(tender.debtor->type));
  }
  payment.createdAt = tender.enteredAt;
  return payment;
}

// An empty outcome means success, otherwise it holds an error text. "refused" does not say why;
// check() with the same arguments gives the reason.
QCoro::Task<PaymentCheckout::Outcome> PaymentCheckout::add(core::PaymentType method,
                                                           std::string amountText,
                                                           std::optional<DebtorRef> debtor,
                                                           std::optional<std::string> personName) {
  if (m_busy) co_return Outcome("busy");
  const TenderCheck checked = check(method, amountText, debtor);
  if (checked.refusal != TenderRefusal::none) co_return Outcome("refused");
  Tender tender;
  // Made once for each tender, so every repeated posting carries the same key.
  tender.key = core::newUuidV4();
  tender.method = method;
  tender.amount = checked.amount;
  if (method == core::PaymentType::cash) {
    // Restores what the guest handed over: 30000 kept and 20000 change make 50000.
    tender.received = core::roundMoney(checked.amount + checked.change.value_or(0));
    tender.change = checked.change.value_or(0);
  }
  if (method == core::PaymentType::debt) tender.debtor = std::move(debtor);
  tender.personName = std::move(personName);
  tender.enteredAt = m_setup.timers->clock().now();
  // Appended before the fiscal step, because remaining() must count this tender and the sale must
  // list it.
  m_tenders.push_back(std::move(tender));
  m_busy = true;
  Outcome outcome;
  // Only the tender that closes the order triggers the sale; earlier partial ones are posted
  // straight away. With a receipt already held the step is skipped, so the sale is not registered
  // twice.
  if (remaining() == 0 && m_setup.fiscal && !m_fiscalReceipt) {
    auto fiscalised = fiscalise();
    outcome = co_await std::move(fiscalised);
    // The new tender is still the last one, since m_busy kept other calls from appending. Nothing
    // of it was posted, so it can simply be dropped and entered again.
    if (outcome) m_tenders.pop_back();
  }
  if (!outcome) {
    auto posting = postUnposted();
    outcome = co_await std::move(posting);
  }
  m_busy = false;
  co_return outcome;
}

QCoro::Task<PaymentCheckout::Outcome> PaymentCheckout::retry() {
  if (m_busy) co_return Outcome("busy");
  m_busy = true;
  auto posting = postUnposted();
  Outcome outcome = co_await std::move(posting);
  m_busy = false;
  co_return outcome;
}

// Turns exceptions into an outcome text, so add() goes on to take the tender back and clear
// m_busy.
QCoro::Task<PaymentCheckout::Outcome> PaymentCheckout::fiscalise() {
  FiscalSale sale;
  sale.orderId = m_setup.orderId;
  std::string error;
  try {
    if (m_setup.saleLines) {
      auto lines = m_setup.saleLines();
      sale.lines = co_await std::move(lines);
    }
    // Lists all tenders, including those posted earlier, because the receipt covers the whole
    // order.
    for (const auto& tender : m_tenders) sale.payments.push_back(receiptPayment(tender));
    auto request = m_setup.fiscal->sale(std::move(sale));
    m_fiscalReceipt = co_await std::move(request);
    co_return std::nullopt;
  } catch (const FiscalException& e) {
    error = e.message();
  } catch (...) {
    error = describeError(std::current_exception());
  }
  co_return Outcome(std::move(error));
}

// Posts in the order of entry and stops at the first failure. If the second of three fails, the
// first stays posted, and the next run starts again at the second.
QCoro::Task<PaymentCheckout::Outcome> PaymentCheckout::postUnposted() {
  for (std::size_t i = 0; i < m_tenders.size(); ++i) {
    if (m_tenders[i].posted) continue;
    const Tender& tender = m_tenders[i];
    NewPayment payment{.orderId = m_setup.orderId,
                       .amount = tender.amount,
                       .method = tender.method,
                       .employeeId = m_setup.employeeId,
                       .debtor = tender.debtor,
                       .idempotencyKey = tender.key};
    auto request = m_setup.payments->create(std::move(payment));
    const Result<core::Payment> result = co_await std::move(request);
    if (!result) co_return Outcome(result.failure().message());
    // Set only after a successful answer. If the reply was lost the tender stays unposted and goes
    // out again under the same key.
    m_tenders[i].posted = true;
  }
  co_return std::nullopt;
}

// The arguments are taken by value so that the coroutine keeps them alive while it waits for the
// database.
QCoro::Task<std::vector<FiscalSaleLine>> readFiscalSaleLines(
    std::shared_ptr<local_db::AppDatabase> db, core::List<core::OrderItem> items,
    int64_t branchVatPercent) {
  std::map<std::string, core::Product> products;
  if (db) {
    for (const auto& item : items) {
      // A product found for one line is not looked up again for the next line with the same id.
      if (products.contains(item.productId)) continue;
      auto lookup = db->productsDao().findById(item.productId);
      std::optional<core::Product> product = co_await std::move(lookup);
      if (product) products.emplace(item.productId, std::move(*product));
    }
  }
  // Without a database, or for products not found, the map simply lacks the entry, and
  // fiscalSaleLines still receives all items.
  co_return fiscalSaleLines(items, products, branchVatPercent);
}

}  // namespace cashier
