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
#include "cashier/features/pos/presentation/cashier_terminal.h"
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
#include "core/models/order.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

namespace cashier {

namespace {

// Runs the actions on the order as a whole. A plain method that a button can call either starts a
// coroutine with spawn or opens a modal whose callback starts one. The coroutine waits for the
// answer, checks the LifetimeGuard, and sends one change to the current-order engine through
// _runOrderStep or _mutateLineOrShowError. The state is read again after a dialog where the next
// decision depends on it. Modal callbacks hold the terminal through a QPointer, or write into a
// shared result that the coroutine reads once the dialog has closed.
constexpr LocalizedText kCartEmpty{"Cart is empty — pick a product from the menu first",
                                   "Корзина пуста — сначала выберите продукт из меню",
                                   "Savat bo'sh — avval menyudan mahsulot tanlang",
                                   "Сават бўш — аввал менюдан маҳсулот танланг"};
constexpr LocalizedText kAddProductFirst{"Add a product first", "Сначала добавьте продукт",
                                         "Avval mahsulot qo'shing", "Аввал маҳсулот қўшинг"};
constexpr LocalizedText kGuestCount{"Guest count", "Количество гостей", "Mehmonlar soni",
                                    "Меҳмонлар сони"};
constexpr LocalizedText kReduceGuests{"Reduce guest count", "Уменьшить количество гостей",
                                      "Mehmonlar sonini kamaytirish",
                                      "Меҳмонлар сонини камайтириш"};
constexpr LocalizedText kLinesMerge{
    "Identical items will be merged into one line — please confirm",
    "Одинаковые позиции будут объединены в одну строку — подтвердите",
    "Bir xil pozitsiyalar bitta qatorga qo'shiladi — tasdiqlang",
    "Бир хил позициялар битта қаторга қўшилади — тасдиқланг"};
constexpr int64_t kMaxGuests = 99;
constexpr LocalizedText kCustomerAttached{"Customer attached", "Клиент прикреплен",
                                          "Mijoz biriktirildi", "Мижоз бириктирилди"};
// "%1" is the waiter's name.
constexpr LocalizedText kWaiterChanged{"Waiter changed to %1", "Официант изменен на %1",
                                       "Ofitsiant %1 ga o'zgartirildi",
                                       "Официант %1 га ўзгартирилди"};
constexpr LocalizedText kConvertTitle{"Convert to a dine-in bill?", "Перевести в зал?",
                                      "Zal hisobiga o'tkazilsinmi?", "Зал ҳисобига ўтказилсинми?"};
// "%1" is the service percent.
constexpr LocalizedText kConvertWithCharge{
    "This bill becomes a dine-in bill and a %1% service charge is added. This CANNOT be undone — "
    "reverting means cancelling the bill and creating it again.",
    "Счёт будет переведён в зал, к нему добавится сервисный сбор %1%. Отменить НЕЛЬЗЯ — придётся "
    "закрыть счёт и создать заново.",
    "Bu hisob zal hisobiga aylanadi va unga %1% xizmat haqi qo'shiladi. Ortga QAYTARIB BO'LMAYDI — "
    "bekor qilish uchun hisobni yopib, qaytadan ochish kerak.",
    "Бу ҳисоб зал ҳисобига айланади ва унга %1% хизмат ҳақи қўшилади. Ортга ҚАЙТАРИБ БЎЛМАЙДИ — "
    "бекор қилиш учун ҳисобни ёпиб, қайтадан очиш керак."};
constexpr LocalizedText kConvert{
    "This bill becomes a dine-in bill. This CANNOT be undone — reverting means cancelling the "
    "bill and creating it again.",
    "Счёт будет переведён в зал. Отменить НЕЛЬЗЯ — придётся закрыть счёт и создать заново.",
    "Bu hisob zal hisobiga aylanadi. Ortga QAYTARIB BO'LMAYDI — bekor qilish uchun hisobni yopib, "
    "qaytadan ochish kerak.",
    "Бу ҳисоб зал ҳисобига айланади. Ортга ҚАЙТАРИБ БЎЛМАЙДИ — бекор қилиш учун ҳисобни ёпиб, "
    "қайтадан очиш керак."};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kConfirm{"Confirm", "Подтвердить", "Tasdiqlash", "Тасдиқлаш"};
constexpr LocalizedText kTableN{"Table ", "Стол ", "Stol ", "Стол "};
constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};
// The same in every language.
constexpr LocalizedText kNoteNotSaved{"Eslatma saqlanmadi", "Eslatma saqlanmadi",
                                      "Eslatma saqlanmadi", "Eslatma saqlanmadi"};
constexpr LocalizedText kMoveFailed{"Stolni ko'chirishda xato", "Stolni ko'chirishda xato",
                                    "Stolni ko'chirishda xato", "Stolni ko'chirishda xato"};
// Passed as the failure text of the guest count, customer and waiter steps, which have no wording
// of their own.
constexpr LocalizedText kDash{"—", "—", "—", "—"};
// Both endings start with a space because they are joined straight onto the table number, as in
// "Stol 5 ga ko'chirildi". The second one is followed by the new order type.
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

// An emptied field becomes no value, so clearing a line's note sends nullopt to the engine and not
// an empty string.
std::optional<std::string> nonEmpty(const QString& value) {
  if (value.isEmpty()) return std::nullopt;
  return value.toStdString();
}

}  // namespace

// The shared entry check of the customer, waiter and table actions. It shows the message itself,
// so callers just return on nullopt. What they get is a copy from this moment, and a caller that
// waits afterwards must read the state again if it needs fresh values.
std::optional<core::Order> CashierTerminal::_orderToChange() {
  const CurrentOrderState state = _orderState();
  if (!state.order) {
    _showErrorSnack(l10n().text(kAddProductFirst));
    return std::nullopt;
  }
  if (_isReadOnlyFor(state.order->waiterId)) {
    _showErrorSnack(_viewOnlyText(state.order->waiterId));
    return std::nullopt;
  }
  return state.order;
}

// --- Note -------------------------------------------------------------------

void CashierTerminal::_showAddNoteDialog(std::optional<size_t> lineIndex) {
  spawn(_addNote(lineIndex));
}

// One dialog serves three targets: a line's note, the note of an existing order, and the note kept
// on the screen until an order exists. The line is copied before the wait, and its id is what
// addresses it afterwards.
QCoro::Task<> CashierTerminal::_addNote(std::optional<size_t> lineIndex) {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState state = _orderState();
  const core::List<core::OrderItem> lines = _cartItems(state);
  std::optional<core::OrderItem> line;
  if (lineIndex && *lineIndex < lines.size()) line = lines[*lineIndex];
  const bool hadOrder = state.order.has_value();

  std::optional<QString> current;
  QString subject;
  if (line) {
    if (line->note) current = text(*line->note);
    subject = text(line->productName);
  } else {
    // An order without a note falls back on the waiting note, so text typed before the order
    // existed is offered again.
    current = state.order && state.order->note ? std::optional(text(*state.order->note))
                                               : m_pendingOrderNote;
    const QString number =
        state.order ? text(state.order->orderNumber.value_or("")).trimmed() : QString();
    // The number is trimmed first, so " 42 " is shown as "#42", and a blank number falls back on
    // the plain word for the order.
    subject = number.isEmpty() ? _orderWord() : QStringLiteral("#") + number;
  }
  // Separates two outcomes: unset means the dialog was closed without saving, set but empty means
  // the note was cleared. It is shared because the modal's callback writes it and this coroutine
  // reads it, and neither is sure to outlive the other.
  auto saved = std::make_shared<std::optional<QString>>();
  auto store = std::make_shared<RecentNotesStore>(m_consumer.read(preferencesProvider),
                                                  m_consumer.read(timerFactoryProvider));
  auto* modal = new AddNoteModal(
      l10n(), store, current, subject, [saved](const QString& note) { *saved = note; }, this);
  auto showing = opened(this, modal, noteDialogOptions(this));
  co_await std::move(showing);
  if (!shown || !*saved) co_return;
  const QString note = **saved;

  // Before the order exists its note waits, and goes out once it is made.
  if (!line && !hadOrder) {
    // Saving an empty text also removes a note that was already waiting.
    setPendingOrderNote(note.isEmpty() ? std::nullopt : std::optional(note));
    co_return;
  }
  auto& engine = m_consumer.read(currentOrderProvider.notifier());
  // Both kinds of change fit one function type, so they share the same step and the same error
  // text. A line is addressed by id, which still holds if the list moved during the dialog. The
  // order's note is passed on even when empty.
  std::function<QCoro::Task<bool>()> operation;
  if (line) {
    operation = [&engine, id = line->id, note] { return engine.setItemNote(id, nonEmpty(note)); };
  } else {
    operation = [&engine, note] { return engine.setOrderNote(note.toStdString()); };
  }
  auto step = _runOrderStep(std::move(operation), kNoteNotSaved);
  co_await std::move(step);
}

// --- Split ------------------------------------------------------------------

void CashierTerminal::_showSplitBillDialog() {
  const CurrentOrderState state = _orderState();
  if (_cartItems(state).empty()) {
    _showErrorSnack(l10n().text(kCartEmpty));
    return;
  }
  // The modal can call back after the terminal has been destroyed. The QPointer turns null then,
  // where a captured this would dangle.
  QPointer<CashierTerminal> self(this);
  auto* modal = new SplitBillModal(
      l10n(), _totalOf(state),
      [self](const std::vector<SplitPerson>& persons) {
        if (!self) return;
        // The payment opens over the frame in which the split dialog left.
        addPostFrameCallback(self, [self, persons] {
          // Tested a second time because a frame passes between the two callbacks, and the
          // terminal may close in it.
          if (self) self->_openPaymentWithSplit(persons);
        });
      },
      this);
  // Nothing waits for this dialog. The payment is started from the callback above, not from the
  // route's result.
  spawn(opened(this, modal, framedDialogOptions()));
}

void CashierTerminal::_openPaymentWithSplit(const std::vector<SplitPerson>& persons) {
  spawn(_openPaymentModal(persons));
}

// --- Discount ---------------------------------------------------------------

void CashierTerminal::_showDiscountDialog() {
  const CurrentOrderState state = _orderState();
  // An empty cart ends this without a message, unlike the split, which explains itself.
  if (_cartItems(state).empty()) return;
  // Without an order there is no waiter, and the ownership check is then made with nullopt.
  const auto waiterId = state.order ? state.order->waiterId : std::nullopt;
  if (_isReadOnlyFor(waiterId)) {
    _showErrorSnack(_viewOnlyText(waiterId));
    return;
  }
  QPointer<CashierTerminal> self(this);
  const double currentDiscount = state.order ? state.order->discount : 0;
  auto* modal = makeConsumerWidget<DiscountModal>(
      m_consumer.container(), _subtotalOf(state),
      [self](const core::AppliedDiscount& applied) {
        if (!self) return;
        // A fixed amount stays the amount granted, however the lines change.
        const bool fixed = applied.discount.type != core::DiscountType::percentage;
        // A percentage is passed on as its value, so 10 percent becomes (10, false). Any other
        // type passes the granted amount, so 5000 off becomes (5000, true).
        spawn(self->_applyDiscount(fixed ? applied.discountAmount : applied.discount.value, fixed));
      },
      currentDiscount,
      [self] {
        // Removing the discount is done by setting zero percent, which takes the percentage branch
        // of _applyDiscount.
        if (self) spawn(self->_applyDiscount(0, false));
      },
      this);
  spawn(opened(this, modal, framedDialogOptions()));
}

// Makes no checks of its own: the empty cart and the view-only order were ruled out before the
// dialog opened. The flag picks the engine call, and value is an amount or a percentage
// accordingly.
QCoro::Task<> CashierTerminal::_applyDiscount(double value, bool fixed) {
  auto& engine = m_consumer.read(currentOrderProvider.notifier());
  auto step = _mutateLineOrShowError([&engine, value, fixed] {
    return fixed ? engine.applyDiscountAmount(value) : engine.applyDiscountPercent(value);
  });
  co_await std::move(step);
}

// --- Guests -----------------------------------------------------------------

void CashierTerminal::_showGuestCountDialog() {
  spawn(_changeGuestCount());
}

QCoro::Task<> CashierTerminal::_changeGuestCount() {
  const CurrentOrderState state = _orderState();
  if (!state.order) co_return;
  const LifetimeGuard shown = screenGuard(this);
  // Falls back from the order's count to the one the screen was opened with, and then to 1, so the
  // keypad always starts from a number.
  const int64_t count = state.order->guestCount.value_or(m_inputs.guests.value_or(1));
  const QuantityInputOptions options{.max = kMaxGuests, .title = l10n().text(kGuestCount)};
  auto asking = showQuantityInputDialog(this, l10n(), count, options);
  const std::optional<int64_t> chosen = co_await std::move(asking);
  if (!shown || !chosen || *chosen == count) co_return;
  const int64_t guests = *chosen;

  // Lines of the guests beyond the count move to guest 1; once the order is
  // confirmed, lines that merge there need an approval.
  const CurrentOrderState now = _orderState();
  // The order may have been closed or replaced while the keypad was open, so both the status and
  // the items below come from this fresh read.
  if (!now.order) co_return;
  // Stays empty when no approval is needed, and goes to the engine in that form. Both conditions
  // have to hold before the gate opens: a draft never asks, and neither does a reduction that
  // makes no rows merge.
  std::optional<std::string> approver;
  if (now.order->status != core::OrderStatus::draft &&
      guestCountReduceRemovesRows(now.dispatchedItemIds, guests, now.order->items)) {
    const PermissionGateOptions gate{.icon = ui_kit::Icon::groups};
    auto approving = requirePermission(this, m_consumer.container(), "orders.orders.edit",
                                       l10n().text(kLinesMerge), l10n().text(kReduceGuests), gate);
    approver = co_await std::move(approving);
    // A refused approval leaves the guest count as it was, because nothing has been sent to the
    // engine yet.
    if (!approver || !shown) co_return;
  }
  auto& engine = m_consumer.read(currentOrderProvider.notifier());
  auto step = _runOrderStep(
      [&engine, guests, approver] { return engine.setGuestCount(guests, approver); }, kDash);
  const bool done = co_await std::move(step);
  if (!shown || !done) co_return;
  // The cart must not stay on a guest who no longer exists. With guest 4 active and the count
  // lowered to 2, guest 2 becomes active. This waits for the engine's success, so a failed step
  // leaves the view alone.
  if (m_activeGuest && *m_activeGuest > guests) {
    m_activeGuest = guests;
    // The column and the mobile view are each redrawn only if they exist.
    if (m_column) _buildReceiptColumn(_orderState());
    if (m_mobile) _refreshMobile();
  }
}

// --- Customer ---------------------------------------------------------------

void CashierTerminal::_openAttachCustomerModal() {
  spawn(_attachCustomer());
}

QCoro::Task<> CashierTerminal::_attachCustomer() {
  const std::optional<core::Order> order = _orderToChange();
  if (!order) co_return;
  const LifetimeGuard shown = screenGuard(this);
  // The dialog starts from the customer the order already has, if there is one.
  AttachCustomerInput input{
      .id = order->customerId, .name = order->customerName, .phone = order->customerPhone};
  auto picking = AttachCustomerModal::open(this, m_consumer.container(), std::move(input));
  const std::optional<AttachCustomerResult> picked = co_await std::move(picking);
  if (!shown || !picked) co_return;
  auto& engine = m_consumer.read(currentOrderProvider.notifier());
  auto step = _runOrderStep(
      [&engine, customer = picked->customer] { return engine.changeCustomer(customer); }, kDash);
  const bool done = co_await std::move(step);
  // The notice needs both the engine's success and a living terminal, as _showNotice is a member
  // call on it.
  if (shown && done) _showNotice(l10n().text(kCustomerAttached));
}

// --- Waiter -----------------------------------------------------------------

void CashierTerminal::_openChangeWaiterModal() {
  spawn(_changeWaiter());
}

QCoro::Task<> CashierTerminal::_changeWaiter() {
  const std::optional<core::Order> order = _orderToChange();
  if (!order) co_return;
  const LifetimeGuard shown = screenGuard(this);
  // Filled by the modal's callback and read after the dialog has closed. If it is still empty
  // then, nobody was chosen and the order is left alone.
  auto chosen = std::make_shared<std::optional<core::User>>();
  auto* modal = makeConsumerWidget<ChangeWaiterModal>(
      m_consumer.container(), order->waiterId, [chosen](const core::User& user) { *chosen = user; },
      this);
  auto showing = opened(this, modal, framedDialogOptions());
  co_await std::move(showing);
  if (!shown || !*chosen) co_return;
  // Copied because the name is needed for the notice after another wait, while the engine gets
  // only the id.
  const core::User waiter = **chosen;
  auto& engine = m_consumer.read(currentOrderProvider.notifier());
  auto step = _runOrderStep([&engine, id = waiter.id] { return engine.changeWaiter(id); }, kDash);
  const bool done = co_await std::move(step);
  if (shown && done) _showNotice(l10n().text(kWaiterChanged).arg(text(waiter.name)));
}

// --- Table ------------------------------------------------------------------

void CashierTerminal::_openMoveTableModal() {
  const std::optional<core::Order> order = _orderToChange();
  if (!order) return;
  QPointer<CashierTerminal> self(this);
  // The order's present table is given to the modal. The move itself runs in _performMoveTable,
  // started from the callback, so it does not depend on how the dialog's route ends.
  auto* modal = makeConsumerWidget<MoveTableModal>(
      m_consumer.container(), order->tableId,
      [self](const core::RestaurantTable& table) {
        if (self) spawn(self->_performMoveTable(table));
      },
      this);
  spawn(opened(this, modal, moveTableDialogOptions(this)));
}

// Moves the order to a table, in a fixed sequence: confirm if the order would become dine-in,
// change the table through the engine, relink the old and new tables, then redraw and notify. A
// failure or a closed screen stops the sequence at that point. The table is taken by value because
// the callback's reference need not last through the waits.
QCoro::Task<> CashierTerminal::_performMoveTable(core::RestaurantTable table) {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState before = _orderState();
  if (!before.order) co_return;
  if (before.order->orderType != core::OrderType::dineIn) {
    // The room may be unknown, and the service charge is then worked out with a null room from the
    // branch settings and the table.
    const std::optional<core::Room> room = _roomOfTable(table.id);
    const double percent =
        serviceChargeTotalPercent(room ? &*room : nullptr, _branchSettings(), &table);
    // Halves away from zero.
    const auto whole = static_cast<long long>(std::lround(percent));
    // The rounded figure is used in the text only. A charge of 12.5 percent is shown as 13, and
    // with no charge the body leaves the percentage out.
    ConfirmDialogTexts texts{
        .title = l10n().text(kConvertTitle),
        .body = percent > 0 ? l10n().text(kConvertWithCharge).arg(whole) : l10n().text(kConvert),
        .cancel = l10n().text(kCancel),
        .confirm = l10n().text(kConfirm)};
    auto asking = showConfirmDialog(this, std::move(texts), QStringLiteral("convert-to-dine-in"));
    const std::optional<bool> answer = co_await std::move(asking);
    // Comparing the optional with true stops on a dismissed dialog as well as on an explicit no.
    if (!shown || answer != true) co_return;
  }
  const CurrentOrderState now = _orderState();
  if (!now.order) co_return;
  // These are copied before the change, because afterwards the state describes the new table and
  // the old one could no longer be released or compared with.
  const std::optional<std::string> leftTable = now.order->tableId;
  const std::string orderId = now.order->id;
  const core::OrderType typeBefore = now.order->orderType;
  const std::optional<int64_t> guests = now.order->guestCount;
  ProviderContainer& providers = m_consumer.container();
  auto& engine = m_consumer.read(currentOrderProvider.notifier());
  // Read before the step so that the engine is told whether the cart had unsaved changes at the
  // moment of the move.
  const bool unsaved = _isDirty();
  auto step = _runOrderStep(
      [&engine, id = table.id, unsaved] { return engine.changeTable(id, unsaved); }, kMoveFailed);
  const bool moved = co_await std::move(step);
  if (!shown || !moved) co_return;
  // Without a floor plan repository there is nothing to mark, so the new table is not flagged as
  // occupied.
  const bool markOccupied = providers.read(floorPlanRepositoryProvider) != nullptr;
  // Runs only after the engine reports success. Relinking earlier would release the old table even
  // when the order stayed on it.
  auto relinking =
      relinkTablesAfterMove(orderId, guests, table.id, markOccupied, leftTable, providers);
  co_await std::move(relinking);
  if (!shown) co_return;
  const CurrentOrderState after = _orderState();
  // Judged from the order as it came back, not from the question asked above, so the notice
  // reports a dine-in conversion only if the type really changed.
  const bool typeChanged = after.order && after.order->orderType != typeBefore;
  // The cart counts as unsaved while it has lines.
  m_cleanSignature.reset();
  if (m_column) _buildReceiptColumn(after);
  if (m_mobile) _refreshMobile();
  QString notice = l10n().text(kTableN) + QString::number(table.number);
  notice +=
      typeChanged ? QString::fromUtf8(kMovedAs) + l10n().text(kDineIn) : QString::fromUtf8(kMoved);
  // Shown last, once the tables are relinked and the views redrawn, so the notice never announces
  // a move that is still under way.
  _showNotice(notice);
}

// --- Details ----------------------------------------------------------------

void CashierTerminal::_showOrderDetailsDialog() {
  const CurrentOrderState state = _orderState();
  const core::List<core::OrderItem> lines = _cartItems(state);
  if (lines.empty()) return;
  QPointer<CashierTerminal> self(this);
  // A snapshot: the lines and both totals come from the same state, so they agree with each other
  // while the dialog is open. onPay starts out empty and is filled in below only if payment is
  // allowed.
  OrderDetailsInput input{.lines = lines,
                          .subtotal = _subtotalOf(state),
                          .tax = 0,
                          .total = _totalOf(state),
                          .orderType = _orderTypeOf(state),
                          .source = state.order ? state.order->source : core::OrderSource::own,
                          .tableNumber = _effectiveTableNumber(),
                          // Closing the dialog is all it takes to go back to the menu.
                          .onAddItems = [] {},
                          .onPay = {},
                          .order = std::nullopt};
  // When ownership blocks payment, onPay stays an empty function, so the dialog receives no way to
  // start one.
  if (!_payBlockedByOwnership(state)) {
    input.onPay = [self] {
      if (self) self->_showPaymentDialog();
    };
  }
  auto* modal =
      makeConsumerWidget<OrderDetailsModal>(m_consumer.container(), this, std::move(input));
  spawn(opened(this, modal));
}

}  // namespace cashier
