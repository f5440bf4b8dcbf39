// What the payment dialog's keys and buttons do: the tender being typed, the
// debt behind its approval, the tenders taken and sent again, and the
// closing of the paid order.

#include <algorithm>
#include <utility>

#include <QCheckBox>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/providers/debt_providers.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/payment/application/payment_checkout.h"
#include "cashier/features/payment/presentation/payment_modal.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/modals/attach_customer_modal.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/payment/payment_texts.h"
#include "core/utils/money.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

constexpr const char* kDebtPermission = "finance.debts.create";

// Reads the bytes as UTF-8 and passes their count, so the text need not end at a null byte and an
// empty string gives an empty QString.
QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString money(double amount) {
  return fromStd(core::formatCurrency(amount));
}

}  // namespace

// Debt is selected at once, before anyone approves it; askForDebt then runs on its own and puts
// the method back to cash if approval is not given.
void PaymentModal::selectMethod(core::PaymentType method) {
  if (m_checkout->busy() || m_closing) return;
  m_method = method;
  m_error.clear();
  render();
  if (method == core::PaymentType::debt && !m_debtApproved) spawn(askForDebt());
}

// m_asking is shared with the two debtor pickers, so only one of these three dialogs is up at a
// time, and takeTender refuses while it is set.
QCoro::Task<> PaymentModal::askForDebt() {
  if (m_asking) co_return;
  m_asking = true;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const LifetimeGuard shown = screenGuard(this);
  auto gate = requirePermission(this, m_consumer.container(), kDebtPermission,
                                l10n.text(paymentTexts::kDebtApproval),
                                l10n.text(paymentTexts::kDebtTitle));
  const std::optional<std::string> approver = co_await std::move(gate);
  // The dialog may have gone while the question was open; a false guard ends the coroutine before
  // it touches a member. The other waits below follow the same rule.
  if (!shown) co_return;
  m_asking = false;
  // An approval is remembered, so choosing debt again does not ask again. The fallback to cash
  // applies only if debt is still selected: a cashier who moved to another method meanwhile keeps
  // that one.
  m_debtApproved = approver.has_value();
  if (!m_debtApproved && m_method == core::PaymentType::debt) m_method = core::PaymentType::cash;
  render();
}

void PaymentModal::typeKey(const QString& key) {
  if (m_checkout->busy() || m_closing) return;
  // A prefilled amount is a suggestion that the first key replaces. With "50" prefilled, typing 7
  // starts from an empty text, and a 5 after it is appended to what the 7 left.
  std::string current = m_prefilled ? std::string() : m_amountText;
  m_prefilled = false;
  m_amountText = core::appendMoneyKey(current, key.toStdString());
  m_error.clear();
  render();
}

// Unlike a typed key, this edits the prefilled amount instead of dropping it: "120" becomes "12",
// and the next key is appended to that. On an empty text it changes nothing but the prefilled
// flag.
void PaymentModal::removeKey() {
  if (m_checkout->busy() || m_closing) return;
  m_prefilled = false;
  if (!m_amountText.empty()) m_amountText.pop_back();
  render();
}

void PaymentModal::clearAmount() {
  if (m_checkout->busy() || m_closing) return;
  m_prefilled = false;
  m_amountText.clear();
  render();
}

void PaymentModal::setAmountText(std::string text) {
  if (m_checkout->busy() || m_closing) return;
  m_amountText = std::move(text);
  m_prefilled = false;
  m_error.clear();
  render();
}

// The range check here is what lets takeTender index splitPersons with m_person directly. The
// person's share is put in as if typed, so further keys extend it.
void PaymentModal::selectPerson(std::size_t index) {
  if (!m_input.splitPersons || index >= m_input.splitPersons->size()) return;
  m_person = index;
  setAmountText(core::moneyInputText((*m_input.splitPersons)[index].amount));
}

void PaymentModal::chooseDebtor(const DebtorRef& debtor) {
  m_debtor = debtor;
  m_error.clear();
  render();
}

QCoro::Task<> PaymentModal::_pickDebtor() {
  if (m_asking) co_return;
  m_asking = true;
  const LifetimeGuard shown = screenGuard(this);
  AttachCustomerInput current;
  // Only a customer is handed to the dialog as the current choice; with an employee as the debtor
  // it opens with no one chosen.
  if (m_debtor && m_debtor->type == core::DebtorType::customer) {
    current.id = m_debtor->id;
    current.name = m_debtor->name;
  }
  auto picking = AttachCustomerModal::open(this, m_consumer.container(), std::move(current));
  const std::optional<AttachCustomerResult> picked = co_await std::move(picking);
  if (!shown) co_return;
  m_asking = false;
  // Closed without an answer: the debtor stays as it was.
  if (!picked) co_return;
  if (picked->customer) {
    chooseDebtor({picked->customer->id, picked->customer->name, core::DebtorType::customer});
    co_return;
  }
  // An answer that carries no customer removes the debtor, whichever type it was.
  m_debtor.reset();
  render();
}

QCoro::Task<> PaymentModal::_pickEmployeeDebtor() {
  if (m_asking) co_return;
  m_asking = true;
  const LifetimeGuard shown = screenGuard(this);
  auto picking = showEmployeeDebtorDialog(this, m_consumer.container());
  const std::optional<DebtorRef> picked = co_await std::move(picking);
  if (!shown) co_return;
  m_asking = false;
  // Closed without a choice: the debtor stays as it was.
  if (picked) chooseDebtor(*picked);
}

std::vector<std::string> PaymentModal::postedKeys() const {
  std::vector<std::string> keys;
  for (const Tender& tender : m_checkout->tenders()) {
    if (tender.posted) keys.push_back(tender.key);
  }
  return keys;
}

// Compares the tenders now posted with the keys taken before sending. If "a" was posted before and
// "a" and "b" are now, only the debtor of "b" is refreshed, and only if "b" is a debt.
void PaymentModal::refreshDebtsAfterPosting(const std::vector<std::string>& before) {
  for (const Tender& tender : m_checkout->tenders()) {
    if (!tender.posted || tender.method != core::PaymentType::debt || !tender.debtor) continue;
    if (std::find(before.begin(), before.end(), tender.key) != before.end()) continue;
    invalidateDebtsOf(m_consumer.container(), tender.debtor->id);
  }
}

// Reads the setting anew before each tender is taken. The fiscal repository is handed over only
// when the integration is on and the order's source is one we issue receipts for; an unknown
// source counts as not ours.
QCoro::Task<> PaymentModal::refreshTaxIntegration() {
  bool enabled = false;
  try {
    auto flag = m_consumer.container().readFuture(taxIntegrationEnabledProvider);
    enabled = co_await std::move(flag);
  } catch (...) {
    // Failing to read the setting does not stop the payment: the integration is treated as off for
    // this tender.
    enabled = false;
  }
  const bool ours = m_source && core::weIssueFiscalReceipt(*m_source);
  m_checkout->setTaxIntegration(
      enabled, enabled && ours ? m_consumer.read(fiscalRepositoryProvider) : nullptr);
}

QString PaymentModal::refusalText(const TenderCheck& check) const {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  switch (check.refusal) {
    case TenderRefusal::none:
      return {};
    case TenderRefusal::empty:
      return l10n.text(paymentTexts::kEnterAmount);
    case TenderRefusal::notANumber:
      return l10n.text(paymentTexts::kNotANumber);
    case TenderRefusal::notPositive:
      return l10n.text(paymentTexts::kNotPositive);
    case TenderRefusal::tooManyDecimals:
      return l10n.text(paymentTexts::kTooManyDecimals);
    case TenderRefusal::aboveRemainder:
      // Both values go into one arg call, so a percent sign inside the method's label cannot be
      // taken for the place of the amount.
      return l10n.text(paymentTexts::kAboveRemainder)
          .arg(localized(l10n, m_method), money(m_checkout->remaining()));
    case TenderRefusal::cashLimit:
      return l10n.text(paymentTexts::kCashLimit).arg(money(kCashPaymentLimit), money(check.excess));
    case TenderRefusal::noDebtor:
      return l10n.text(paymentTexts::kChooseDebtor);
  }
  return {};
}

QCoro::Task<> PaymentModal::takeTender() {
  if (m_checkout->busy() || m_closing || m_asking) co_return;
  const LifetimeGuard shown = screenGuard(this);
  // Holds a share of the checkout across the waits, so it stays alive and the same one is used
  // throughout even if m_checkout is replaced.
  const auto checkout = m_checkout;
  auto refresh = refreshTaxIntegration();
  co_await std::move(refresh);
  if (!shown) co_return;
  // Checked before anything is sent: a refusal shows its text and leaves the typed amount to be
  // corrected. The change is taken from this result later, since posting alters the remainder.
  const TenderCheck checked = checkout->check(m_method, m_amountText, m_debtor);
  if (checked.refusal != TenderRefusal::none) {
    m_error = refusalText(checked);
    render();
    co_return;
  }
  std::optional<std::string> person;
  if (m_person && m_input.splitPersons) person = (*m_input.splitPersons)[*m_person].label;
  m_error.clear();
  m_notice.clear();
  // Must be taken before add, or the new tender would already count as posted and its debtor would
  // not be refreshed.
  const std::vector<std::string> before = postedKeys();
  auto adding = checkout->add(m_method, m_amountText, m_debtor, person);
  // A QCoro task starts running when called, so this draws the dialog with the tender already
  // under way; the wait for its result comes after.
  render();
  const PaymentCheckout::Outcome failure = co_await std::move(adding);
  if (!shown) co_return;
  // Done before looking at the failure, so a debt that did get posted is refreshed either way.
  refreshDebtsAfterPosting(before);
  // Only a success moves on to the next tender: after 60 of 100 the field offers 40. On failure
  // the amount and the person stay as they were.
  if (!failure) {
    m_lastChange = checked.change;
    m_person.reset();
    m_prefilled = true;
    m_amountText = core::moneyInputText(checkout->remaining());
  }
  showFailure(failure);
  if (checkout->fullyPaid()) spawn(closeOrder());
}

// Sends through the checkout's retry instead of adding a tender, so the amount being typed, the
// person and the last change are left alone.
QCoro::Task<> PaymentModal::sendAgain() {
  if (m_checkout->busy() || m_closing) co_return;
  const LifetimeGuard shown = screenGuard(this);
  const auto checkout = m_checkout;
  m_error.clear();
  const std::vector<std::string> before = postedKeys();
  auto sending = checkout->retry();
  render();
  const PaymentCheckout::Outcome failure = co_await std::move(sending);
  if (!shown) co_return;
  refreshDebtsAfterPosting(before);
  showFailure(failure);
  if (checkout->fullyPaid()) spawn(closeOrder());
}

// Without a failure this clears the error line, and it redraws in both cases, so callers need no
// render of their own.
void PaymentModal::showFailure(const std::optional<std::string>& failure) {
  m_error = failure ? fromStd(*failure) : QString();
  render();
}

// Does nothing unless the order is fully paid and no closing is running. While m_closing is set,
// the keys, new tenders and leaving unpaid are all refused.
QCoro::Task<> PaymentModal::closeOrder() {
  if (m_closing || !m_checkout->fullyPaid() || !m_input.onPaid) co_return;
  const LifetimeGuard shown = screenGuard(this);
  const auto checkout = m_checkout;
  m_closing = true;
  m_closeFailed = false;
  m_notice.clear();
  render();
  auto paid = m_input.onPaid(m_print->isChecked(), checkout->paid(), checkout->fiscalReceipt());
  const PaymentCloseOutcome outcome = co_await std::move(paid);
  if (!shown) co_return;
  m_closing = false;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  switch (outcome) {
    case PaymentCloseOutcome::closed:
      leave(true);
      // Kept for the screen's next order, it shows nothing of this one busy.
      render();
      co_return;
    case PaymentCloseOutcome::needsMorePayment:
      // The order's total may have grown, so it is set before the remainder is read. With 100 paid
      // and a total now 120, the field offers 20 and the tenders already taken still count.
      checkout->setTotal(orderTotal());
      m_lastChange.reset();
      m_prefilled = true;
      m_amountText = core::moneyInputText(checkout->remaining());
      m_notice = l10n.text(paymentTexts::kNeedsMore).arg(money(checkout->remaining()));
      break;
    case PaymentCloseOutcome::failed:
      // The dialog stays open with its tenders; the flag is cleared when closeOrder next starts.
      m_closeFailed = true;
      m_notice = l10n.text(paymentTexts::kCloseFailed);
      break;
  }
  render();
}

void PaymentModal::leave(bool closed) {
  // Leaving without closing is refused while a tender or the closing is under way; leaving after a
  // successful close skips this check.
  if (!closed && (m_checkout->busy() || m_closing)) return;
  Route* route = Route::of(this);
  if (route == nullptr || route->navigator() == nullptr) return;
  // With another route on top, pop would not act on this one, so it is removed by name instead.
  if (route->isCurrent()) {
    route->navigator()->pop(QVariant(closed));
  } else {
    route->navigator()->removeRoute(route);
  }
}

}  // namespace cashier
