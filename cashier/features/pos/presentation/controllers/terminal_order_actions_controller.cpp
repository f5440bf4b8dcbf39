// The terminal's actions on the order as a whole: its note and its lines'
// notes, the split, the discount, the guests, the customer, the waiter, the
// table and the details.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/application/table_release.h"
#include "cashier/features/pos/data/recent_notes_store.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/presentation/modals/add_note_modal.h"
#include "cashier/features/pos/presentation/modals/attach_customer_modal.h"
#include "cashier/features/pos/presentation/modals/change_waiter_modal.h"
#include "cashier/features/pos/presentation/modals/discount_modal.h"
#include "cashier/features/pos/presentation/modals/move_table_modal.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/features/pos/presentation/modals/split_bill_modal.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/order_action_texts.h"
#include "core/models/order.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

namespace cashier {

using namespace order_action_text;

namespace {

// Handed to the quantity dialog as its maximum; the answer that comes back is not clamped again
// before it goes to the engine.
constexpr int64_t kMaxGuests = 99;
// Tails of the move notice, set right after the table's number. The one below ends in a dash
// because the dine-in word follows it.
constexpr const char* kMoved = " ga ko'chirildi";
constexpr const char* kMovedAs = " ga ko'chirildi — ";

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// The call is made before the wait, with its options named: g++ 12 destroys
// an aggregate made inside a co_await twice.
QCoro::Task<RouteResult> opened(QWidget* context, QWidget* content, DialogOptions options = {}) {
  auto showing = showDialog(context, content, options);
  co_return co_await std::move(showing);
}

// An emptied line note reaches the engine as no value. The order's own note does not pass through
// here and is sent as an empty string instead.
std::optional<std::string> nonEmpty(const QString& value) {
  if (value.isEmpty()) return std::nullopt;
  return value.toStdString();
}

}  // namespace

// The facts, the notices and the two controllers are kept by reference, so they must outlive this
// object; only the host's callbacks are moved in and owned. The terminal sits in a QPointer, which
// turns null when the widget is destroyed.
TerminalOrderActionsController::TerminalOrderActionsController(
    ProviderContainer& container, QWidget* terminal, const TerminalOrderFacts& facts,
    TerminalNotices& notices, TerminalSaveController& saves, TerminalPaymentController& payments,
    TerminalOrderActionsHost host)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_notices(notices),
      m_saves(saves),
      m_payments(payments),
      m_host(std::move(host)) {}

// The common gate of the customer, waiter and table actions, passed before their dialogs open. The
// missing order is tested first because the ownership test needs its waiter. The answer is a copy,
// so it does not follow changes made to the order while a dialog is open.
std::optional<core::Order> TerminalOrderActionsController::_orderToChange() {
  const CurrentOrderState state = m_facts._orderState();
  if (!state.order) {
    m_notices._showErrorSnack(m_facts.l10n().text(kAddProductFirst));
    return std::nullopt;
  }
  if (m_facts._isReadOnlyFor(state.order->waiterId)) {
    m_notices._showErrorSnack(m_notices._viewOnlyText(state.order->waiterId));
    return std::nullopt;
  }
  return state.order;
}

// --- Note -------------------------------------------------------------------

void TerminalOrderActionsController::_showAddNoteDialog(std::optional<size_t> lineIndex) {
  // The coroutine runs on its own and nothing is reported back here; the cashier learns of a
  // failure through the notices.
  spawn(_addNote(lineIndex));
}

// Settles what the note belongs to, waits for the dialog, then either keeps the text in the host
// or sends it to the engine. The line and the presence of an order are both taken from the state
// before the dialog opens and are not read again after it.
QCoro::Task<> TerminalOrderActionsController::_addNote(std::optional<size_t> lineIndex) {
  // Taken before the first wait, since the cashier can leave the screen while the dialog is open.
  // It is tested after the wait and before the host or the notices are touched.
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState state = m_facts._orderState();
  const core::List<core::OrderItem> lines = m_facts._cartItems(state);
  std::optional<core::OrderItem> line;
  // An index past the end selects no line, so the dialog then edits the order's note: with 3
  // lines, index 2 is the last line and index 3 means the order.
  if (lineIndex && *lineIndex < lines.size()) line = lines[*lineIndex];
  const bool hadOrder = state.order.has_value();

  std::optional<QString> current;
  QString subject;
  if (line) {
    if (line->note) current = text(*line->note);
    subject = text(line->productName);
  } else {
    // The pending note is offered when there is no order, and also when the order exists but
    // carries no note yet.
    current = state.order && state.order->note ? std::optional(text(*state.order->note))
                                               : m_host.pendingOrderNote();
    // Order number "27" gives the subject "#27"; a missing or blank number gives the plain word
    // for an order.
    const QString number =
        state.order ? text(state.order->orderNumber.value_or("")).trimmed() : QString();
    subject = number.isEmpty() ? m_facts._orderWord() : QStringLiteral("#") + number;
  }
  // Two states must stay apart: the inner optional is empty when the dialog was dismissed, while
  // an empty string in it is a note the cashier cleared and saved. It is shared because the
  // modal's callback writes it and this coroutine reads it after the dialog has closed.
  auto saved = std::make_shared<std::optional<QString>>();
  auto store = std::make_shared<RecentNotesStore>(m_container.read(preferencesProvider),
                                                  m_container.read(timerFactoryProvider));
  auto* modal = new AddNoteModal(
      m_facts.l10n(), store, current, subject, [saved](const QString& note) { *saved = note; },
      m_terminal.data());
  auto showing = opened(m_terminal.data(), modal, noteDialogOptions(m_terminal.data()));
  co_await std::move(showing);
  if (!shown || !*saved) co_return;
  const QString note = **saved;

  // Before the order exists its note waits, and goes out once it is made.
  if (!line && !hadOrder) {
    // Saving an empty text removes the pending note instead of keeping an empty one.
    m_host.setPendingOrderNote(note.isEmpty() ? std::nullopt : std::optional(note));
    co_return;
  }
  auto& engine = m_container.read(currentOrderProvider.notifier());
  // Both branches produce the same kind of operation, so a single call below runs it and words its
  // failure. The note and the line's id are captured by value, the engine by reference.
  std::function<QCoro::Task<bool>()> operation;
  if (line) {
    // The line is addressed by the id noted earlier, not by its index, so the note still goes to
    // the right line if the cart's order shifted during the dialog.
    operation = [&engine, id = line->id, note] { return engine.setItemNote(id, nonEmpty(note)); };
  } else {
    operation = [&engine, note] { return engine.setOrderNote(note.toStdString()); };
  }
  auto step = m_notices._runOrderStep(std::move(operation), kNoteNotSaved);
  // The result is dropped on purpose of the flow: a refusal has been shown by the step itself and
  // nothing follows a success.
  co_await std::move(step);
}

// --- Split ------------------------------------------------------------------

void TerminalOrderActionsController::_showSplitBillDialog() {
  // The modal divides the total as it stands at this moment; a later change of the order does not
  // reach the figure it was given.
  const CurrentOrderState state = m_facts._orderState();
  if (m_facts._cartItems(state).empty()) {
    m_notices._showErrorSnack(m_facts.l10n().text(kCartEmpty));
    return;
  }
  // Guards this controller, not the screen, because the callbacks below capture `this` and can run
  // after this method has returned.
  const LifetimeGuard self = partGuard();
  auto* modal = new SplitBillModal(
      m_facts.l10n(), m_facts._totalOf(state),
      [this, self](const std::vector<SplitPerson>& persons) {
        if (!self) return;
        // The payment opens over the frame in which the split dialog left.
        addPostFrameCallback(m_terminal.data(), [this, self, persons] {
          // Tested a second time, since the controller can go away between the dialog's answer and
          // the next frame.
          if (self) _openPaymentWithSplit(persons);
        });
      },
      m_terminal.data());
  spawn(opened(m_terminal.data(), modal, framedDialogOptions()));
}

void TerminalOrderActionsController::_openPaymentWithSplit(
    const std::vector<SplitPerson>& persons) {
  spawn(m_payments._openPaymentModal(persons));
}

// --- Discount ---------------------------------------------------------------

void TerminalOrderActionsController::_showDiscountDialog() {
  const CurrentOrderState state = m_facts._orderState();
  // This also covers a missing order, since _cartItems gives no lines without one. Unlike the
  // split, the discount stays silent on an empty cart.
  if (m_facts._cartItems(state).empty()) return;
  const auto waiterId = state.order ? state.order->waiterId : std::nullopt;
  if (m_facts._isReadOnlyFor(waiterId)) {
    m_notices._showErrorSnack(m_notices._viewOnlyText(waiterId));
    return;
  }
  const LifetimeGuard self = partGuard();
  const double currentDiscount = state.order ? state.order->discount : 0;
  // The modal is given the sum of the lines, without service charge or delivery fee, along with
  // the discount already on the order.
  auto* modal = makeConsumerWidget<DiscountModal>(
      m_container, m_facts._subtotalOf(state),
      [this, self](const core::AppliedDiscount& applied) {
        if (!self) return;
        // A fixed amount stays the amount granted, however the lines change.
        const bool fixed = applied.discount.type != core::DiscountType::percentage;
        // A 10 percent discount travels as value 10 with `fixed` false and ends in
        // applyDiscountPercent. A fixed one travels as its granted amount with `fixed` true and
        // ends in applyDiscountAmount.
        spawn(_applyDiscount(fixed ? applied.discountAmount : applied.discount.value, fixed));
      },
      currentDiscount,
      [this, self] {
        // This callback takes the discount off by applying zero percent through the same path, so
        // a refusal is shown in the same way.
        if (self) spawn(_applyDiscount(0, false));
      },
      m_terminal.data());
  spawn(opened(m_terminal.data(), modal, framedDialogOptions()));
}

QCoro::Task<> TerminalOrderActionsController::_applyDiscount(double value, bool fixed) {
  auto& engine = m_container.read(currentOrderProvider.notifier());
  // One number carries either a percentage or an amount, and only `fixed` tells which. Changing
  // one without the other would turn 10 percent into an amount of 10.
  auto step = m_notices._mutateLineOrShowError([&engine, value, fixed] {
    return fixed ? engine.applyDiscountAmount(value) : engine.applyDiscountPercent(value);
  });
  co_await std::move(step);
}

// --- Guests -----------------------------------------------------------------

void TerminalOrderActionsController::_showGuestCountDialog() {
  spawn(_changeGuestCount());
}

// Runs in a strict order: ask for the number, ask for an approval if lines would merge, change the
// order, then correct the active guest. Each wait is followed by a check of the screen, and the
// order is read anew after the dialog because its lines and status may have changed meanwhile.
QCoro::Task<> TerminalOrderActionsController::_changeGuestCount() {
  const CurrentOrderState state = m_facts._orderState();
  if (!state.order) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  // The dialog starts from the order's own count, else from the count the terminal was opened
  // with, else from 1.
  const int64_t count = state.order->guestCount.value_or(m_host.guests.value_or(1));
  const QuantityInputOptions options{.max = kMaxGuests, .title = m_facts.l10n().text(kGuestCount)};
  auto asking = showQuantityInputDialog(m_terminal.data(), m_facts.l10n(), count, options);
  const std::optional<int64_t> chosen = co_await std::move(asking);
  // A dismissed dialog and an unchanged number both end here, so neither asks for an approval nor
  // calls the engine.
  if (!shown || !chosen || *chosen == count) co_return;
  const int64_t guests = *chosen;

  // Lines of the guests beyond the count move to guest 1; once the order is
  // confirmed, lines that merge there need an approval.
  const CurrentOrderState now = m_facts._orderState();
  // The order seen before the dialog may no longer be the current one, or there may be none left.
  if (!now.order) co_return;
  std::optional<std::string> approver;
  // A draft skips this block and leaves the approver empty. The test uses the freshly read items
  // and dispatched ids, not those from before the dialog.
  if (now.order->status != core::OrderStatus::draft &&
      guestCountReduceRemovesRows(now.dispatchedItemIds, guests, now.order->items)) {
    const PermissionGateOptions gate{.icon = ui_kit::Icon::groups};
    auto approving = requirePermission(m_terminal.data(), m_container, "orders.orders.edit",
                                       m_facts.l10n().text(kLinesMerge),
                                       m_facts.l10n().text(kReduceGuests), gate);
    approver = co_await std::move(approving);
    // Without an approver the engine is not called, so the count stays as it was.
    if (!approver || !shown) co_return;
  }
  auto& engine = m_container.read(currentOrderProvider.notifier());
  // The approver goes out together with the new count, and is none when no approval was needed.
  auto step = m_notices._runOrderStep(
      [&engine, guests, approver] { return engine.setGuestCount(guests, approver); }, kDash);
  const bool done = co_await std::move(step);
  if (!shown || !done) co_return;
  const std::optional<int64_t> active = m_host.activeGuest();
  // Going from 4 guests to 2 with guest 3 active makes guest 2 active; with guest 1 active, or
  // none, nothing changes. The guest is set before the redraw so that the cart is drawn for the
  // new one.
  if (active && *active > guests) {
    m_host.setActiveGuest(guests);
    m_host.redrawCart();
  }
}

// --- Customer ---------------------------------------------------------------

void TerminalOrderActionsController::_openAttachCustomerModal() {
  spawn(_attachCustomer());
}

QCoro::Task<> TerminalOrderActionsController::_attachCustomer() {
  const std::optional<core::Order> order = _orderToChange();
  // The reason has already been shown by _orderToChange, so nothing more is said here.
  if (!order) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  // The modal starts from the customer now on the order, whose fields may each be absent.
  AttachCustomerInput input{
      .id = order->customerId, .name = order->customerName, .phone = order->customerPhone};
  auto picking = AttachCustomerModal::open(m_terminal.data(), m_container, std::move(input));
  const std::optional<AttachCustomerResult> picked = co_await std::move(picking);
  // A closed modal without a result leaves the customer untouched, which differs from a result
  // that is then sent to the engine.
  if (!shown || !picked) co_return;
  auto& engine = m_container.read(currentOrderProvider.notifier());
  auto step = m_notices._runOrderStep(
      [&engine, customer = picked->customer] { return engine.changeCustomer(customer); }, kDash);
  const bool done = co_await std::move(step);
  // Only a success is announced here; _runOrderStep has already shown a failure, and a second
  // notice would follow it.
  if (shown && done) m_notices._showNotice(m_facts.l10n().text(kCustomerAttached));
}

// --- Waiter -----------------------------------------------------------------

void TerminalOrderActionsController::_openChangeWaiterModal() {
  spawn(_changeWaiter());
}

QCoro::Task<> TerminalOrderActionsController::_changeWaiter() {
  const std::optional<core::Order> order = _orderToChange();
  if (!order) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  // The modal reports through a callback while this coroutine waits for the dialog to close, so
  // both share the storage. It is still empty after a dismissal.
  auto chosen = std::make_shared<std::optional<core::User>>();
  auto* modal = makeConsumerWidget<ChangeWaiterModal>(
      m_container, order->waiterId, [chosen](const core::User& user) { *chosen = user; },
      m_terminal.data());
  auto showing = opened(m_terminal.data(), modal, framedDialogOptions());
  co_await std::move(showing);
  if (!shown || !*chosen) co_return;
  // Kept as a whole because the id is needed for the step and the name for the notice after it.
  const core::User waiter = **chosen;
  auto& engine = m_container.read(currentOrderProvider.notifier());
  auto step =
      m_notices._runOrderStep([&engine, id = waiter.id] { return engine.changeWaiter(id); }, kDash);
  const bool done = co_await std::move(step);
  if (shown && done)
    m_notices._showNotice(m_facts.l10n().text(kWaiterChanged).arg(text(waiter.name)));
}

// --- Table ------------------------------------------------------------------

void TerminalOrderActionsController::_openMoveTableModal() {
  // The gate is passed before the list of tables opens, so a cashier who may only view the order
  // does not get as far as choosing one.
  const std::optional<core::Order> order = _orderToChange();
  if (!order) return;
  const LifetimeGuard self = partGuard();
  auto* modal = makeConsumerWidget<MoveTableModal>(
      m_container, order->tableId,
      [this, self](const core::RestaurantTable& table) {
        // The move starts from the modal's callback, not from its closing, and runs as a task of
        // its own.
        if (self) spawn(_performMoveTable(table));
      },
      m_terminal.data());
  spawn(opened(m_terminal.data(), modal, moveTableDialogOptions(m_terminal.data())));
}

// The table is taken by value because it is still read after several waits, when the reference
// given to the modal's callback may no longer be valid. The order is read three times: before the
// question, before the move and after it.
QCoro::Task<> TerminalOrderActionsController::_performMoveTable(core::RestaurantTable table) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState before = m_facts._orderState();
  if (!before.order) co_return;
  // An order that is already dine-in moves without a question. Any other type is about to become a
  // dine-in bill, which can add a service charge.
  if (before.order->orderType != core::OrderType::dineIn) {
    // The charge is looked up for the table being moved to, not for the order's present one, and
    // serves only the wording of the question.
    const std::optional<core::Room> room = m_facts._roomOfTable(table.id);
    const double percent =
        serviceChargeTotalPercent(room ? &*room : nullptr, m_facts._branchSettings(), &table);
    // Halves away from zero.
    const auto whole = static_cast<long long>(std::lround(percent));
    // A charge of 12.5 percent is shown as 13; with a charge of zero the question leaves the
    // percentage out.
    ConfirmDialogTexts texts{.title = m_facts.l10n().text(kConvertTitle),
                             .body = percent > 0
                                         ? m_facts.l10n().text(kConvertWithCharge).arg(whole)
                                         : m_facts.l10n().text(kConvert),
                             .cancel = m_facts.l10n().text(kCancel),
                             .confirm = m_facts.l10n().text(kConfirm)};
    auto asking = showConfirmDialog(m_terminal.data(), std::move(texts),
                                    QStringLiteral("convert-to-dine-in"));
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer has three states, and both "no" and a dismissed dialog stop the move.
    if (!shown || answer != true) co_return;
  }
  const CurrentOrderState now = m_facts._orderState();
  if (!now.order) co_return;
  // The old table and the old type must be noted before the step, because the order is changed by
  // it. The first is needed to release the table left behind, the second to tell whether the type
  // changed.
  const std::optional<std::string> leftTable = now.order->tableId;
  const std::string orderId = now.order->id;
  const core::OrderType typeBefore = now.order->orderType;
  const std::optional<int64_t> guests = now.order->guestCount;
  ProviderContainer& providers = m_container;
  auto& engine = m_container.read(currentOrderProvider.notifier());
  // Read before the move, so it tells whether the cart had unsaved changes of its own, and is
  // passed to the engine with the table's id.
  const bool unsaved = m_saves._isDirty();
  auto step = m_notices._runOrderStep(
      [&engine, id = table.id, unsaved] { return engine.changeTable(id, unsaved); }, kMoveFailed);
  const bool moved = co_await std::move(step);
  // A failed move ends here, before any table is relinked, so the floor plan is not changed for an
  // order that stayed where it was.
  if (!shown || !moved) co_return;
  // Tables are marked occupied only where a floor plan repository is present.
  const bool markOccupied = providers.read(floorPlanRepositoryProvider) != nullptr;
  auto relinking =
      relinkTablesAfterMove(orderId, guests, table.id, markOccupied, leftTable, providers);
  co_await std::move(relinking);
  if (!shown) co_return;
  // The type is compared with the engine's resulting state, not assumed from the question asked
  // earlier.
  const CurrentOrderState after = m_facts._orderState();
  const bool typeChanged = after.order && after.order->orderType != typeBefore;
  // The cart counts as unsaved while it has lines.
  m_saves.setCleanSignature(std::nullopt);
  m_host.redrawCart();
  // For table 7 the notice is the table word, 7 and the moved text; if the type changed too, the
  // dash and the dine-in word close it.
  QString notice = m_facts.l10n().text(kTableN) + QString::number(table.number);
  notice += typeChanged ? QString::fromUtf8(kMovedAs) + m_facts.l10n().text(kDineIn)
                        : QString::fromUtf8(kMoved);
  m_notices._showNotice(notice);
}

// --- Details ----------------------------------------------------------------

void TerminalOrderActionsController::_showOrderDetailsDialog() {
  const CurrentOrderState state = m_facts._orderState();
  const core::List<core::OrderItem> lines = m_facts._cartItems(state);
  if (lines.empty()) return;
  const LifetimeGuard self = partGuard();
  // The modal gets a copy of the lines and the figures as of now; it is handed no order to follow.
  OrderDetailsInput input{.lines = lines,
                          .subtotal = m_facts._subtotalOf(state),
                          .tax = 0,
                          .total = m_facts._totalOf(state),
                          .orderType = m_facts._orderTypeOf(state),
                          .source = state.order ? state.order->source : core::OrderSource::own,
                          .tableNumber = m_facts._effectiveTableNumber(),
                          // Closing the dialog is all it takes to go back to the menu.
                          .onAddItems = [] {},
                          .onPay = {},
                          .order = std::nullopt};
  // When payment is blocked, onPay stays an empty function, so whoever calls it has to test it
  // first.
  if (!m_facts._payBlockedByOwnership(state)) {
    input.onPay = [this, self] {
      if (self) m_payments._showPaymentDialog();
    };
  }
  auto* modal =
      makeConsumerWidget<OrderDetailsModal>(m_container, m_terminal.data(), std::move(input));
  spawn(opened(m_terminal.data(), modal));
}

}  // namespace cashier
