// Taking payment at the terminal: the checks before the payment dialog, the
// save before it, and what follows a full payment: marked goods sold, the
// order completed, the receipt (made in terminal_payment_receipt.cpp), the
// table, the shift and the paid panel.

#include <exception>
#include <memory>

#include <QStringList>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/markings_repository.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/domain/order_markings.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/presentation/payment_hand_off.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/markings_repository_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "cashier/l10n/pos/terminal_payment_texts.h"
#include "core/models/order.h"
#include "core/models/order_item.h"
#include "core/utils/order_policies.h"

namespace cashier {

using namespace terminal_payment_text;

namespace {

// The same in every language.
constexpr const char* kWeighFirst = "Avval tortilishi kerak: ";

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// The product names of the lines still to be weighed, each once, in line order.
QStringList namesToWeigh(const core::List<core::OrderItem>& lines) {
  // A line counts while it is pending and its weight is missing or not above zero. Pending lines
  // Lamb (no weight), Fish (0.4) and Lamb (0) give just one name, Lamb.
  QStringList names;
  for (const auto& line : lines) {
    if (!line.pendingWeigh || line.weight.value_or(0) > 0) continue;
    const QString name = text(line.productName);
    if (!names.contains(name)) names.push_back(name);
  }
  return names;
}

// Takes `user` by value because the coroutine may outlive the controller that started it;
// `container` is a reference and must last until the answer is in. A failed or empty answer leaves
// the current shift as it was.
QCoro::Task<> refreshCurrentShift(ProviderContainer& container, core::User user) {
  const auto repository = container.read(shiftRepositoryProvider);
  if (!repository) co_return;
  // The waiter id narrows the question for waiters; for other roles it is left unset.
  const std::optional<std::string> waiterId =
      user.role == core::UserRole::waiter ? std::optional<std::string>(user.id) : std::nullopt;
  auto asking = repository->getActive(user.id, waiterId);
  const auto answer = co_await asking;
  if (!answer || !answer.value()) co_return;
  container.read(currentShiftProvider.notifier()).setState(answer.value());
}

}  // namespace

TerminalPaymentController::TerminalPaymentController(ProviderContainer& container,
                                                     QWidget* terminal,
                                                     const TerminalOrderFacts& facts,
                                                     TerminalNotices& notices,
                                                     TerminalSaveController& saves,
                                                     TerminalExitController& exits, core::User user)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_notices(notices),
      m_saves(saves),
      m_exits(exits),
      m_user(std::move(user)) {}

// The branch setting restricts waiters alone; other roles pass without it being read.
bool TerminalPaymentController::_canTakePayment() const {
  return m_user.role != core::UserRole::waiter || ps(m_terminal.data()).waiterCanAcceptPayment;
}

void TerminalPaymentController::_showPaymentDialog() {
  spawn(_openPaymentModal(std::nullopt));
}

// Runs the checks that need no waiting first, and the first one that fails ends the attempt. Then
// come the lock, the saving, the settled totals and the dialog, in that order. After a wait,
// `shown` has to be tested before any member is touched, because the controller may have gone with
// its screen.
QCoro::Task<> TerminalPaymentController::_openPaymentModal(
    std::optional<std::vector<SplitPerson>> splitPersons) {
  const AppLocalizations& words = m_facts.l10n();
  if (!_canTakePayment()) {
    m_notices._showErrorSnack(words.text(kNotAllowed));
    co_return;
  }
  const CurrentOrderState state = m_facts._orderState();
  const auto lines = m_facts._cartItems(state);
  if (lines.empty()) co_return;
  if (const QStringList names = namesToWeigh(lines); !names.isEmpty()) {
    m_notices._showErrorSnack(QString::fromUtf8(kWeighFirst) + names.join(QStringLiteral(", ")));
    co_return;
  }
  if (const auto warning = m_facts._deliveryMinWarningOf(state)) {
    m_notices._showErrorSnack(*warning);
    co_return;
  }
  if (!m_container.read(currentShiftProvider)) {
    m_notices._showErrorSnack(words.text(kOpenShiftFirst));
    co_return;
  }
  // Read before the first wait, so the rules for this payment are fixed here, and a setting
  // changed while the dialog is open does not alter them.
  const bool forceClose = m_container.read(forceCloseOrdersProvider);
  const core::ServiceMode mode = m_facts._branchSettings().serviceMode();
  const core::OrderType type = m_facts._orderTypeOf(state);
  const core::OrderSource source = state.order ? state.order->source : core::OrderSource::own;
  // Shared by this coroutine and the `onPaid` callback: the callback writes `closed` and
  // `receiptSent`, and this coroutine reads them once the dialog has ended. Shared ownership keeps
  // it valid for whichever finishes last.
  auto run = std::make_shared<_PaymentRun>();
  run->keepOpen = core::paymentKeepsOrderOpen(mode, type, source);
  run->completesKeptOpen = core::paymentCompletesKeptOpenOrder(mode, type);

  const LifetimeGuard shown = screenGuard(m_terminal.data());
  ProviderContainer& container = m_container;
  CurrentOrderNotifier& engine = container.read(currentOrderProvider.notifier());
  // The lock is taken before anything is saved, so a refused lock ends the attempt with no save
  // made. The state is read again for the notice, since `state` was copied before the wait.
  auto locking = engine.ensurePaymentLock(forceClose);
  const bool locked = co_await locking;
  if (!shown) co_return;
  if (!locked) {
    m_notices._showErrorSnack(m_notices._lockHolderNotice(m_facts._orderState()));
    co_return;
  }

  // Takeaway skips the save gate: its dirty lines are persisted and a draft is confirmed at once.
  // Other types pass the gate, and a draft is confirmed there only when the order stays open after
  // payment.
  if (type == core::OrderType::takeaway) {
    auto persisting = m_saves._persistDirtyItems();
    if (!co_await persisting || !shown) co_return;
    auto confirming = m_saves._confirmIfDraft();
    if (!co_await confirming || !shown) co_return;
  } else {
    auto gating = m_saves._passSaveGate();
    if (!co_await gating || !shown) co_return;
    if (run->keepOpen) {
      auto confirming = m_saves._confirmIfDraft();
      if (!co_await confirming || !shown) co_return;
    }
  }
  // Must follow the saves and come before the amounts are read, so that the dialog asks for the
  // settled bill.
  auto settling = engine.settleBillTotals();
  co_await settling;
  if (!shown) co_return;

  // Read afresh: `state` dates from before the lock, the saves and the settling, and its total
  // could differ from the bill now due.
  const CurrentOrderState standing = m_facts._orderState();
  PaymentModalInput input{
      .total = m_facts._totalOf(standing),
      .subtotal = m_facts._subtotalOf(standing),
      .onPaid =
          [this, run, shown, &container](bool printReceipt, double paidTotal,
                                         std::optional<FiscalReceiptResult> fiscalReceipt) {
            // Decided when the payment comes in, not when the dialog opens: with the screen gone,
            // a null pointer is passed and the completion goes on through `container`.
            return _completePayment(shown ? this : nullptr, container, run, printReceipt, paidTotal,
                                    std::move(fiscalReceipt));
          },
      .splitPersons = std::move(splitPersons),
  };
  const PaymentDialogs dialogs = container.read(paymentDialogsProvider);
  auto paying = dialogs.openPayment(m_terminal.data(), container, std::move(input));
  (void)co_await paying;
  // `closed` stays false when the dialog is dismissed or the completion stops early; then no paid
  // panel is shown and the terminal stays where it is.
  if (!run->closed || !shown) co_return;
  QStringList extra;
  if (run->receiptSent) extra.push_back(m_facts.l10n().text(kReceiptSent));
  auto showing = dialogs.showPaid(m_terminal.data(), container, extra);
  co_await showing;
  if (!shown) co_return;
  auto leaving = _leaveTerminalIfBillClosed();
  co_await leaving;
}

// An order that closes on payment is completed first, then gets its receipt, table release and
// shift refresh. One that is kept open gets the receipt and refresh, is sent to the kitchen, is
// completed if its mode asks for it, and is then cleared from the engine.
QCoro::Task<PaymentCloseOutcome> TerminalPaymentController::_completePayment(
    TerminalPaymentController* screen, ProviderContainer& container,
    std::shared_ptr<_PaymentRun> run, bool printReceipt, double paidTotal,
    std::optional<FiscalReceiptResult> fiscalReceipt) {
  // The engine's steps run to their end; what needs the screen runs only
  // while it is still shown.
  const LifetimeGuard shown = screen ? screenGuard(screen->m_terminal.data()) : LifetimeGuard();
  // Evaluated anew at each call, as the screen may go during any wait. `screen` is tested first
  // because a null one comes with a default guard.
  const auto present = [&] { return screen && shown; };
  CurrentOrderNotifier& engine = container.read(currentOrderProvider.notifier());
  if (!engine.state().order) co_return PaymentCloseOutcome::failed;
  // A copy, because the receipt and the table release still need the order after the engine has
  // completed it.
  const core::Order order = *engine.state().order;

  auto marking = markOrderMarkingsSold(container, order);
  co_await marking;

  // Answers whether the outcome closed the order; a failure is told while the
  // screen is shown, with the engine's message when it left one.
  const auto complete = [&]() -> QCoro::Task<PaymentCloseOutcome> {
    PaymentCloseOutcome outcome = PaymentCloseOutcome::failed;
    if (present()) {
      auto step = screen->m_notices._runOrderStep(
          [&]() -> QCoro::Task<bool> {
            auto completing = engine.completeAfterPayment(paidTotal);
            outcome = co_await completing;
            // For the notice, every outcome but `failed` passes as success. The caller is stricter
            // and goes on only with `closed`.
            co_return outcome != PaymentCloseOutcome::failed;
          },
          kFailedToConfirm);
      try {
        co_await step;
      } catch (const WidgetGone&) {
        // The screen went during the step, which ran to its end all the same.
      }
    } else {
      auto completing = engine.completeAfterPayment(paidTotal);
      outcome = co_await completing;
    }
    co_return outcome;
  };

  // Stopping here leaves `run->closed` false and skips the receipt and table release, so neither
  // happens for a bill that did not close.
  if (!run->keepOpen) {
    auto completing = complete();
    const PaymentCloseOutcome outcome = co_await completing;
    if (outcome != PaymentCloseOutcome::closed) co_return outcome;
  }
  if (printReceipt && present()) {
    auto printing = screen->_printReceiptFor(order, fiscalReceipt);
    const std::optional<std::string> jobId = co_await printing;
    // No job id means no receipt was sent, and the paid panel then leaves out that line.
    run->receiptSent = jobId.has_value();
  }
  if (!run->keepOpen && present()) {
    auto releasing = screen->m_exits._releaseTableIfAny(order.id, true);
    co_await releasing;
  }
  if (present()) {
    auto refreshing = screen->_refreshCurrentShift();
    co_await refreshing;
  }
  // Outside the screen check, so the shift query is asked anew even when the terminal has gone.
  container.invalidate(activeShiftQueryProvider);
  // Sending has to come before `clear()`, which takes the order out of the engine. A failed send
  // is told but does not stop the steps after it, since the money is already taken.
  if (run->keepOpen) {
    // The guest has paid: the kitchen not getting the order must be told.
    if (present()) {
      auto firing = screen->m_notices._runOrderStep([&engine] { return engine.fireItems(); },
                                                    kServerNotReady);
      try {
        co_await firing;
      } catch (const WidgetGone&) {
        // As above.
      }
    } else {
      auto firing = engine.fireItems();
      co_await firing;
    }
    if (run->completesKeptOpen) {
      auto completing = complete();
      co_await completing;
    }
    auto clearing = engine.clear();
    co_await clearing;
  }
  // Set as the last step, so the paid panel can't appear while part of the completion is still
  // running.
  run->closed = true;
  co_return PaymentCloseOutcome::closed;
}

QCoro::Task<> TerminalPaymentController::_markOrderMarkingsSold(core::Order order) {
  auto marking = markOrderMarkingsSold(m_container, std::move(order));
  co_await marking;
}

// Owns its copy of `order`, which must last across the waits. Codes are reported one after
// another, and the answers are not read. With no codes or no repository it ends at once.
QCoro::Task<> TerminalPaymentController::markOrderMarkingsSold(ProviderContainer& container,
                                                               core::Order order) {
  const std::vector<std::string> codes = orderMarkingCodes(order);
  const auto repository = container.read(markingsRepositoryProvider);
  if (codes.empty() || !repository) co_return;
  for (const std::string& code : codes) {
    const std::optional<core::OrderItem> line = findItemByMarking(order, code);
    // A code that no line claims is reported under the product of the order's first line.
    const core::OrderItem& source = line ? *line : order.items.front();
    auto reporting = repository->markSold(code, source.productId, source.productName);
    co_await reporting;
  }
}

// Not a coroutine of the screen: the shift is refreshed also if the screen is
// gone before the answer.
QCoro::Task<> TerminalPaymentController::_refreshCurrentShift() {
  return refreshCurrentShift(m_container, m_user);
}

QCoro::Task<> TerminalPaymentController::_leaveTerminalIfBillClosed() {
  // Leaves only when the engine holds no order and the terminal has a table. After a paid order
  // without a table the terminal stays open.
  if (m_facts._orderState().order || !m_facts._effectiveTableId()) co_return;
  auto leaving = m_exits._handleBack();
  co_await leaving;
}

}  // namespace cashier
