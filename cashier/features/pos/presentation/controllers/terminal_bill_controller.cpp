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
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/bill_flow_texts.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "core/models/order.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/terminal_tones.h"

namespace cashier {

using namespace bill_flow_text;

namespace {

// Opens a new bill on the terminal's table, switches the terminal to another bill and renames a
// bill. Creating and switching share one busy flag, ask about unsaved lines first and give up the
// held payment lock before moving on; when the new bill cannot be created or the chosen one cannot
// be fetched, a lock that was given up is requested again. The current order lives in the provider
// container, which the coroutines reach through a local reference, while screen guards decide
// whether the terminal may still be touched after an await. Renaming runs outside the busy flag
// and goes through the notifier for the bill on screen, or directly to the repository for another
// one.
constexpr int kBillNameLimit = 60;

// Clears the flag when the run ends, however it ends, while its owner is there.
class BusyScope {
 public:
  // The flag is held by reference inside the owner, so the guard has to be that of the object the
  // flag belongs to.
  BusyScope(LifetimeGuard owner, bool& flag) : m_owner(std::move(owner)), m_flag(flag) {
    flag = true;
  }
  ~BusyScope() {
    // The coroutine may finish after its owner was destroyed; writing the flag then would touch
    // freed memory.
    if (m_owner) m_flag = false;
  }
  // A copy would clear the flag at its own destruction, while the original run was still going on.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  LifetimeGuard m_owner;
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
  // The field itself enforces the limit: typing or pasting stops at 60 characters, so no length
  // check follows on saving.
  field->setMaxLength(kBillNameLimit);
  field->setMinimumHeight(px(44));
  column->addWidget(field);
  // Shared by the Enter key and the save button. An empty text is popped as an empty string, which
  // is still an answer and removes the name, unlike a cancel, which pops no value.
  const auto answer = [dialog, field] {
    if (Navigator* navigator = Navigator::of(dialog)) {
      navigator->pop(QVariant(field->text().trimmed()));
    }
  };
  QObject::connect(field, &QLineEdit::returnPressed, dialog, answer);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(px(8));
  buttons->addStretch();
  auto* cancel = new ui_kit::PosButton({.label = l10n.text(kCancel),
                                        .onPressed =
                                            [dialog] {
                                              // Closing without a value is what lets the caller
                                              // tell a cancel from a name that was deliberately
                                              // emptied.
                                              if (Navigator* n = Navigator::of(dialog)) n->pop();
                                            },
                                        .color = ui_kit::ButtonTones::flat(),
                                        .foregroundColor = ui_kit::TerminalTones::primary(),
                                        .height = static_cast<qreal>(px(40)),
                                        .fontSize = static_cast<qreal>(px(14))});
  cancel->setObjectName(QStringLiteral("bill-name-cancel"));
  auto* save = new ui_kit::PosButton({.label = l10n.text(kSave),
                                      .onPressed = answer,
                                      .color = ui_kit::TerminalTones::primary(),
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
  core::OrderType type = core::OrderType::dineIn;
  std::string tableId;
  // No value means the guest count is unknown; it is passed on unchanged to both the order and the
  // table status.
  std::optional<int64_t> guests;
  std::string label;
  // The payment lock given up for the new bill is taken back when it fails.
  bool relockOnFailure = false;
  // Told once the bill exists, before the table is marked.
  std::function<void()> onCreated{};
};

// The two failures are separate because the bill can exist although its table was not marked:
// created is then true and tableFailure holds the reason.
struct NewBill {
  bool created = false;
  // The engine's message when the creation left a new one.
  QString failure;
  // Why the table could not be marked occupied.
  std::optional<QString> tableFailure;
};

// Takes the container by reference and the request by value, and uses nothing of the controller
// apart from the callback, which does its own liveness checks. The run can thus finish marking the
// table after the terminal has closed.
QCoro::Task<NewBill> createBill(ProviderContainer& container, NewBillRequest request) {
  auto& engine = container.read(currentOrderProvider.notifier());
  const auto before = container.read(currentOrderProvider).lastError;
  auto creating = engine.createOrder(request.type, request.tableId, request.guests, request.label);
  NewBill bill;
  bill.created = co_await std::move(creating);
  if (!bill.created) {
    const auto after = container.read(currentOrderProvider).lastError;
    // Only a failure that differs from the one seen before the call is reported; otherwise the
    // text stays empty and the caller shows its general message.
    if (after && after != before) bill.failure = QString::fromStdString(after->message());
    // Set when the lock of the previous bill was released for this attempt. That bill stays the
    // current one after a failed creation, so its lock is asked for again.
    if (request.relockOnFailure) {
      auto locking = container.read(currentOrderProvider.notifier()).ensurePaymentLock();
      co_await std::move(locking);
    }
    co_return bill;
  }
  // Called before the next await, so the old bill's clean signature is dropped as soon as the new
  // bill is current, even if marking the table is slow or fails.
  if (request.onCreated) request.onCreated();
  const auto order = container.read(currentOrderProvider).order;
  const auto floorPlan = container.read(floorPlanRepositoryProvider);
  // Without an order id or a floor plan the table is not marked, and the bill is still reported as
  // created with no table failure.
  if (!order || order->id.empty() || !floorPlan) co_return bill;
  TableStatusChange change;
  change.currentOrderId = order->id;
  change.currentGuests = request.guests;
  auto marking = floorPlan->patchTableStatus(core::TableStatus::occupied, request.tableId, change);
  const auto marked = co_await std::move(marking);
  // created stays true here: a refused table status does not undo the bill.
  if (!marked) bill.tableFailure = QString::fromStdString(marked.failure().message());
  co_return bill;
}

// An empty bill left for another: abandoned, and its table released.
QCoro::Task<> abandonEmptyBill(ProviderContainer& container, std::string orderId,
                               std::optional<std::string> tableId) {
  // The table is released only when the notifier reports the bill as abandoned. If it answers
  // false, the bill still stands and the table stays with it.
  auto abandoning = container.read(currentOrderProvider.notifier()).abandonIfUnsent();
  if (co_await std::move(abandoning) && tableId) {
    auto releasingTable = releaseTableIfAny(std::move(orderId), container, *tableId);
    co_await std::move(releasingTable);
  }
}

}  // namespace

TerminalBillController::TerminalBillController(ProviderContainer& container, QWidget* terminal,
                                               const TerminalOrderFacts& facts,
                                               TerminalNotices& notices, TerminalBillHost host)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_notices(notices),
      m_host(std::move(host)) {}

std::optional<QString> TerminalBillController::_newBillBlockedReason(
    const CurrentOrderState& state) const {
  // Applies only at a table whose current bill has no lines, so empty bills do not pile up there.
  // With no order on screen, or with at least one line, a new bill is allowed.
  if (m_host.tableId && state.order && state.order->items.empty()) {
    return m_facts.l10n().text(kAddItemFirst);
  }
  return std::nullopt;
}

QCoro::Task<> TerminalBillController::_createNewBill() {
  // A second tap during a run is dropped, not queued. The flag is shared with switching, so a new
  // bill cannot start in the middle of a switch either.
  if (m_billActionBusy) co_return;
  const BusyScope busy(partGuard(), m_billActionBusy);
  auto running = _createNewBillInternal();
  co_await std::move(running);
}

QCoro::Task<> TerminalBillController::_switchToBill(core::Order bill) {
  if (m_billActionBusy) co_return;
  // The scope lives in the coroutine's frame, so the flag stays set across the awaits below and is
  // cleared on each way out.
  const BusyScope busy(partGuard(), m_billActionBusy);
  auto running = _switchToBillInternal(std::move(bill));
  co_await std::move(running);
}

// True means the bill may be left. Three answers are told apart: saving goes on only if the save
// worked, switching without saving goes on at once, and closing the dialog keeps the bill on
// screen.
QCoro::Task<bool> TerminalBillController::_leaveUnsavedBill() {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const AppLocalizations& words = m_facts.l10n();
  auto asking = showConfirmDialog(m_terminal.data(),
                                  {.title = words.text(kUnsavedTitle),
                                   .body = words.text(kUnsavedBody),
                                   .cancel = words.text(kSwitchWithoutSaving),
                                   .confirm = words.text(kSaveAndSwitch)},
                                  QStringLiteral("bill-unsaved-changes"));
  const std::optional<bool> answer = co_await std::move(asking);
  if (!answer || !shown) co_return false;
  // False comes from the button that leaves without saving, so here it means go on and not cancel.
  if (!*answer) co_return true;
  // The host's save returns no result, so its success is judged by whether the cart is still dirty
  // afterwards.
  auto saving = m_host.saveBeforeBillChange();
  co_await std::move(saving);
  // Changes still unsaved: the save did not go through.
  co_return shown && !m_host.isDirty();
}

QCoro::Task<> TerminalBillController::_createNewBillInternal() {
  if (!m_host.tableId) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  // A local reference stays usable after an await even if the controller has gone, which reading
  // m_container then would not.
  ProviderContainer& container = m_container;
  // The table and the guests are copied before the first await, so the new bill keeps the values
  // from the moment of the tap.
  const std::string tableId = *m_host.tableId;
  const std::optional<int64_t> guests = m_host.guests;
  const CurrentOrderState state = m_facts._orderState();
  // The new bill follows the order type of the one on screen, and the host's type only when there
  // is none.
  const core::OrderType type = state.order ? state.order->orderType : m_host.orderType;
  if (const auto reason = _newBillBlockedReason(state)) {
    m_notices._showErrorSnack(*reason);
    co_return;
  }
  // The new bill replaces the one on screen: its unsaved lines would go
  // with it unasked.
  if (m_host.isDirty()) {
    auto leaving = _leaveUnsavedBill();
    if (!co_await std::move(leaving) || !shown) co_return;
  }
  auto& engine = container.read(currentOrderProvider.notifier());
  // Done after the unsaved lines are settled, since saving them still belongs to the old bill. The
  // result is remembered so that a failed creation asks only for a lock that was really given up.
  auto releasing = engine.releaseHeldLock();
  const bool released = co_await std::move(releasing);
  if (!shown) co_return;

  NewBillRequest request{.type = type,
                         .tableId = tableId,
                         .guests = guests,
                         .label = nextBillLabel(container.read(tableBillsProvider(tableId))),
                         .relockOnFailure = released};
  // The host's callback is copied into the closure, so it does not reach through the controller.
  // It runs only while both the controller and the screen are there and the host supplied one.
  request.onCreated = [alive = partGuard(), forget = m_host.forgetCleanSignature, shown] {
    if (alive && shown && forget) forget();
  };
  auto creating = createBill(container, std::move(request));
  const NewBill bill = co_await std::move(creating);
  // By now the bill and its table have been dealt with; only the notices are skipped when the
  // terminal is gone.
  if (!shown) co_return;
  if (!bill.created) {
    m_notices._showErrorSnack(bill.failure.isEmpty() ? m_facts.l10n().text(kCreateFailed)
                                                     : bill.failure);
  } else if (bill.tableFailure) {
    m_notices._showErrorSnack(m_facts.l10n().text(kTableStatus).arg(*bill.tableFailure));
  }
}

QCoro::Task<> TerminalBillController::_switchToBillInternal(core::Order bill) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  ProviderContainer& container = m_container;
  const CurrentOrderState state = m_facts._orderState();
  // Choosing the bill already on screen changes nothing, so its lock and its unsaved state are
  // left alone.
  if (state.order && state.order->id == bill.id) co_return;
  // A bill without lines is left without a question, even if it counts as dirty, because it is
  // abandoned below and there is nothing to keep.
  if ((!state.order || !state.order->items.empty()) && m_host.isDirty()) {
    auto leaving = _leaveUnsavedBill();
    if (!co_await std::move(leaving) || !shown) co_return;
  }
  // Read again because the save in the dialog may have changed the order since the first snapshot.
  const auto current = container.read(currentOrderProvider).order;
  if (current && current->items.empty()) {
    const std::string emptyId = current->id;
    // An order with a missing or empty table id falls back to the host's table. If that is absent
    // too, the bill is abandoned but no table is released.
    const std::optional<std::string> tableId =
        current->tableId && !current->tableId->empty() ? current->tableId : m_host.tableId;
    auto abandoning = abandonEmptyBill(container, emptyId, tableId);
    co_await std::move(abandoning);
  }
  if (!shown) co_return;
  const auto repo = container.read(ordersRepositoryProvider);
  // Checked before the lock is released, so a missing repository leaves the current bill's lock in
  // place.
  if (!repo) co_return;
  auto releasing = container.read(currentOrderProvider.notifier()).releaseHeldLock();
  const bool released = co_await std::move(releasing);
  if (!shown) co_return;
  // The bill handed in may come from an older list, so the order is fetched with its version;
  // attaching both together gives later saves the version that matches the lines.
  auto fetching = repo->fetchOneWithVersion(bill.id);
  Result<VersionedOrder> fetched = co_await std::move(fetching);
  if (!shown) co_return;
  if (!fetched) {
    // The current bill stays on screen after a failed fetch, so the lock released for the switch
    // is requested again before the error is shown. If no lock was held, none is taken.
    if (released) {
      auto locking = container.read(currentOrderProvider.notifier()).ensurePaymentLock();
      co_await std::move(locking);
      if (!shown) co_return;
    }
    m_notices._showErrorSnack(QString::fromStdString(fetched.failure().message()));
    co_return;
  }
  VersionedOrder chosen = std::move(fetched).value();
  auto attaching = container.read(currentOrderProvider.notifier())
                       .attachOrder(std::move(chosen.order), chosen.version);
  co_await std::move(attaching);
}

QCoro::Task<> TerminalBillController::_renameBill(core::Order bill) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  ProviderContainer& container = m_container;
  // A bill that is read-only for this user is refused before the dialog opens, with a text based
  // on its waiter.
  if (m_facts._isReadOnlyFor(bill.waiterId)) {
    m_notices._showErrorSnack(m_notices._viewOnlyText(bill.waiterId));
    co_return;
  }
  const QString current = bill.label ? QString::fromStdString(*bill.label) : QString();
  auto asking =
      showDialog(m_terminal.data(), billNameDialog(m_terminal.data(), m_facts.l10n(), current),
                 {.name = QStringLiteral("bill-name")});
  const RouteResult answer = co_await std::move(asking);
  // A cancel or a closed dialog carries no string and ends here, while an empty string passes and
  // removes the name.
  if (!shown || !answer || !answer->canConvert<QString>()) co_return;
  const QString name = answer->toString().trimmed();
  const auto repo = container.read(ordersRepositoryProvider);
  if (!repo) co_return;
  // Fetched after the dialog closes, so the time spent typing does not make the version stale.
  auto fetching = repo->fetchOneWithVersion(bill.id);
  const Result<VersionedOrder> fetched = co_await std::move(fetching);
  if (!shown) co_return;
  if (!fetched) {
    m_notices._showErrorSnack(QString::fromStdString(fetched.failure().message()));
    co_return;
  }
  const int64_t version = fetched.value().version;
  // An emptied name is sent as no label: "  Window " becomes "Window", while a field of spaces
  // only becomes no value.
  const std::optional<std::string> label =
      name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString());
  // Looked up after the awaits, because the bill on screen may have changed while the dialog was
  // open.
  const auto onScreen = container.read(currentOrderProvider).order;
  if (onScreen && onScreen->id == bill.id) {
    // The bill on screen takes the answer, so that its next save carries
    // the new version.
    auto renaming = m_notices._runOrderStep(
        [&container, id = bill.id, label, version] {
          return container.read(currentOrderProvider.notifier()).renameOrder(id, label, version);
        },
        {"—", "—", "—", "—"});
    co_await std::move(renaming);
    co_return;
  }
  // An empty employee id is passed as no value, so the repository does not receive an empty string
  // as an id.
  const std::optional<std::string> employeeId =
      m_host.employeeId.empty() ? std::nullopt : std::optional<std::string>(m_host.employeeId);
  // A bill that is not on screen is updated in the repository alone, so the current order and its
  // version are not disturbed.
  auto renaming = repo->updateLabel(bill.id, version, label, employeeId);
  const Result<VersionedOrder> renamed = co_await std::move(renaming);
  if (!renamed && shown)
    m_notices._showErrorSnack(QString::fromStdString(renamed.failure().message()));
}

}  // namespace cashier
