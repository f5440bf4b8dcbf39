// What the cashier does to one line of the order: the action bar under the
// selected line, and the one approval rule every reduction goes through.

#include <QString>
#include <cmath>
#include <cstdio>
#include <string>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/modals/move_to_guest_modal.h"
#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "core/models/order_item.h"

namespace cashier {

namespace {

// Turns taps on the selected cart line into changes of the order: a quantity step, a typed
// quantity, a new weight, a removal or a move to another guest. The bar's callbacks carry a list
// index, and the coroutine behind them looks the line up in the current cart and copies it,
// because a dialog may stay open while the cart changes. After a wait it checks the screen guard,
// and changes go to the current-order engine through m_notices. A reduction first passes
// _authorizeItemReduction, where nullopt ends the flow and an approval becomes the LineReduction
// the engine receives.
constexpr const char* kEditPermission = "orders.orders.edit";
constexpr const char* kDeletePermission = "orders.orders.delete";

constexpr LocalizedText kRemoveFailed{"Failed to remove product", "Не удалось удалить продукт",
                                      "Mahsulotni o'chirib bo'lmadi", "Маҳсулотни ўчириб бўлмади"};
constexpr LocalizedText kQuantityFailed{
    "Failed to change quantity", "Не удалось изменить количество", "Miqdorni o'zgartirib bo'lmadi",
    "Миқдорни ўзгартириб бўлмади"};
constexpr LocalizedText kRemoveTitle{"Remove item", "Удалить позицию", "Mahsulotni o'chirish",
                                     "Маҳсулотни ўчириш"};
constexpr LocalizedText kConfirmRemoval{"Confirm item removal", "Подтвердите удаление позиции",
                                        "Mahsulotni o'chirishni tasdiqlang",
                                        "Маҳсулотни ўчиришни тасдиқланг"};

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// Goes by the recorded weight, not by the isWeighted flag, so a line with no weight or a weight of
// 0 is handled as pieces.
bool isWeighed(const core::OrderItem& line) {
  return line.weight && *line.weight > 0;
}

// Written with three decimals and read back, so that 0.35 + 0.1 is 0.45 and
// not 0.45000000000000001.
double roundToGrams(double kg) {
  char written[64];
  // snprintf and strtod follow the same locale, so the decimal separator written here is the one
  // read back. Stepping 1.2 down by 0.1 gives 1.0999999999999999, which is written as 1.100 and
  // returns as 1.1.
  std::snprintf(written, sizeof written, "%.3f", kg);
  return std::strtod(written, nullptr);
}

// What the kitchen already has of a weighed line.
double firedWeightOf(const core::OrderItem& line) {
  if (!isWeighed(line)) return 0;
  // A recorded firedWeight wins, even when it is 0. Without one, firedQuantity decides for the
  // whole line: 0.8 kg with firedQuantity 1 counts as 0.8 kg fired, and with firedQuantity 0 as
  // nothing.
  if (line.firedWeight) return *line.firedWeight;
  return line.firedQuantity >= 1 ? *line.weight : 0;
}

// Finds a line again after a wait, when its old index may point at another line. Returns nullopt
// once the id has left the list, and callers then drop the change.
std::optional<size_t> indexOfLine(const core::List<core::OrderItem>& lines, const std::string& id) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].id == id) return i;
  }
  return std::nullopt;
}

// No approval gives an empty LineReduction. That is what an increase sends, since it never asks
// for one.
LineReduction reductionOf(const std::optional<CashierTerminal::ReductionApproval>& approval) {
  if (!approval) return {};
  return {.authorizedBy = approval->approver,
          .kitchenCancelOverride = approval->kitchenCancelOverride,
          .reason = approval->reason};
}

}  // namespace

QWidget* CashierTerminal::_buildLineActions(std::optional<int64_t> guestCount, size_t index,
                                            bool readOnly, const core::List<core::OrderItem>& lines,
                                            const CurrentOrderState& state) {
  // The index can be older than the list, so one past the end yields no bar instead of a read out
  // of bounds.
  if (index >= lines.size()) return nullptr;
  const core::OrderItem& line = lines[index];
  // A note made only of spaces counts as no note, hence the trim.
  CartLineActions::Inputs inputs{
      .l10n = &m_facts.l10n(),
      .quantityLabel = text(lineQuantityLabel(line)),
      .takeaway = line.takeaway,
      .hasNote = line.note && !QString::fromStdString(*line.note).trimmed().isEmpty(),
  };
  // Read-only leaves every callback unset, so the bar receives just the label and the takeaway and
  // note flags.
  if (!readOnly) {
    // The callbacks copy this small lambda because they run long after this method has returned.
    // It holds nothing but the terminal pointer.
    const auto run = [this](QCoro::Task<> task) { spawn(std::move(task)); };
    const bool combo = isComboLine(line);
    const bool weighed = isWeighed(line);
    // A combo line keeps only its note and delete actions. Quantity, weight, guest and takeaway
    // changes are not offered for it.
    if (!combo) {
      inputs.onMinus = [this, run, index] { run(_onUpdateQuantity(index, -1)); };
      inputs.onPlus = [this, run, index] { run(_onUpdateQuantity(index, 1)); };
      if (!weighed) inputs.onEnterQuantity = [this, run, index] { run(_onEditQuantity(index)); };
      // pendingWeigh is tested as well, because isWeighed() is false for a line that has no weight
      // yet.
      if (weighed || line.pendingWeigh) {
        inputs.onEditWeight = [this, run, index] { run(_onEditWeight(index)); };
      }
      // A missing guest count is read as 0, so moving needs a known count of at least 2. Takeaway
      // lines, and any line seen from the takeaway tab, get no such action.
      if (guestCount.value_or(0) >= 2 && m_cartTab != CartTab::takeaway && !line.takeaway) {
        inputs.onMoveToGuest = [this, run, index] { run(_openMoveToGuestModal(index)); };
      }
      if (m_facts._splitsTakeaway(state)) {
        inputs.onToggleTakeaway = [this, index] {
          _toggleLineTakeaway(static_cast<int64_t>(index));
        };
      }
    }
    inputs.onNote = [this, index] { m_orderActions->_showAddNoteDialog(index); };
    inputs.onDelete = [this, run, index] { run(_onRemoveItem(index)); };
  }
  // No parent is passed here, so the widget has to be placed or owned by whoever receives it.
  return new CartLineActions(std::move(inputs));
}

// The order's own count wins. The count the screen was opened with serves while there is no order
// or the order has none.
std::optional<int64_t> CashierTerminal::_guestCountOf(const CurrentOrderState& state) const {
  return state.order && state.order->guestCount ? state.order->guestCount : m_inputs.guests;
}

std::function<QWidget*(size_t)> CashierTerminal::_lineActionsFor(const CurrentOrderState& state,
                                                                 bool readOnly) {
  // The lines and the state are captured by value, so every bar built by this function matches the
  // list as it was when the function was made. After a cart change a new function is needed to
  // show the new lines.
  return [this, guestCount = _guestCountOf(state), readOnly, lines = m_facts._cartItems(state),
          state](size_t index) {
    return _buildLineActions(guestCount, index, readOnly, lines, state);
  };
}

// The selection is kept as a line id, so it follows the line when the list is reordered and yields
// nullopt when the line is gone.
std::optional<size_t> CashierTerminal::_selectedLineIndex(
    const core::List<core::OrderItem>& lines) const {
  if (!m_selectedLineId) return std::nullopt;
  return indexOfLine(lines, *m_selectedLineId);
}

void CashierTerminal::_selectLine(std::optional<size_t> index) {
  const auto lines = m_facts._cartItems(m_facts._orderState());
  // An index past the end clears the selection just as nullopt does.
  if (index && *index < lines.size()) {
    m_selectedLineId = lines[*index].id;
  } else {
    m_selectedLineId.reset();
  }
  _buildReceiptColumn(m_facts._orderState());
  _refreshMobile();
}

// Decides whether a reduction may go ahead, and under whose name. A draft passes at once with an
// empty approval. Otherwise it picks a permission, asks the engine for its kitchen decision, asks
// for a reason when one is needed, and then opens the permission gate. Returning nullopt means the
// caller must change nothing. The line is taken by value because the coroutine outlives the call
// that started it.
QCoro::Task<std::optional<CashierTerminal::ReductionApproval>>
CashierTerminal::_authorizeItemReduction(core::OrderItem line, int64_t newQuantity,
                                         std::optional<double> newWeight, ui_kit::Icon icon) {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState state = m_facts._orderState();
  // A draft's lines change freely.
  if (!state.order || state.order->status == core::OrderStatus::draft) {
    co_return ReductionApproval{};
  }
  const std::string permission = [&] {
    // Going below what the kitchen already has needs the delete permission, anything else the edit
    // permission. With 3 on the line and 2 fired, lowering to 2 is an edit, while lowering to 1
    // takes one back. A given newWeight makes the comparison run on weight, and the quantity is
    // then ignored.
    const bool takesBack = newWeight ? firedWeightOf(line) > 0 && *newWeight < firedWeightOf(line)
                                     : line.firedQuantity > 0 && newQuantity < line.firedQuantity;
    return std::string(takesBack ? kDeletePermission : kEditPermission);
  }();
  const KitchenCancelDecision decision =
      m_consumer.read(currentOrderProvider.notifier()).kitchenCancelDecisionFor(line.id);
  const bool denied = !decision.allowed;

  // The refusal is recorded in the approval, so that reductionOf() tells the engine this reduction
  // overrides the kitchen decision.
  ReductionApproval approval{.kitchenCancelOverride = denied};
  // A reason is asked for when fired goods are taken back or the kitchen decision is a refusal.
  // Closing the dialog cancels the whole reduction, while an answer that carries no reason goes on
  // without one.
  if (permission == kDeletePermission || denied) {
    auto asking = showCancelReasonDialog(this, m_facts.l10n());
    const std::optional<CancelReasonResult> answer = co_await std::move(asking);
    if (!answer || !shown) co_return std::nullopt;
    if (answer->reason) approval.reason = answer->reason->toStdString();
  }

  std::optional<std::string> approver;
  // After a refusal the gate asks for the delete permission whatever was picked above, and its
  // message explains the refusal. A decision that names no reason is shown as disabled.
  if (denied) {
    const QString message =
        text(kitchenCancelDenyMessage(decision.reason.value_or(KitchenCancelDenyReason::disabled),
                                      m_facts._branchSettings().kitchenCancelWindowMinutes()));
    const PermissionGateOptions options{.icon = icon, .forcePin = true};
    auto gate = requirePermission(this, m_consumer.container(), kDeletePermission, message,
                                  m_facts.l10n().text(kRemoveTitle), options);
    approver = co_await std::move(gate);
  } else {
    const PermissionGateOptions options{.icon = icon};
    auto gate = requirePermission(this, m_consumer.container(), permission,
                                  m_facts.l10n().text(kConfirmRemoval),
                                  m_facts.l10n().text(kRemoveTitle), options);
    approver = co_await std::move(gate);
  }
  // No approver means the gate was not passed. The guard is tested too, since the terminal may
  // have closed during the wait.
  if (!approver || !shown) co_return std::nullopt;
  approval.approver = *approver;
  co_return approval;
}

// Moves a line by a number of steps, where a step is one piece, or 0.1 kg for a weighed line. A
// line of 0.35 kg with step 1 goes to 0.45 kg. The step may be larger than one, as _onEditQuantity
// passes the whole difference.
QCoro::Task<> CashierTerminal::_onUpdateQuantity(size_t index, int64_t step) {
  const LifetimeGuard shown = screenGuard(this);
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index >= lines.size()) co_return;
  const core::OrderItem line = lines[index];
  const bool weighed = isWeighed(line);
  const std::optional<double> newWeight =
      weighed ? std::optional<double>(roundToGrams(*line.weight + static_cast<double>(step) * 0.1))
              : std::nullopt;
  const int64_t newQuantity = line.quantity + step;

  std::optional<ReductionApproval> approval;
  // Only a step down asks for approval. An increase goes on with an empty reduction.
  if (step < 0) {
    auto asking = _authorizeItemReduction(line, newQuantity, newWeight);
    approval = co_await std::move(asking);
    if (!approval || !shown) co_return;
  }
  const LineReduction reduction = reductionOf(approval);
  // The id and the new values are captured by copy, so the operation does not depend on the index.
  // Whether newWeight is set picks the engine call.
  auto changing = m_notices._runOrderStep(
      [this, id = line.id, newWeight, newQuantity, reduction] {
        auto& engine = m_consumer.read(currentOrderProvider.notifier());
        return newWeight ? engine.changeWeight(id, *newWeight, reduction)
                         : engine.changeQty(id, newQuantity, reduction);
      },
      kQuantityFailed);
  co_await std::move(changing);
}

QCoro::Task<> CashierTerminal::_onEditQuantity(size_t index) {
  const LifetimeGuard shown = screenGuard(this);
  const auto lines = m_facts._cartItems(m_facts._orderState());
  // The isWeighted flag is tested here, not the recorded weight, so a line marked for weighing
  // gets no piece keypad even before it has a weight.
  if (index >= lines.size() || lines[index].isWeighted.value_or(false)) co_return;
  const core::OrderItem line = lines[index];
  QString name = text(line.productName);
  if (line.variantName && !line.variantName->empty()) {
    name += QStringLiteral(" · ") + text(*line.variantName);
  }
  auto asking = showQuantityInputDialog(this, m_facts.l10n(), line.quantity, {.itemName = name});
  const std::optional<int64_t> chosen = co_await std::move(asking);
  if (!chosen || !shown || *chosen == line.quantity) co_return;
  // The list may have moved during the dialog: the change goes to the line
  // the keypad was opened for, as it stands now, or nowhere.
  const auto now = m_facts._cartItems(m_facts._orderState());
  const auto at = indexOfLine(now, line.id);
  if (!at || now[*at].quantity == *chosen) co_return;
  // The difference is taken from the quantity as it stands now. If the keypad opened at 5, the
  // line has since gone to 4 and 2 was typed, the step is -2 and the line ends at 2, after the
  // same approval as a tap on minus.
  auto updating = _onUpdateQuantity(*at, *chosen - now[*at].quantity);
  co_await std::move(updating);
}

QCoro::Task<> CashierTerminal::_onEditWeight(size_t index) {
  const LifetimeGuard shown = screenGuard(this);
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index >= lines.size()) co_return;
  const core::OrderItem line = lines[index];
  auto& engine = m_consumer.read(currentOrderProvider.notifier());

  // The weigh dialog works on a product, so one is put together from the line. Its price is the
  // line's own price per kilogram, or 0 when the line has none.
  core::Product product;
  product.id = line.productId;
  product.name = line.productName;
  product.price = line.pricePerKg.value_or(0);
  product.pricePerKg = line.pricePerKg.value_or(0);
  product.productType = core::ProductType::weighted;
  product.isAvailable = true;
  product.weighLater = false;
  product.createdAt = engine._now();
  product.updatedAt = product.createdAt;

  // The host lives in the coroutine frame, so it stays alive until the weighing ends. Its cart
  // state and callbacks are left empty, as only weigh() is called on it.
  TerminalDialogHost dialogs(m_consumer.container(), this, {}, {}, {});
  auto weighing = dialogs.weigh(product, false);
  const std::optional<WeighedChoice> choice = co_await std::move(weighing);
  // A choice in pieces is dropped, because this flow can only set a weight.
  if (!choice || choice->pieces || !shown) co_return;

  const auto now = m_facts._cartItems(m_facts._orderState());
  const auto at = indexOfLine(now, line.id);
  if (!at) co_return;
  const core::OrderItem current = now[*at];
  std::optional<ReductionApproval> approval;
  // Compared with the weight the line has now, not the one it had when the dialog opened. From 0.6
  // kg, a result of 0.45 needs approval and 0.7 does not. A missing weight counts as 0, so a first
  // weighing asks for nothing.
  if (choice->weightKg < current.weight.value_or(0)) {
    auto asking = _authorizeItemReduction(current, current.quantity, choice->weightKg);
    approval = co_await std::move(asking);
    if (!approval || !shown) co_return;
  }
  const LineReduction reduction = reductionOf(approval);
  auto changing = m_notices._runOrderStep(
      [this, id = line.id, weight = choice->weightKg, entered = choice->enteredAmount, reduction] {
        return m_consumer.read(currentOrderProvider.notifier())
            .changeWeight(id, weight, reduction, entered);
      },
      kQuantityFailed);
  co_await std::move(changing);
}

QCoro::Task<> CashierTerminal::_onRemoveItem(size_t index) {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState state = m_facts._orderState();
  const auto lines = m_facts._cartItems(state);
  if (index >= lines.size()) co_return;
  const core::OrderItem line = lines[index];
  // Removal is checked as a reduction to zero. A weighed line also passes a weight of 0, so that
  // it is compared with its fired weight: with 0.5 kg fired, 0 is below it and the delete
  // permission is needed.
  auto asking = _authorizeItemReduction(
      line, 0, isWeighed(line) ? std::optional<double>(0) : std::nullopt, ui_kit::Icon::noFood);
  const std::optional<ReductionApproval> approval = co_await std::move(asking);
  if (!approval || !shown) co_return;
  // Read before the removal and from the current state, since the order may have been sent while
  // the dialogs were open.
  const bool sent = isItemSent(line, m_facts._orderState().dispatchedItemIds);
  const LineReduction reduction = reductionOf(approval);
  auto removing = m_notices._runOrderStep(
      [this, id = line.id, reduction] {
        return m_consumer.read(currentOrderProvider.notifier()).removeItem(id, reduction);
      },
      kRemoveFailed);
  const bool removed = co_await std::move(removing);
  // The engine committed the whole list: what stands now is what the server has.
  if (removed && sent && shown) {
    m_save.setCleanSignature(cartSignatureOf(m_facts._cartItems(m_facts._orderState())));
    _buildReceiptColumn(m_facts._orderState());
    _refreshMobile();
  }
}

QCoro::Task<> CashierTerminal::_openMoveToGuestModal(size_t index) {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState state = m_facts._orderState();
  const auto lines = m_facts._cartItems(state);
  const std::optional<int64_t> guestCount = _guestCountOf(state);
  // With fewer than two guests there is nobody to move the line to. This check is also what makes
  // the later dereference of guestCount valid.
  if (index >= lines.size() || guestCount.value_or(0) <= 1) co_return;
  const core::OrderItem line = lines[index];
  auto asking = showMoveToGuestModal(this, m_facts.l10n(), m_facts._splitsTakeaway(state),
                                     *guestCount, text(line.productName));
  const std::optional<MoveTarget> target = co_await std::move(asking);
  if (!target || !shown) co_return;

  const auto now = m_facts._cartItems(m_facts._orderState());
  const auto at = indexOfLine(now, line.id);
  if (!at) co_return;
  const core::OrderItem& current = now[*at];
  // These engine calls take a position instead of an id, so it comes from the list read after the
  // dialog, not from the index that was tapped.
  const auto position = static_cast<int64_t>(*at);
  if (target->kind == MoveTarget::Kind::guest) {
    // A line or a target without a guest number belongs to guest 1, so moving an unassigned line
    // to guest 1 changes nothing.
    if (current.guestNo.value_or(1) == target->guestNo.value_or(1)) co_return;
    auto moving = m_notices._mutateLineOrShowError([this, guest = target->guestNo, position] {
      return m_consumer.read(currentOrderProvider.notifier()).setItemGuest(guest, position);
    });
    co_await std::move(moving);
  } else if (!current.takeaway) {
    auto moving = m_notices._mutateLineOrShowError([this, position] {
      return m_consumer.read(currentOrderProvider.notifier()).setItemTakeaway(position, true);
    });
    co_await std::move(moving);
  }
}

}  // namespace cashier
