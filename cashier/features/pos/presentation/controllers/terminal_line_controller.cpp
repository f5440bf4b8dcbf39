// What the cashier does to one line of the order, and the one approval rule
// every reduction goes through.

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
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/presentation/modals/move_to_guest_modal.h"
#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/pos/line_action_texts.h"
#include "core/models/order_item.h"

namespace cashier {

using namespace line_action_text;

namespace {

// Reductions ask for one of these two: edit while the kitchen keeps all it was sent, delete once
// the new amount falls below that or the kitchen's policy refuses.
constexpr const char* kEditPermission = "orders.orders.edit";
constexpr const char* kDeletePermission = "orders.orders.delete";

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// Written with three decimals and read back, so that 0.35 + 0.1 is 0.45 and
// not 0.45000000000000001.
double roundToGrams(double kg) {
  // Each step of 0.1 can add a small binary error; without the rounding such errors would add up
  // and disturb the comparison with the fired weight.
  char written[64];
  std::snprintf(written, sizeof written, "%.3f", kg);
  return std::strtod(written, nullptr);
}

// What the kitchen already has of a weighed line.
double firedWeightOf(const core::OrderItem& line) {
  if (!isWeighedLine(line)) return 0;
  // A recorded fired weight wins; without one, a fired line counts with its whole weight. For 0.8
  // kg and no firedWeight the result is 0.8 when firedQuantity is 1, and 0 when it is 0.
  if (line.firedWeight) return *line.firedWeight;
  return line.firedQuantity >= 1 ? *line.weight : 0;
}

LineReduction reductionOf(
    const std::optional<TerminalLineController::ReductionApproval>& approval) {
  // No approval is the case of a change that reduces nothing, so an empty reduction is passed on.
  // A refused reduction must not get here: the callers return first when their approval is
  // missing.
  if (!approval) return {};
  return {.authorizedBy = approval->approver,
          .kitchenCancelOverride = approval->kitchenCancelOverride,
          .reason = approval->reason};
}

}  // namespace

bool isWeighedLine(const core::OrderItem& line) {
  return line.weight && *line.weight > 0;
}

// Used to find a line again after a dialog, when its old position may name another line; the first
// match is returned.
std::optional<size_t> indexOfLine(const core::List<core::OrderItem>& lines, const std::string& id) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].id == id) return i;
  }
  return std::nullopt;
}

TerminalLineController::TerminalLineController(ProviderContainer& container, QWidget* terminal,
                                               const TerminalOrderFacts& facts,
                                               TerminalNotices& notices,
                                               TerminalSaveController& saves, TerminalLineHost host)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_notices(notices),
      m_saves(saves),
      m_host(std::move(host)) {}

// Works in steps: which permission the reduction needs, whether the kitchen's policy allows it, a
// reason where goods are taken back or the policy refuses, then the permission gate. The line is
// taken by value so that the coroutine keeps its own copy across the waits.
QCoro::Task<std::optional<TerminalLineController::ReductionApproval>>
TerminalLineController::_authorizeItemReduction(core::OrderItem line, int64_t newQuantity,
                                                std::optional<double> newWeight,
                                                ui_kit::Icon icon) {
  // Taken before the first wait and tested after each one, so that the coroutine stops instead of
  // going on with a screen that has gone.
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState state = m_facts._orderState();
  // A draft's lines change freely.
  if (!state.order || state.order->status == core::OrderStatus::draft) {
    // An approval with nothing in it still means yes; returning none here would make the callers
    // abandon the change.
    co_return ReductionApproval{};
  }
  const std::string permission = [&] {
    // With 3 of 5 pieces fired, going to 4 takes nothing back and needs edit, while going to 2
    // needs delete. Weighed lines compare weights the same way: with 0.5 kg fired, 0.6 needs edit
    // and 0.4 needs delete.
    const bool takesBack = newWeight ? firedWeightOf(line) > 0 && *newWeight < firedWeightOf(line)
                                     : line.firedQuantity > 0 && newQuantity < line.firedQuantity;
    return std::string(takesBack ? kDeletePermission : kEditPermission);
  }();
  const KitchenCancelDecision decision =
      m_container.read(currentOrderProvider.notifier()).kitchenCancelDecisionFor(line.id);
  const bool denied = !decision.allowed;

  // The override flag is set before anyone has approved; it reaches the caller only if the gate
  // below names an approver.
  ReductionApproval approval{.kitchenCancelOverride = denied};
  if (permission == kDeletePermission || denied) {
    auto asking = showCancelReasonDialog(m_terminal.data(), m_facts.l10n());
    const std::optional<CancelReasonResult> answer = co_await std::move(asking);
    // Closing the dialog ends the reduction, while an answer without a reason goes on with
    // approval.reason left empty.
    if (!answer || !shown) co_return std::nullopt;
    if (answer->reason) approval.reason = answer->reason->toStdString();
  }

  std::optional<std::string> approver;
  // A policy refusal asks for the delete permission whatever the amounts called for, with forcePin
  // set and the refusal's reason as the message; a refusal that gives no reason is worded as
  // disabled.
  if (denied) {
    const QString message =
        text(kitchenCancelDenyMessage(decision.reason.value_or(KitchenCancelDenyReason::disabled),
                                      m_facts._branchSettings().kitchenCancelWindowMinutes()));
    const PermissionGateOptions options{.icon = icon, .forcePin = true};
    auto gate = requirePermission(m_terminal.data(), m_container, kDeletePermission, message,
                                  m_facts.l10n().text(kRemoveTitle), options);
    approver = co_await std::move(gate);
  } else {
    const PermissionGateOptions options{.icon = icon};
    auto gate = requirePermission(m_terminal.data(), m_container, permission,
                                  m_facts.l10n().text(kConfirmRemoval),
                                  m_facts.l10n().text(kRemoveTitle), options);
    approver = co_await std::move(gate);
  }
  if (!approver || !shown) co_return std::nullopt;
  approval.approver = *approver;
  co_return approval;
}

QCoro::Task<> TerminalLineController::_onUpdateQuantity(size_t index, int64_t step) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index >= lines.size()) co_return;
  const core::OrderItem line = lines[index];
  const bool weighed = isWeighedLine(line);
  // A step of -1 takes 0.35 kg to 0.25 on a weighed line and 3 pieces to 2 on a counted one.
  // Whether newWeight is set also decides later between changeWeight and changeQty.
  const std::optional<double> newWeight =
      weighed ? std::optional<double>(roundToGrams(*line.weight + static_cast<double>(step) * 0.1))
              : std::nullopt;
  const int64_t newQuantity = line.quantity + step;

  std::optional<ReductionApproval> approval;
  // Only a step down needs approval; a step up goes on to the engine with an empty reduction.
  if (step < 0) {
    auto asking = _authorizeItemReduction(line, newQuantity, newWeight);
    approval = co_await std::move(asking);
    if (!approval || !shown) co_return;
  }
  const LineReduction reduction = reductionOf(approval);
  auto changing = m_notices._runOrderStep(
      [this, id = line.id, newWeight, newQuantity, reduction] {
        auto& engine = m_container.read(currentOrderProvider.notifier());
        return newWeight ? engine.changeWeight(id, *newWeight, reduction)
                         : engine.changeQty(id, newQuantity, reduction);
      },
      kQuantityFailed);
  co_await std::move(changing);
}

QCoro::Task<> TerminalLineController::_onEditQuantity(size_t index) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index >= lines.size() || lines[index].isWeighted.value_or(false)) co_return;
  const core::OrderItem line = lines[index];
  QString name = text(line.productName);
  if (line.variantName && !line.variantName->empty()) {
    name += QStringLiteral(" · ") + text(*line.variantName);
  }
  auto asking =
      showQuantityInputDialog(m_terminal.data(), m_facts.l10n(), line.quantity, {.itemName = name});
  const std::optional<int64_t> chosen = co_await std::move(asking);
  if (!chosen || !shown || *chosen == line.quantity) co_return;
  // The list may have moved during the dialog: the change goes to the line
  // the keypad was opened for, as it stands now, or nowhere.
  const auto now = m_facts._cartItems(m_facts._orderState());
  const auto at = indexOfLine(now, line.id);
  if (!at || now[*at].quantity == *chosen) co_return;
  // _onUpdateQuantity takes a difference, so it is worked out from the current quantity: if the
  // keypad opened at 3, the cashier chose 5 and the line has meanwhile become 4, the step is 1 and
  // the line ends at 5. A smaller number makes the step negative and so passes through the
  // approval.
  auto updating = _onUpdateQuantity(*at, *chosen - now[*at].quantity);
  co_await std::move(updating);
}

QCoro::Task<> TerminalLineController::_onEditWeight(size_t index) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index >= lines.size()) co_return;
  const core::OrderItem line = lines[index];
  auto& engine = m_container.read(currentOrderProvider.notifier());

  // The weighing dialog takes a product, so one is assembled from the line, with the line's own
  // price per kilogram, or 0 when it has none.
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

  TerminalDialogHost dialogs(m_container, m_terminal.data(), {}, {}, {});
  auto weighing = dialogs.weigh(product, false);
  const std::optional<WeighedChoice> choice = co_await std::move(weighing);
  if (!choice || choice->pieces || !shown) co_return;

  const auto now = m_facts._cartItems(m_facts._orderState());
  const auto at = indexOfLine(now, line.id);
  if (!at) co_return;
  const core::OrderItem current = now[*at];
  std::optional<ReductionApproval> approval;
  // The comparison uses the weight the line has now, not the one it had when the dialog opened.
  // From 0.5 kg, 0.3 needs approval and 0.6 does not; a line without a weight counts as 0, so its
  // first weight does not ask.
  if (choice->weightKg < current.weight.value_or(0)) {
    auto asking = _authorizeItemReduction(current, current.quantity, choice->weightKg);
    approval = co_await std::move(asking);
    if (!approval || !shown) co_return;
  }
  const LineReduction reduction = reductionOf(approval);
  auto changing = m_notices._runOrderStep(
      [this, id = line.id, weight = choice->weightKg, entered = choice->enteredAmount, reduction] {
        return m_container.read(currentOrderProvider.notifier())
            .changeWeight(id, weight, reduction, entered);
      },
      kQuantityFailed);
  co_await std::move(changing);
}

QCoro::Task<> TerminalLineController::_onRemoveItem(size_t index) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState state = m_facts._orderState();
  const auto lines = m_facts._cartItems(state);
  if (index >= lines.size()) co_return;
  const core::OrderItem line = lines[index];
  // Removal is a reduction to zero, in weight too for a weighed line, so anything the kitchen
  // already has makes it need the delete permission.
  auto asking = _authorizeItemReduction(
      line, 0, isWeighedLine(line) ? std::optional<double>(0) : std::nullopt, ui_kit::Icon::noFood);
  const std::optional<ReductionApproval> approval = co_await std::move(asking);
  if (!approval || !shown) co_return;
  // Settled before the removal, with the dispatched ids as they stand after the approval, because
  // the answer decides afterwards whether the clean signature is renewed.
  const bool sent = isItemSent(line, m_facts._orderState().dispatchedItemIds);
  const LineReduction reduction = reductionOf(approval);
  auto removing = m_notices._runOrderStep(
      [this, id = line.id, reduction] {
        return m_container.read(currentOrderProvider.notifier()).removeItem(id, reduction);
      },
      kRemoveFailed);
  const bool removed = co_await std::move(removing);
  // The engine committed the whole list: what stands now is what the server has.
  if (removed && sent && shown) {
    // The signature is taken from the cart after the removal and set before the redraw; removing
    // an unsent line leaves the old signature in place.
    m_saves.setCleanSignature(cartSignatureOf(m_facts._cartItems(m_facts._orderState())));
    m_host.redrawCart();
  }
}

QCoro::Task<> TerminalLineController::_openMoveToGuestModal(size_t index) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState state = m_facts._orderState();
  const auto lines = m_facts._cartItems(state);
  const std::optional<int64_t> guestCount =
      state.order && state.order->guestCount ? state.order->guestCount : m_host.guests;
  // A single guest, or an unknown count, leaves nowhere to move the line; the line bar applies the
  // same limit before it offers the action.
  if (index >= lines.size() || guestCount.value_or(0) <= 1) co_return;
  const core::OrderItem line = lines[index];
  auto asking =
      showMoveToGuestModal(m_terminal.data(), m_facts.l10n(), m_facts._splitsTakeaway(state),
                           *guestCount, text(line.productName));
  const std::optional<MoveTarget> target = co_await std::move(asking);
  if (!target || !shown) co_return;

  // The engine's calls below take a position, so the line is looked up again by id after the
  // modal, and the move is dropped if the line has gone.
  const auto now = m_facts._cartItems(m_facts._orderState());
  const auto at = indexOfLine(now, line.id);
  if (!at) co_return;
  const core::OrderItem& current = now[*at];
  const auto position = static_cast<int64_t>(*at);
  if (target->kind == MoveTarget::Kind::guest) {
    // A line without a guest number counts as guest 1, so choosing guest 1 for it changes nothing.
    if (current.guestNo.value_or(1) == target->guestNo.value_or(1)) co_return;
    auto moving = m_notices._mutateLineOrShowError([this, guest = target->guestNo, position] {
      return m_container.read(currentOrderProvider.notifier()).setItemGuest(guest, position);
    });
    co_await std::move(moving);
  } else if (!current.takeaway) {
    // The takeaway target only sets the flag and does not toggle it, so a line that has it already
    // is left alone.
    auto moving = m_notices._mutateLineOrShowError([this, position] {
      return m_container.read(currentOrderProvider.notifier()).setItemTakeaway(position, true);
    });
    co_await std::move(moving);
  }
}

}  // namespace cashier
