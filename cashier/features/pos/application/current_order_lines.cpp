// The cashier's edits of the lines and of the guest count. Most stay on this
// till until the next save; a sent line that loses quantity or weight, the
// discount and the guest count reach the server at once.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/charges.h"
#include "core/utils/text.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

constexpr const char* kNoOrderMessage = "Buyurtma ochilmagan";
constexpr const char* kMarkingMessage = "Markirovka kodi kerak — tovarni skanerlab qo'shing";

std::shared_ptr<const Failure> lineFailure(std::string message) {
  return std::make_shared<const ApiFailure>(std::move(message), 0);
}

// Blank text counts as none, so a marking made of spaces does not pass for a scanned code.
bool hasText(const std::optional<std::string>& text) {
  return text && !core::trimText(*text).empty();
}

// An amount or a weight that is not a finite number counts as not given, so
// that no total turns into NaN.
std::optional<double> finiteOrNone(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// Weighed, marked and still-to-be-weighed lines each stand for one thing
// the guest took; adding to them would charge a quantity they do not have.
bool keepsItsOwnLine(const core::OrderItem& line) {
  return line.isWeighted.value_or(false) || (line.weight && *line.weight > 0) ||
         hasText(line.marking) || line.pendingWeigh;
}

// The pointer leads into the order's own list and is good only until that order is replaced in the
// state. An unknown id gives null.
const core::OrderItem* firstLine(const core::Order& order, std::string_view lineId) {
  const auto found = std::find_if(order.items.begin(), order.items.end(),
                                  [&](const core::OrderItem& line) { return line.id == lineId; });
  return found == order.items.end() ? nullptr : &*found;
}

// A line of a combo takes its whole combo with it: removing the drink of a burger and drink set
// drops both lines. Without a removed line, or outside a combo, only the id counts, and an unknown
// id leaves the list as it was.
std::vector<core::OrderItem> withoutLines(const core::List<core::OrderItem>& lines,
                                          const core::OrderItem* removed, std::string_view lineId) {
  const bool combo = removed && removed->comboInstanceId && !removed->comboInstanceId->empty();
  std::vector<core::OrderItem> kept;
  kept.reserve(lines.size());
  for (const auto& line : lines) {
    const bool drop = combo ? line.comboInstanceId == removed->comboInstanceId : line.id == lineId;
    if (!drop) kept.push_back(line);
  }
  return kept;
}

}  // namespace

// --- The queue's entries ---

QCoro::Task<bool> CurrentOrderNotifier::addItem(std::optional<int64_t> guestNo,
                                                core::Product product, AddItemOptions options) {
  // The product and options are kept in the task, because it may run after the caller has
  // returned.
  return _serialize([this, guestNo, product = std::move(product), options = std::move(options)] {
    return addItemInternal(guestNo, product, options);
  });
}

QCoro::Task<bool> CurrentOrderNotifier::addComboInstance(
    std::vector<ComboPart> parts, std::optional<std::string> replacingInstanceId) {
  return _serialize(
      [this, parts = std::move(parts), replacingInstanceId = std::move(replacingInstanceId)] {
        return addComboInstanceInternal(parts, replacingInstanceId);
      });
}

QCoro::Task<bool> CurrentOrderNotifier::removeItem(std::string lineId, LineReduction reduction) {
  return _serialize([this, lineId = std::move(lineId), reduction = std::move(reduction)] {
    return removeItemInternal(lineId, reduction);
  });
}

QCoro::Task<bool> CurrentOrderNotifier::changeQty(std::string lineId, int64_t quantity,
                                                  LineReduction reduction) {
  return _serialize([this, lineId = std::move(lineId), quantity, reduction = std::move(reduction)] {
    return changeQtyInternal(lineId, quantity, reduction);
  });
}

QCoro::Task<bool> CurrentOrderNotifier::changeWeight(std::string lineId, double weightKg,
                                                     LineReduction reduction,
                                                     std::optional<double> enteredAmount) {
  return _serialize(
      [this, lineId = std::move(lineId), weightKg, reduction = std::move(reduction),
       enteredAmount] { return changeWeightInternal(lineId, weightKg, reduction, enteredAmount); });
}

// No note clears the present one. Combo lines may have a note of their own, so they are not
// refused here as they are for guest and takeaway.
QCoro::Task<bool> CurrentOrderNotifier::setItemNote(std::string lineId,
                                                    std::optional<std::string> note) {
  return _serialize(
      [this, lineId = std::move(lineId), note = std::move(note)]() -> QCoro::Task<bool> {
        // Asked when the task runs, not when it is queued: the order may have been closed in
        // between.
        if (!state().order) co_return false;
        std::vector<core::OrderItem> next = state().order->items.items();
        for (auto& line : next) {
          if (line.id == lineId) line.note = note;
        }
        co_return _applyLocalItems(std::move(next));
      });
}

QCoro::Task<bool> CurrentOrderNotifier::setItemGuest(std::optional<int64_t> guestNo,
                                                     int64_t index) {
  // The index refers to the list as it is when the task runs. The line is changed as a copy and
  // written back without a wait in between, so the index still points to the same line.
  return _serialize([this, guestNo, index]() -> QCoro::Task<bool> {
    auto line = lineAt(index);
    if (!line || _rejectIfComboLine(line->id, ComboLineAttribute::guest)) co_return false;
    line->guestNo = guestNo;
    co_return applyLineAt(index, *line);
  });
}

QCoro::Task<bool> CurrentOrderNotifier::setItemTakeaway(int64_t index, bool takeaway) {
  return _serialize([this, index, takeaway]() -> QCoro::Task<bool> {
    auto line = lineAt(index);
    if (!line || _rejectIfComboLine(line->id, ComboLineAttribute::takeaway)) co_return false;
    line->takeaway = takeaway;
    co_return applyLineAt(index, *line);
  });
}

// The fixed discount is cleared along with this, or _recalcTotals would go on preferring it to the
// new percentage. The percentage is also passed to the commit, since the calculation does not take
// it from the state.
QCoro::Task<bool> CurrentOrderNotifier::applyDiscountPercent(double percent) {
  return _serialize([this, percent]() -> QCoro::Task<bool> {
    // A percentage that is no number would make every figure one.
    if (!state().order || !std::isfinite(percent)) co_return false;
    // Kept even when the commit is refused: the next save carries it.
    setState(state().copyWith({.discountPercent = percent, .clearFixedDiscount = true}));
    const core::List<core::OrderItem> items = state().order->items;
    auto committing = _commitItems(items, {.discountPercent = percent});
    co_return co_await committing;
  });
}

// The fixed amount has to be in the state before the commit, because _recalcTotals reads it there
// and ignores the percentage passed beside it. A negative amount is held as 0.
QCoro::Task<bool> CurrentOrderNotifier::applyDiscountAmount(double amount) {
  return _serialize([this, amount]() -> QCoro::Task<bool> {
    if (!state().order || !std::isfinite(amount)) co_return false;
    const core::List<core::OrderItem> items = state().order->items;
    // The share is taken of the lines alone; service, room and delivery charges are not in it.
    double subtotal = 0;
    for (const auto& line : items) subtotal += line.totalPrice;
    const double percent = fixedDiscountPercent(amount, subtotal);
    // Kept even when the commit is refused, as a percentage is.
    setState(
        state().copyWith({.discountPercent = percent, .fixedDiscount = std::max(amount, 0.0)}));
    auto committing = _commitItems(items, {.discountPercent = percent});
    co_return co_await committing;
  });
}

QCoro::Task<bool> CurrentOrderNotifier::setGuestCount(int64_t guestCount,
                                                      std::optional<std::string> approvedBy) {
  return _serialize([this, guestCount, approvedBy = std::move(approvedBy)] {
    return setGuestCountInternal(guestCount, approvedBy);
  });
}

// --- Adding ---

QCoro::Task<bool> CurrentOrderNotifier::addItemInternal(std::optional<int64_t> guestNo,
                                                        core::Product product,
                                                        AddItemOptions options) {
  if (!state().order) {
    _emitError(lineFailure(kNoOrderMessage));
    co_return false;
  }
  // A copy is edited, so a refused line leaves the order as it was.
  std::vector<core::OrderItem> next = state().order->items.items();
  if (!addLineTo(next, guestNo, product, options)) co_return false;
  co_return _applyLocalItems(std::move(next));
}

QCoro::Task<bool> CurrentOrderNotifier::addComboInstanceInternal(
    std::vector<ComboPart> parts, std::optional<std::string> replacingInstanceId) {
  if (!state().order) {
    _emitError(lineFailure(kNoOrderMessage));
    co_return false;
  }
  const core::Order& order = *state().order;
  std::vector<core::OrderItem> next = order.items.items();
  bool sent = false;
  if (replacingInstanceId) {
    // Any line of the instance will do, so the first one found stands for the whole combo in the
    // checks below.
    const auto old = std::find_if(order.items.begin(), order.items.end(), [&](const auto& line) {
      return line.comboInstanceId == replacingInstanceId;
    });
    // Gone meanwhile: there is nothing left to change.
    if (old == order.items.end()) co_return false;
    // No override is given here, so replacing a combo is held to the kitchen's cancel rules even
    // when a plain removal could be approved.
    if (!_passesKitchenCancelGate(old->id, false)) co_return false;
    sent = _isSent(*old);
    // The list now lacks the whole old instance. The state is unchanged until the new parts are in
    // as well.
    next = withoutLines(order.items, &*old, old->id);
  }
  for (const ComboPart& part : parts) {
    // All parts go in or none: if the second of three is refused, the first is dropped with the
    // copy, and the old combo stays.
    if (!addLineTo(next, part.guestNo, part.product, part.options)) co_return false;
  }
  // Replacing a sent combo takes sent lines away, so the old lines go and the new ones come in a
  // single save. An unsent or new combo stays on the till.
  if (sent) {
    auto committing = commitReduction(std::move(next), {});
    co_return co_await committing;
  }
  co_return _applyLocalItems(std::move(next));
}

// Either raises the quantity of a matching line or appends a new one, in the caller's list only.
// False means that a marking code was needed and missing; the list is untouched then and the error
// is already shown.
bool CurrentOrderNotifier::addLineTo(std::vector<core::OrderItem>& next,
                                     std::optional<int64_t> guestNo, const core::Product& product,
                                     const AddItemOptions& options) {
  const auto given = finiteOrNone(options.weight);
  const std::optional<double> weight =
      given ? std::optional<double>(core::roundWeightKg(*given)) : std::nullopt;
  const bool marked = hasText(options.marking);
  if (product.requiresMarking && !product.isDispenseSale && !marked) {
    _emitError(lineFailure(kMarkingMessage));
    return false;
  }
  const auto override = finiteOrNone(options.unitPriceOverride);
  const auto entered = finiteOrNone(options.enteredAmount);
  // Tested after rounding, so it is the rounded weight that decides whether the line is weighed.
  // This also keeps the division below away from zero.
  const bool weighed = weight && *weight > 0;
  const bool pending = options.pendingWeigh;
  const double perKg = product.pricePerKg.value_or(product.price);
  double unitPrice = 0;
  // Nothing is charged before the scale has spoken; changeWeightInternal sets the price later.
  if (pending) {
    unitPrice = 0;
  } else if (weighed) {
    // An override is the price of the whole portion, so it is brought back to one kilogram: 30000
    // for 1.5 kg gives a unit price of 20000.
    unitPrice = override ? *override / *weight : perKg;
  } else {
    // The override comes first, then the variant's price, then the product's own.
    unitPrice = override.value_or(finiteOrNone(options.variantPrice).value_or(product.price));
  }
  double modifiersTotal = 0;
  for (const auto& modifier : options.modifiers) modifiersTotal += modifier.price;

  if (!weighed && !marked && !pending) {
    // The first matching line takes the quantity. No guest counts as guest 1, and a line with a
    // note does not match, since the note may be meant for that portion alone.
    for (auto& line : next) {
      // Another unit price (an override, a variant's) would be charged at
      // the line's own if it merged.
      const bool same =
          line.productId == product.id && line.variantId == options.variantId &&
          line.takeaway == options.takeaway && line.guestNo.value_or(1) == guestNo.value_or(1) &&
          (!line.note || line.note->empty()) && line.comboInstanceId == options.comboInstanceId &&
          line.comboSlotId == options.comboSlotId && line.unitPrice == unitPrice &&
          !keepsItsOwnLine(line) && _modifiersEqual(line.modifiers, options.modifiers);
      if (!same) continue;
      line.quantity += options.quantity;
      // Worked out from the new quantity and not added to the old total: two at 5 with modifiers
      // of 1, plus one more, gives 6 times 3, or 18.
      line.totalPrice = (line.unitPrice + line.modifiersTotal) * static_cast<double>(line.quantity);
      return true;
    }
  }

  core::OrderItem line;
  line.id = core::newUuidV4();
  line.productId = product.id;
  line.productName = product.name;
  line.unitPrice = unitPrice;
  // A weighed line is one portion whatever quantity was asked for; its size is in the weight.
  line.quantity = weighed ? 1 : options.quantity;
  if (pending) {
    line.totalPrice = 0;
  } else if (weighed) {
    // The override is used as it stands, not multiplied back from the unit price, so no rounding
    // creeps in. Modifiers are added once for the portion, not per kilogram.
    line.totalPrice = override ? *override + modifiersTotal
                               : core::weighedLineTotal(entered, perKg, *weight, modifiersTotal);
  } else {
    // Here modifiers are charged with each piece.
    line.totalPrice = (modifiersTotal + unitPrice) * static_cast<double>(options.quantity);
  }
  if (marked) line.marking = std::string(core::trimText(*options.marking));
  line.productType = product.productType;
  line.comboId = options.comboId;
  line.comboInstanceId = options.comboInstanceId;
  line.comboName = options.comboName;
  line.comboSlotId = options.comboSlotId;
  line.listPrice = finiteOrNone(options.listPrice);
  line.variantId = options.variantId;
  line.variantName = options.variantName;
  if (weighed) line.isWeighted = true;
  // A line waiting for the scale needs this too: its unit price is 0 for now, and the first
  // weighing reads the price from here.
  if (weighed || pending) line.pricePerKg = perKg;
  line.weight = weight;
  if (weighed) line.weighedAt = _now();
  line.pendingWeigh = pending;
  line.modifiers = options.modifiers;
  line.modifiersTotal = modifiersTotal;
  line.takeaway = options.takeaway;
  // Stored as given, so a line with no guest stays without one although it merges like guest 1.
  line.guestNo = guestNo;
  next.push_back(std::move(line));
  return true;
}

// --- Reducing and removing ---

QCoro::Task<bool> CurrentOrderNotifier::removeItemInternal(std::string lineId,
                                                           LineReduction reduction) {
  if (!state().order) co_return false;
  // Asked before anything is built; a refusal has already shown its reason.
  if (!_passesKitchenCancelGate(lineId, reduction.kitchenCancelOverride)) co_return false;
  const core::Order& order = *state().order;
  // Points into the order in the state, so it must be used before that order is replaced.
  const core::OrderItem* removed = firstLine(order, lineId);
  const bool sent = removed && _isSent(*removed);
  core::List<core::OrderItem> next = withoutLines(order.items, removed, lineId);
  // A sent line is removed through the server, with the approver and the reason. An unsent one
  // just leaves the till's list.
  if (sent) {
    auto committing = commitReduction(std::move(next), std::move(reduction));
    co_return co_await committing;
  }
  co_return _applyLocalItems(std::move(next));
}

QCoro::Task<bool> CurrentOrderNotifier::changeQtyInternal(std::string lineId, int64_t quantity,
                                                          LineReduction reduction) {
  if (!state().order || _rejectIfComboLine(lineId, ComboLineAttribute::quantity)) co_return false;
  // A quantity of 0 or less is a removal and follows its rules, the kitchen check included.
  if (quantity < 1) {
    auto removing = removeItemInternal(std::move(lineId), std::move(reduction));
    co_return co_await removing;
  }
  const core::OrderItem* found = firstLine(*state().order, lineId);
  // Only taking away from a sent line needs the check: 3 down to 2 does, 3 up to 5 does not and
  // waits for the next save.
  const bool reducesSent = found && _isSent(*found) && quantity < found->quantity;
  if (reducesSent && !_passesKitchenCancelGate(lineId, reduction.kitchenCancelOverride)) {
    co_return false;
  }
  std::vector<core::OrderItem> next = state().order->items.items();
  for (auto& line : next) {
    // A weighed line keeps its quantity of 1, as its price follows the weight.
    if (line.id != lineId || line.isWeighted.value_or(false)) continue;
    line.quantity = quantity;
    // A line not yet weighed keeps a total of 0 but takes the new quantity, which is remembered as
    // the ordered one when it is weighed.
    const bool unweighed = line.pendingWeigh && !(line.weight && *line.weight > 0);
    line.totalPrice =
        unweighed ? 0 : (line.unitPrice + line.modifiersTotal) * static_cast<double>(quantity);
  }
  if (reducesSent) {
    auto committing = commitReduction(std::move(next), std::move(reduction));
    co_return co_await committing;
  }
  co_return _applyLocalItems(std::move(next));
}

QCoro::Task<bool> CurrentOrderNotifier::changeWeightInternal(std::string lineId, double weightKg,
                                                             LineReduction reduction,
                                                             std::optional<double> enteredAmount) {
  // A weight that is no finite number skips the rounding and is caught by the removal check below.
  const double weight = std::isfinite(weightKg) ? core::roundWeightKg(weightKg) : weightKg;
  if (!state().order || _rejectIfComboLine(lineId, ComboLineAttribute::weight)) co_return false;
  // Not a number, or no weight at all: the line goes.
  if (!std::isfinite(weight) || weight <= 0) {
    auto removing = removeItemInternal(std::move(lineId), std::move(reduction));
    co_return co_await removing;
  }
  const auto entered = finiteOrNone(enteredAmount);
  const core::DateTime now = _now();
  const core::OrderItem* found = firstLine(*state().order, lineId);
  // Going from 1.2 kg to 0.9 kg on a sent line is a reduction. A line without a weight compares
  // against 0, so its first weighing is never one.
  const bool reducesSent = found && _isSent(*found) && weight < found->weight.value_or(0);
  std::vector<core::OrderItem> next = state().order->items.items();
  for (auto& line : next) {
    if (line.id != lineId) continue;
    if (line.pendingWeigh && !(line.weight && *line.weight > 0)) {
      // Must come before the quantity is set to 1. Two pieces ordered at 50000 per kg and weighed
      // at 0.8 kg become ordered quantity 2, quantity 1 and unit price 50000.
      line.orderedQuantity = line.quantity;
      line.unitPrice = line.pricePerKg.value_or(0);
      line.quantity = 1;
      line.totalPrice =
          core::weighedLineTotal(entered, line.unitPrice, weight, line.modifiersTotal);
      line.isWeighted = true;
      line.weight = weight;
      line.weighedAt = now;
      line.pendingWeigh = false;
    } else if (line.isWeighted.value_or(false)) {
      line.weight = weight;
      line.weighedAt = now;
      line.totalPrice = core::weighedLineTotal(entered, line.pricePerKg.value_or(line.unitPrice),
                                               weight, line.modifiersTotal);
    }
  }
  if (reducesSent) {
    // Only the copy has been changed so far, so a refusal here leaves the line at its old weight.
    if (!_passesKitchenCancelGate(lineId, reduction.kitchenCancelOverride)) co_return false;
    auto committing = commitReduction(std::move(next), std::move(reduction));
    co_return co_await committing;
  }
  co_return _applyLocalItems(std::move(next));
}

// For changes that take away sent lines or part of them. The state gets the new lines only with
// the server's answer, so a refused save does not hide food the kitchen is already making.
QCoro::Task<bool> CurrentOrderNotifier::commitReduction(core::List<core::OrderItem> items,
                                                        LineReduction reduction) {
  // The held percentage goes with the lines, or the server would store the
  // order without its discount.
  auto committing =
      _commitItems(std::move(items), {.authorizedBy = std::move(reduction.authorizedBy),
                                      .discountPercent = state().discountPercent,
                                      .reason = std::move(reduction.reason)});
  co_return co_await committing;
}

// Gives a copy, or none without an order or for an index outside the list, so changing it does not
// touch the state.
std::optional<core::OrderItem> CurrentOrderNotifier::lineAt(int64_t index) {
  const auto& order = state().order;
  if (!order || index < 0 || static_cast<size_t>(index) >= order->items.size()) {
    return std::nullopt;
  }
  return order->items[static_cast<size_t>(index)];
}

// Needs an order and an index within its list. Callers get both from lineAt and must not wait
// between the two calls, or the list may have changed.
bool CurrentOrderNotifier::applyLineAt(int64_t index, const core::OrderItem& line) {
  std::vector<core::OrderItem> next = state().order->items.items();
  next[static_cast<size_t>(index)] = line;
  return _applyLocalItems(std::move(next));
}

// --- The rules of the edits ---

bool CurrentOrderNotifier::_applyLocalItems(core::List<core::OrderItem> items,
                                            std::optional<double> discountAmount) {
  // The path of edits that stay on the till: new figures, then the checks, then the state. Nothing
  // is sent and the version stays, so the next save still goes out with the version the server
  // gave.
  if (!state().order) return false;
  const OrderTotals totals =
      _recalcTotals(items, state().order->orderType,
                    {.discountPercent = state().discountPercent, .discountAmount = discountAmount});
  // Refused before the state is written, so the old lines and figures stay together.
  if (_rejectIfSettled(totals.total) || _rejectIfAggregator() || _rejectIfFrozen()) return false;
  core::Order next = withTotals(*state().order, totals);
  next.items = std::move(items);
  // A fixed discount's share follows the new subtotal.
  std::optional<double> percent;
  if (state().fixedDiscount) percent = fixedDiscountPercent(totals.discount, totals.subtotal);
  // Lines and figures change in one step, so no listener sees new lines with old totals. Without a
  // fixed discount the percentage is none and the held one stays.
  setState(
      state().copyWith({.order = std::move(next), .discountPercent = percent, .clearError = true}));
  return true;
}

// The order of choosing does not matter: the keys are sorted, so size then milk equals milk then
// size. A repeated option counts each time, so two of one option differ from a single one.
bool CurrentOrderNotifier::_modifiersEqual(const core::List<core::SelectedModifier>& lineModifiers,
                                           const core::List<core::SelectedModifier>& newModifiers) {
  if (lineModifiers.size() != newModifiers.size()) return false;
  const auto keys = [](const core::List<core::SelectedModifier>& modifiers) {
    std::vector<std::string> out;
    out.reserve(modifiers.size());
    for (const auto& m : modifiers) out.push_back(m.groupId + ":" + m.optionId);
    std::sort(out.begin(), out.end());
    return out;
  };
  return keys(lineModifiers) == keys(newModifiers);
}

bool CurrentOrderNotifier::_isSent(const core::OrderItem& line) const {
  return isItemSent(line, state().dispatchedItemIds);
}

// Only asks and changes nothing, so it can be used to decide beforehand whether a removal needs
// approval.
KitchenCancelDecision CurrentOrderNotifier::kitchenCancelDecisionFor(std::string_view lineId) {
  const CurrentOrderState& s = state();
  // Lines fired from this till in this visit are the terminal's to guard.
  if (!s.order || !s.dispatchedItemIds.contains(std::string(lineId))) {
    return KitchenCancelDecision::allow();
  }
  const core::OrderItem* line = firstLine(*s.order, lineId);
  // A line already gone has nothing left to cancel.
  if (!line) return KitchenCancelDecision::allow();
  const BranchSettings settings = ref().read(branchSettingsProvider);
  return evaluateKitchenCancel(settings.allowKitchenItemCancel(), line->createdAt, line->itemStatus,
                               _now(), settings.kitchenCancelWindowMinutes());
}

// An override skips the rules altogether. Otherwise a refusal is shown with the allowed window in
// its message. Each refusal has to carry a reason, which is read here without a check.
bool CurrentOrderNotifier::_passesKitchenCancelGate(std::string_view lineId, bool override) {
  if (override) return true;
  const KitchenCancelDecision decision = kitchenCancelDecisionFor(lineId);
  if (decision.allowed) return true;
  const BranchSettings settings = ref().read(branchSettingsProvider);
  _emitError(lineFailure(
      kitchenCancelDenyMessage(*decision.reason, settings.kitchenCancelWindowMinutes())));
  return false;
}

// --- Guests ---

QCoro::Task<bool> CurrentOrderNotifier::setGuestCountInternal(
    int64_t guestCount, std::optional<std::string> approvedBy) {
  // Works in two steps: the new count is saved first, and then the lines are fitted to it. The
  // lines are sent only if some of them go from an order that is past draft.
  const auto repo = _repo();
  if (!repo || !state().order || guestCount <= 0) co_return false;
  if (_rejectIfSettled() || _rejectIfAggregator() || _rejectIfFrozen() || _rejectIfNotMine()) {
    co_return false;
  }
  const core::Order before = *state().order;
  // Prepared from the order before the request, but not applied until the server has accepted the
  // count.
  const core::List<core::OrderItem> reassigned =
      reassignItemsForGuestCount(state().dispatchedItemIds, guestCount, before.items);
  setState(state().copyWith({.inFlight = true, .clearError = true}));
  const auto alive = guard();
  auto sending =
      repo->patchGuests(before.id, state().version, guestCount, _employeeId(), core::newUuidV4());
  Result<VersionedOrder> result = co_await sending;
  if (!alive) co_return result.isSuccess();
  if (!result) {
    // Used for its handling of conflicts and locks, with the cart kept. The count was not saved,
    // so the answer is false in any case.
    auto applying = _applyMutationResult(std::move(result), before.id, true);
    co_await applying;
    co_return false;
  }
  if (!holdsOrder(before.id)) co_return false;
  const VersionedOrder answer = std::move(result).value();
  // Only the count and version are taken from the answer; the lines stay the till's, unsaved ones
  // included. The version must be stored before the commit below, which sends the one in the
  // state, or it would meet a conflict of its own making.
  core::Order counted = *state().order;
  counted.guestCount = answer.order.guestCount.value_or(guestCount);
  setState(state().copyWith({.order = std::move(counted),
                             .version = answer.version,
                             .inFlight = false,
                             .clearError = true}));
  // Shared storage means that the same list came back and no line had to change, so there is
  // nothing more to save.
  if (reassigned.sharesStorageWith(before.items)) co_return true;
  // With as many lines as before, only their guests have changed, and that can wait for the next
  // save. A draft may lose lines on the till alone.
  if (reassigned.size() >= before.items.size() || before.status == core::OrderStatus::draft) {
    co_return _applyLocalItems(reassigned);
  }
  // Lines are going from an order past draft, five down to four for instance, so the server is
  // told at once, with the approver and the held percentage.
  auto committing = _commitItems(
      reassigned, {.authorizedBy = approvedBy, .discountPercent = state().discountPercent});
  co_return co_await committing;
}

}  // namespace cashier
