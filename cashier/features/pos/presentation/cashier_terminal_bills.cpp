// The bills of the terminal's table: a new bill, a switch to another one and
// a bill's name.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/application/table_release.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/domain/bill_labels.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/terminal_flow_texts.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

// Opens, switches and renames the bills of one table. A new bill and a switch share one busy flag,
// so while either runs a second request of either kind is dropped. Both settle unsaved changes
// through _leaveUnsavedBill, then give up the held payment lock, and only then create or fetch the
// other bill; if that fails, a lock that was given up is taken back. The methods check `shown`
// after a wait before they touch the screen, while the free functions take only the container and
// so finish their server steps without it. Renaming takes no busy flag and works on a bill by its
// id, on screen or not.
constexpr LocalizedText kAddItemFirst{
    "Add an item to the current bill first", "Сначала добавьте позицию в текущий счёт",
    "Avval joriy hisobga taom qo'shing", "Аввал жорий ҳисобга таом қўшинг"};
constexpr LocalizedText kCreateFailed{"Failed to create order", "Не удалось создать заказ",
                                      "Buyurtma ochib bo'lmadi", "Буюртма очиб бўлмади"};
constexpr LocalizedText kUnsavedBody{
    "The current bill has unsaved changes.", "В текущем счёте есть несохранённые изменения.",
    "Joriy hisobda saqlanmagan o'zgarishlar bor.", "Жорий ҳисобда сақланмаган ўзгаришлар бор."};
constexpr LocalizedText kSwitchWithoutSaving{"Switch without saving", "Перейти без сохранения",
                                             "Bekor qilib o'tish", "Бекор қилиб ўтиш"};
constexpr LocalizedText kSaveAndSwitch{"Save and switch", "Сохранить и перейти", "Saqlab o'tish",
                                       "Сақлаб ўтиш"};
constexpr LocalizedText kBillName{"Bill name", "Название счёта", "Hisob nomi", "Ҳисоб номи"};
constexpr LocalizedText kBillNameHint{"e.g. left side", "Например: левая сторона",
                                      "Masalan: chap tomon", "Масалан: чап томон"};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kSave{"Save", "Сохранить", "Saqlash", "Сақлаш"};
// Counted in QChar units, as QLineEdit counts its maximum length, so a character outside the basic
// plane uses up two of the 60.
constexpr int kBillNameLimit = 60;
const QColor kPrimary = QColor::fromRgba(0xFF38A169);

// Clears the flag when the run ends, however it ends, while the screen is there.
class BusyScope {
 public:
  // The flag must be a member of `screen`: the destructor uses the screen's QPointer to tell
  // whether the reference still points at living memory.
  BusyScope(CashierTerminal* screen, bool& flag) : m_screen(screen), m_flag(flag) { flag = true; }
  ~BusyScope() {
    // The scope lives in a coroutine frame, which can outlast the screen across a wait. Once the
    // screen is destroyed its flag is gone too, and writing to it would touch freed memory.
    if (m_screen) m_flag = false;
  }
  // Not copyable, because the first copy to end would clear the flag while the run it marks is
  // still going on.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<CashierTerminal> m_screen;
  bool& m_flag;
};

// The dialog of a bill's name: the trimmed text on "Save", nothing otherwise.
QWidget* billNameDialog(QWidget* context, const AppLocalizations& l10n, const QString& current) {
  const auto px = [context](double n) { return qRound(scaledSize(context, n)); };
  auto* dialog = new DialogPanel(px(400));
  dialog->setObjectName(QStringLiteral("bill-name-dialog"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(px(24), px(24), px(24), px(16));
  column->setSpacing(px(12));
  auto* title = new QLabel(l10n.text(kBillName));
  QFont font = title->font();
  font.setPixelSize(px(20));
  font.setBold(true);
  title->setFont(font);
  column->addWidget(title);
  auto* field = new QLineEdit(current);
  field->setObjectName(QStringLiteral("bill-name-field"));
  field->setPlaceholderText(l10n.text(kBillNameHint));
  // Setting the limit also cuts text already in the field, so a current name longer than the limit
  // opens shortened.
  field->setMaxLength(kBillNameLimit);
  field->setMinimumHeight(px(44));
  column->addWidget(field);
  // Shared by the Enter key and the Save button, so both give the same answer. The text goes out
  // as a QVariant holding a QString, which is what _renameBill tests for: "  left side " leaves as
  // "left side", and a field of blanks leaves as an empty string, which is still an answer.
  const auto answer = [dialog, field] {
    if (Navigator* navigator = Navigator::of(dialog)) {
      navigator->pop(QVariant(field->text().trimmed()));
    }
  };
  // The dialog is the connection's context object, so the handler cannot run after the dialog is
  // destroyed.
  QObject::connect(field, &QLineEdit::returnPressed, dialog, answer);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(px(8));
  buttons->addStretch();
  auto* cancel = new ui_kit::PosButton({.label = l10n.text(kCancel),
                                        .onPressed =
                                            [dialog] {
                                              // Pops with no value, which _renameBill tells apart
                                              // from an empty text: this keeps the old name, an
                                              // empty text removes it.
                                              if (Navigator* n = Navigator::of(dialog)) n->pop();
                                            },
                                        .color = QColor(Qt::transparent),
                                        .foregroundColor = kPrimary,
                                        .height = static_cast<qreal>(px(40)),
                                        .fontSize = static_cast<qreal>(px(14))});
  cancel->setObjectName(QStringLiteral("bill-name-cancel"));
  auto* save = new ui_kit::PosButton({.label = l10n.text(kSave),
                                      .onPressed = answer,
                                      .color = kPrimary,
                                      .height = static_cast<qreal>(px(40)),
                                      .fontSize = static_cast<qreal>(px(14))});
  save->setObjectName(QStringLiteral("bill-name-save"));
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  field->setFocus();
  return dialog;
}

// The steps below run to their end also once the terminal is gone: the
// container outlives it.

struct NewBillRequest {
  // The request is handed to createBill by value, so its strings and callback live in that
  // coroutine's frame and do not depend on the screen that filled them in.
  core::OrderType type = core::OrderType::dineIn;
  std::string tableId;
  std::optional<int64_t> guests;
  std::string label;
  // The payment lock given up for the new bill is taken back when it fails.
  bool relockOnFailure = false;
  // Told once the bill exists, before the table is marked.
  std::function<void()> onCreated{};
};

// `created` and `tableFailure` are independent: a bill can exist although its table was not
// marked, and the caller must not treat that as a failed creation.
struct NewBill {
  bool created = false;
  // The engine's message when the creation left a new one.
  QString failure;
  // Why the table could not be marked occupied.
  std::optional<QString> tableFailure;
};

// Creates the order through the engine, then marks its table occupied with the new order's id and
// guests. Results come back as data instead of being shown here, because there may be no screen
// left to show them on.
QCoro::Task<NewBill> createBill(ProviderContainer& container, NewBillRequest request) {
  auto& engine = container.read(currentOrderProvider.notifier());
  // Taken before the engine is called, since the call itself may replace lastError.
  const auto before = container.read(currentOrderProvider).lastError;
  auto creating = engine.createOrder(request.type, request.tableId, request.guests, request.label);
  NewBill bill;
  bill.created = co_await std::move(creating);
  if (!bill.created) {
    const auto after = container.read(currentOrderProvider).lastError;
    // Only an error that differs from the earlier one is reported, so a stale message is not
    // blamed on this creation. If lastError was E before and is still E, `failure` stays empty and
    // the caller shows its general text instead.
    if (after && after != before) bill.failure = QString::fromStdString(after->message());
    // The caller gave up the lock for a bill that never came, so the order that stays current gets
    // it back.
    if (request.relockOnFailure) {
      auto locking = container.read(currentOrderProvider.notifier()).ensurePaymentLock();
      co_await std::move(locking);
    }
    co_return bill;
  }
  // Runs before the wait for the table status, so the screen has settled on the new bill even
  // while that request is on its way.
  if (request.onCreated) request.onCreated();
  const auto order = container.read(currentOrderProvider).order;
  const auto floorPlan = container.read(floorPlanRepositoryProvider);
  // Without an order id or a floor plan repository there is nothing to mark. The bill still counts
  // as created, with no table failure reported.
  if (!order || order->id.empty() || !floorPlan) co_return bill;
  TableStatusChange change;
  change.currentOrderId = order->id;
  change.currentGuests = request.guests;
  auto marking = floorPlan->patchTableStatus(core::TableStatus::occupied, request.tableId, change);
  const auto marked = co_await std::move(marking);
  if (!marked) bill.tableFailure = QString::fromStdString(marked.failure().message());
  co_return bill;
}

// An empty bill left for another: abandoned, and its table released.
QCoro::Task<> abandonEmptyBill(ProviderContainer& container, std::string orderId,
                               std::optional<std::string> tableId) {
  auto abandoning = container.read(currentOrderProvider.notifier()).abandonIfUnsent();
  // The table is released only when the engine reports the bill as abandoned. On false the order
  // may still stand on the table, so the table is left as it is.
  if (co_await std::move(abandoning) && tableId) {
    auto releasingTable = releaseTableIfAny(std::move(orderId), container, *tableId);
    co_await std::move(releasingTable);
  }
}

}  // namespace

// A new bill is refused while the current one at this table has no items, so empty bills do not
// pile up. With no current order there is no reason to refuse, and without a table the answer is
// also empty, as _createNewBillInternal stops by itself in that case.
std::optional<QString> CashierTerminal::_newBillBlockedReason(
    const CurrentOrderState& state) const {
  if (m_inputs.tableId && state.order && state.order->items.empty()) {
    return l10n().text(kAddItemFirst);
  }
  return std::nullopt;
}

QCoro::Task<> CashierTerminal::_createNewBill() {
  // No wait lies between this test and setting the flag on the next line, so two quick presses on
  // the UI thread cannot both pass.
  if (m_billActionBusy) co_return;
  const BusyScope busy(this, m_billActionBusy);
  auto running = _createNewBillInternal();
  co_await std::move(running);
}

QCoro::Task<> CashierTerminal::_switchToBill(core::Order bill) {
  if (m_billActionBusy) co_return;
  const BusyScope busy(this, m_billActionBusy);
  auto running = _switchToBillInternal(std::move(bill));
  co_await std::move(running);
}

// Answers whether the caller may go on to another bill. Dismissing the dialog gives false,
// switching without saving gives true at once, and saving gives true only if nothing is left
// unsaved afterwards.
QCoro::Task<bool> CashierTerminal::_leaveUnsavedBill() {
  const LifetimeGuard shown = screenGuard(this);
  const AppLocalizations& words = l10n();
  auto asking = showConfirmDialog(this,
                                  {.title = words.text(kUnsavedTitle),
                                   .body = words.text(kUnsavedBody),
                                   .cancel = words.text(kSwitchWithoutSaving),
                                   .confirm = words.text(kSaveAndSwitch)},
                                  QStringLiteral("bill-unsaved-changes"));
  const std::optional<bool> answer = co_await std::move(asking);
  // No answer means the dialog was closed without a choice, which must not discard anything.
  if (!answer || !shown) co_return false;
  // The dialog's cancel button is the one labelled for switching without saving, so a false answer
  // means go on, not stay.
  if (!*answer) co_return true;
  auto saving = _saveBeforeBillChange();
  co_await std::move(saving);
  // Changes still unsaved: the save did not go through.
  co_return shown && !_isDirty();
}

QCoro::Task<> CashierTerminal::_createNewBillInternal() {
  if (!m_inputs.tableId) co_return;
  const LifetimeGuard shown = screenGuard(this);
  ProviderContainer& container = m_consumer.container();
  // The table and guests are copied out before the first wait, so the request built later does not
  // depend on what happens to the screen's inputs in between.
  const std::string tableId = *m_inputs.tableId;
  const std::optional<int64_t> guests = m_inputs.guests;
  const CurrentOrderState state = _orderState();
  // A further bill takes the type of the order on screen; the screen's own type serves only when
  // there is no order.
  const core::OrderType type = state.order ? state.order->orderType : m_inputs.orderType;
  // Tested before the unsaved changes, so that for an empty bill the cashier sees the reason and
  // is not asked to save first.
  if (const auto reason = _newBillBlockedReason(state)) {
    _showErrorSnack(*reason);
    co_return;
  }
  // The new bill replaces the one on screen: its unsaved lines would go
  // with it unasked.
  if (_isDirty()) {
    auto leaving = _leaveUnsavedBill();
    if (!co_await std::move(leaving) || !shown) co_return;
  }
  // The lock is given up only after the cashier has agreed to leave, so a refused dialog changes
  // nothing. `released` remembers whether there was a lock to give up, and becomes
  // relockOnFailure.
  auto& engine = container.read(currentOrderProvider.notifier());
  auto releasing = engine.releaseHeldLock();
  const bool released = co_await std::move(releasing);
  if (!shown) co_return;

  // The table's bills are read here, after the save and the lock release, so the next label is
  // worked out from the list as it stands now.
  NewBillRequest request{.type = type,
                         .tableId = tableId,
                         .guests = guests,
                         .label = nextBillLabel(container.read(tableBillsProvider(tableId))),
                         .relockOnFailure = released};
  // Both the pointer and the guard are held by value, since createBill may call this when the
  // screen is gone; the signature is then left alone.
  request.onCreated = [self = QPointer<CashierTerminal>(this), shown] {
    if (self && shown) self->m_cleanSignature.reset();
  };
  auto creating = createBill(container, std::move(request));
  const NewBill bill = co_await std::move(creating);
  if (!shown) co_return;
  // A creation that failed without a new engine message falls back to the general text. A table
  // failure is shown although the new bill stays on screen and can be worked on.
  if (!bill.created) {
    _showErrorSnack(bill.failure.isEmpty() ? l10n().text(kCreateFailed) : bill.failure);
  } else if (bill.tableFailure) {
    _showErrorSnack(l10n().text(kTableStatus).arg(*bill.tableFailure));
  }
}

// Leaves the current bill, then fetches the chosen one afresh and attaches it. The `bill` passed
// in supplies only its id, so an outdated list entry cannot put old lines on screen.
QCoro::Task<> CashierTerminal::_switchToBillInternal(core::Order bill) {
  const LifetimeGuard shown = screenGuard(this);
  ProviderContainer& container = m_consumer.container();
  const CurrentOrderState state = _orderState();
  if (state.order && state.order->id == bill.id) co_return;
  // An order without items skips the question, as it is abandoned below and has no lines to save.
  if ((!state.order || !state.order->items.empty()) && _isDirty()) {
    auto leaving = _leaveUnsavedBill();
    if (!co_await std::move(leaving) || !shown) co_return;
  }
  // Read again, not taken from `state`, because the save in _leaveUnsavedBill may have changed the
  // current order.
  const auto current = container.read(currentOrderProvider).order;
  if (current && current->items.empty()) {
    const std::string emptyId = current->id;
    // The order's own table comes first. An absent or empty id falls back to the table the screen
    // was opened for: an order with "" on a screen opened for "t5" releases "t5".
    const std::optional<std::string> tableId =
        current->tableId && !current->tableId->empty() ? current->tableId : m_inputs.tableId;
    auto abandoning = abandonEmptyBill(container, emptyId, tableId);
    co_await std::move(abandoning);
  }
  if (!shown) co_return;
  const auto repo = container.read(ordersRepositoryProvider);
  // Tested before the lock is released, so that without a repository the current bill keeps its
  // lock.
  if (!repo) co_return;
  auto releasing = container.read(currentOrderProvider.notifier()).releaseHeldLock();
  const bool released = co_await std::move(releasing);
  if (!shown) co_return;
  auto fetching = repo->fetchOneWithVersion(bill.id);
  Result<VersionedOrder> fetched = co_await std::move(fetching);
  if (!shown) co_return;
  if (!fetched) {
    // The old bill stays on screen after a failed fetch, so it gets back the lock it gave up; if
    // it held none, none is requested.
    if (released) {
      auto locking = container.read(currentOrderProvider.notifier()).ensurePaymentLock();
      co_await std::move(locking);
      if (!shown) co_return;
    }
    _showErrorSnack(QString::fromStdString(fetched.failure().message()));
    co_return;
  }
  // Order and version come from the same answer and are attached together, so the version always
  // belongs to the lines shown.
  VersionedOrder chosen = std::move(fetched).value();
  auto attaching = container.read(currentOrderProvider.notifier())
                       .attachOrder(std::move(chosen.order), chosen.version);
  co_await std::move(attaching);
}

QCoro::Task<> CashierTerminal::_renameBill(core::Order bill) {
  const LifetimeGuard shown = screenGuard(this);
  ProviderContainer& container = m_consumer.container();
  // Checked before the dialog opens, so nobody types a name for a bill of a waiter whose orders
  // are view-only here.
  if (_isReadOnlyFor(bill.waiterId)) {
    _showErrorSnack(_viewOnlyText(bill.waiterId));
    co_return;
  }
  const QString current = bill.label ? QString::fromStdString(*bill.label) : QString();
  auto asking = showDialog(this, billNameDialog(this, l10n(), current),
                           {.name = QStringLiteral("bill-name")});
  const RouteResult answer = co_await std::move(asking);
  // Cancelling or dismissing brings no text and ends here, while an empty text passes on and
  // removes the name.
  if (!shown || !answer || !answer->canConvert<QString>()) co_return;
  const QString name = answer->toString().trimmed();
  const auto repo = container.read(ordersRepositoryProvider);
  if (!repo) co_return;
  // Fetched after the dialog closes, because the dialog can stay open for long and the version in
  // the passed `bill` may be outdated by then.
  auto fetching = repo->fetchOneWithVersion(bill.id);
  const Result<VersionedOrder> fetched = co_await std::move(fetching);
  if (!shown) co_return;
  if (!fetched) {
    _showErrorSnack(QString::fromStdString(fetched.failure().message()));
    co_return;
  }
  const int64_t version = fetched.value().version;
  // An empty name is sent as no label, not as a label of zero characters.
  const std::optional<std::string> label =
      name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString());
  // Looked up after the waits, since the bill on screen may have changed while the dialog was
  // open.
  const auto onScreen = container.read(currentOrderProvider).order;
  if (onScreen && onScreen->id == bill.id) {
    // The bill on screen takes the answer, so that its next save carries
    // the new version.
    auto renaming = _runOrderStep(
        [&container, id = bill.id, label, version] {
          // The id, label and version are captured by value, so the step does not rely on this
          // coroutine's locals.
          return container.read(currentOrderProvider.notifier()).renameOrder(id, label, version);
        },
        {"—", "—", "—", "—"});
    co_await std::move(renaming);
    co_return;
  }
  // An empty user id is passed as absent. The inputs are read before the next wait, after which
  // the screen may be gone.
  const std::optional<std::string> employeeId =
      m_inputs.user.id.empty() ? std::nullopt : std::optional<std::string>(m_inputs.user.id);
  auto renaming = repo->updateLabel(bill.id, version, label, employeeId);
  const Result<VersionedOrder> renamed = co_await std::move(renaming);
  // The rename request runs to its end in either case; only the message needs the screen.
  if (!renamed && shown) _showErrorSnack(QString::fromStdString(renamed.failure().message()));
}

}  // namespace cashier
