#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/async/serial_task_queue.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/errors/result.h"
#include "cashier/core/providers/notifier.h"
#include "cashier/core/time/timer.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/edit_lock.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/domain/order_totals.h"
#include "cashier/features/pos/domain/status_outcomes.h"
#include "cashier/features/pos/domain/versioned_order.h"
#include "core/models/customer.h"
#include "core/models/order.h"
#include "core/models/product.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/utils/date_time.h"
#include "core/ws/ws_message.h"

namespace cashier {

class OrdersRepository;

/// What a recomputation of the figures computes with besides the lines.
struct RecalcOptions {
  std::optional<double> discountPercent = std::nullopt;
  std::optional<double> discountAmount = std::nullopt;
  /// The table the order is moving to, in place of its own.
  std::optional<std::string> tableIdOverride = std::nullopt;
};

/// The optional details of a new order.
struct NewOrderDetails {
  std::optional<std::string> reservationId = std::nullopt;
  std::optional<std::string> customerName = std::nullopt;
  std::optional<std::string> customerPhone = std::nullopt;
};

/// What a commit of the line list carries besides the lines.
struct CommitOptions {
  /// The employee who approved a reduction.
  std::optional<std::string> authorizedBy = std::nullopt;
  std::optional<double> discountAmount = std::nullopt;
  std::optional<double> discountPercent = std::nullopt;
  /// Why lines were cancelled.
  std::optional<std::string> reason = std::nullopt;
};

/// What an edit of a combo's line would change; a combo is sold whole.
enum class ComboLineAttribute { quantity, weight, guest, takeaway };

/// What `addItem` takes besides the guest and the product.
struct AddItemOptions {
  int64_t quantity = 1;
  core::List<core::SelectedModifier> modifiers = {};
  std::optional<std::string> variantId = std::nullopt;
  std::optional<std::string> variantName = std::nullopt;
  std::optional<double> variantPrice = std::nullopt;
  /// In kilograms; a weight above 0 makes a weighed line.
  std::optional<double> weight = std::nullopt;
  /// The amount the cashier typed for a weighed line, in place of price × weight.
  std::optional<double> enteredAmount = std::nullopt;
  bool pendingWeigh = false;
  bool takeaway = false;
  std::optional<std::string> marking = std::nullopt;
  /// The line's price: per unit, or for the whole weight of a weighed line.
  std::optional<double> unitPriceOverride = std::nullopt;
  std::optional<double> listPrice = std::nullopt;
  std::optional<std::string> comboId = std::nullopt;
  std::optional<std::string> comboInstanceId = std::nullopt;
  std::optional<std::string> comboName = std::nullopt;
  std::optional<std::string> comboSlotId = std::nullopt;
};

/// One line of a combo instance being added.
struct ComboPart {
  std::optional<int64_t> guestNo = std::nullopt;
  core::Product product;
  AddItemOptions options = {};
};

/// Who approved taking quantity or weight from a line, and why.
struct LineReduction {
  std::optional<std::string> authorizedBy = std::nullopt;
  /// The reduction was approved against the kitchen's refusal already.
  bool kitchenCancelOverride = false;
  std::optional<std::string> reason = std::nullopt;
};

/// The one order this till edits. Every change of it goes through an
/// operation of this notifier; the screens watch its state and, when an
/// operation answers false, show the refusal it left in `lastError`.
///
/// Operations that must not interleave run in the edit queue (`_serialize`),
/// strictly in call order, each once the one before it has ended. A worker
/// reads the state when it starts and again after every wait, never keeping a
/// copy across one: order events of the server replace the order at once,
/// also while a worker waits.
///
/// The checks (`_rejectIf…`) refuse an edit by leaving their failure in the
/// state and answering true; they never throw. Local edits never check the
/// order's owner: the refusal comes with the commit.
///
/// `createOrder`, `attachOrder` and `clear` replace the order beside the
/// queue. Every answer of the server (a change, a reload after a conflict, a
/// lock or a heartbeat) is therefore applied only while the state still
/// holds the order it was asked for; the repository has stored it anyway.
class CurrentOrderNotifier : public Notifier<CurrentOrderState> {
 public:
  static constexpr std::string_view kLoggerName = "cashier.pos.order";
  static constexpr std::chrono::seconds kHeartbeatInterval{20};
  /// A send step of the line list at a version.
  using ItemsSend = std::function<QCoro::Task<Result<VersionedOrder>>(int64_t version)>;

  // --- The edit queue ---

  /// Runs the task that `operation` starts once every operation handed in
  /// before it has ended, and gives its result or its error; a failing
  /// operation fails only its own caller. No limit, no time-out, nothing
  /// dropped. `operation` must be copyable; it is kept until its task ended.
  ///
  ///     QCoro::Task<bool> addItem(Product p) {
  ///       return _serialize([this, p] { return _addItemInternal(p); });
  ///     }
  template <typename F>
  auto _serialize(F operation);

  /// Nothing runs or waits in the edit queue.
  [[nodiscard]] bool _queueIdle() const { return m_edits.idle(); }

  // --- Refusals ---

  /// Leaves `failure` for the screens and marks no request running.
  void _emitError(std::shared_ptr<const Failure> failure);

  /// A paid order (payments reach its total): refused, unless `newTotal` is
  /// given and a paid order of this kind may still take it.
  bool _rejectIfSettled(std::optional<double> newTotal = std::nullopt);
  /// An order of a delivery platform, which changes its contents itself.
  bool _rejectIfAggregator();
  /// An order frozen for payment, unless `incomingItems` differ from its
  /// lines in nothing but kitchen-fire progress.
  bool _rejectIfFrozen(const core::List<core::OrderItem>* incomingItems = nullptr);
  /// An order the signed-in employee may not edit (see canEditOrder).
  bool _rejectIfNotMine();
  /// A line of a combo, whose `attribute` cannot change.
  bool _rejectIfComboLine(std::string_view lineId, ComboLineAttribute attribute);

  /// Whether the tax integration counts as on for the paid-order rule: only
  /// a flag known to be false is off; loading or failed, it is on.
  [[nodiscard]] bool _fiscalEnabledForGate();

  // --- Events of the server ---

  /// Applies an "order." event to the open order at once (see
  /// remoteKitchenUpdate); the state is replaced only when it changes.
  void applyRemoteKitchenUpdate(std::string_view eventType, const core::WsPayload& payload);

  // --- Taking an order over and letting it go ---

  /// Makes `order` at `version` the current order, every line counting as
  /// known to the server, and reads what was paid for it. Another order's
  /// lock is given back first, and neither its lock nor its percentage
  /// passes to this one; the same order again keeps both.
  QCoro::Task<bool> attachOrder(core::Order order, int64_t version);
  /// Reads what the current order's payments add up to; an answer for an
  /// order no longer current is dropped, a failure keeps the old figure.
  QCoro::Task<> refreshPaidTotal();
  /// Stops the heartbeat, gives a held lock back (whatever the server says)
  /// and goes back to the empty state, unless another order was opened
  /// meanwhile.
  QCoro::Task<> clear();

  // --- The order's life on the server ---

  /// Queued: sends the unsent lines to the kitchen; no lock, no version.
  QCoro::Task<bool> fireItems();
  /// Queued: true when the order has `status` on the server, also when a
  /// conflict's reload shows it set already. A completed or cancelled order
  /// is then let go. Completing may pass the owner check where forced
  /// closing is allowed.
  QCoro::Task<bool> changeStatus(core::OrderStatus status);
  QCoro::Task<bool> cancel();
  /// Queued: true when the order waits for payment; sent once more after a
  /// conflict when the server's order still has the pre-check's total.
  QCoro::Task<bool> freezeForPayment(double expectedTotal);
  /// Queued: completes the order once `paidTotal` was taken; after a
  /// conflict, asks for more payment when the server's total grew past it.
  QCoro::Task<PaymentCloseOutcome> completeAfterPayment(double paidTotal);
  /// Cancels the current draft when its server copy is still empty; no
  /// local line is looked at.
  QCoro::Task<UnsentDraftOutcome> abandonUnsentDraft();
  QCoro::Task<bool> abandonIfUnsent();
  /// The server's copy of `orderId` (stored locally too), or none.
  QCoro::Task<std::optional<core::Order>> fetchServerCopy(std::string orderId);

  // --- The figures ---

  /// The figures of `lines` for an order of `type` at the current order's
  /// table. Without a percentage or an amount, and with no percentage held,
  /// the discount is the one the order carries.
  OrderTotals _recalcTotals(const core::List<core::OrderItem>& lines, core::OrderType type,
                            RecalcOptions options = {});
  /// The order's table (or the given one) and its room in the floor plan's
  /// lists as they are now; a list not loaded counts as empty.
  std::optional<core::RestaurantTable> _tableForCurrentOrder(
      std::optional<std::string> tableIdOverride = std::nullopt);
  std::optional<core::Room> _roomForCurrentOrder(
      std::optional<std::string> tableIdOverride = std::nullopt);
  /// Before a pre-check or a payment: true when the figures on the server
  /// are current, else the result of committing them. A bill billed by time
  /// is then settled: its room time stops growing until it is let go.
  QCoro::Task<bool> settleBillTotals();
  [[nodiscard]] bool _billSettled() const { return m_billSettled; }
  /// Local time on the clock of the timers.
  core::DateTime _now();

  // --- The edit lock ---

  /// True when this till holds the current order's lock afterwards; asks
  /// the server only when it does not hold it yet.
  QCoro::Task<bool> ensurePaymentLock(bool force = false);
  /// One lock request and its effect on the state; never marks a request
  /// running. A lock granted for an order that is no longer current is given
  /// back at once.
  QCoro::Task<> _acquireLock(bool force = false);
  void _scheduleHeartbeat();
  void _cancelHeartbeat();
  [[nodiscard]] bool _heartbeatRunning() const { return m_heartbeat != nullptr; }
  /// True when the lock was given back or none was held.
  QCoro::Task<bool> releaseHeldLock();
  /// The server announced that another terminal took this till's lock.
  void onLockTakenRemotely(std::optional<std::string> holderName = std::nullopt);

  // --- Creating and committing ---

  /// Creates an order on the server and makes it the current order, in a
  /// fresh state. Not queued.
  QCoro::Task<bool> createOrder(core::OrderType orderType,
                                std::optional<std::string> tableId = std::nullopt,
                                std::optional<int64_t> guestCount = std::nullopt,
                                std::optional<std::string> label = std::nullopt,
                                NewOrderDetails details = {});
  /// Queued: stores the order's line list on the server.
  QCoro::Task<bool> saveItems();
  /// Sends `items` as the whole line list with fresh figures: the checks,
  /// the edit lock, one versioned PATCH, one resend after a conflict while
  /// the lock is held, and the answer applied. False without a repository or
  /// an order, recording nothing. Called from inside the queue or by the
  /// bill settling.
  QCoro::Task<bool> _commitItems(core::List<core::OrderItem> items, CommitOptions options = {});
  /// The second send after a version conflict, or none when it is not made.
  QCoro::Task<std::optional<Result<VersionedOrder>>> _retryItemsAfterConflict(
      int64_t sentVersion, core::List<core::OrderItem> items, std::string orderId,
      Result<VersionedOrder> first, ItemsSend send);
  /// The one place where the answer of a change of `orderId` reaches the
  /// state. True for an accepted change, also when the order was let go
  /// meanwhile and the state was left alone.
  QCoro::Task<bool> _applyMutationResult(Result<VersionedOrder> result, std::string orderId,
                                         bool preserveCartItems = false);
  /// `serverOrder` with `cartItems` as its lines and the figures of those.
  core::Order _withCartItems(const core::Order& serverOrder,
                             const core::List<core::OrderItem>& cartItems);
  /// Reloads `orderId` after a conflict; `currentVersion` is the conflict's.
  QCoro::Task<> _refreshAfterConflict(bool preserveCartItems, std::optional<int64_t> currentVersion,
                                      std::string orderId);

  std::shared_ptr<OrdersRepository> _repo();
  std::optional<std::string> _employeeId();
  std::optional<std::string> _cashierSessionId();

  // --- The lines ---
  // Queued. Edits stay on this till until the next save, but a sent line
  // losing quantity or weight, or removed, is committed at once, after the
  // branch's kitchen cancel policy allowed it.

  /// Adds the product as a line of `guestNo`, or adds to an equal line.
  QCoro::Task<bool> addItem(std::optional<int64_t> guestNo, core::Product product,
                            AddItemOptions options = {});
  /// Adds every part by the rules of `addItem` to one working list and
  /// applies the list once: a refusal of any part leaves the order as it
  /// was, so a combo is never charged in part. With `replacingInstanceId`
  /// the lines of that instance go in the same edit, as `removeItem` would
  /// take them; an instance gone meanwhile changes nothing.
  QCoro::Task<bool> addComboInstance(std::vector<ComboPart> parts,
                                     std::optional<std::string> replacingInstanceId = std::nullopt);
  /// Removes the line, or every line of its combo.
  QCoro::Task<bool> removeItem(std::string lineId, LineReduction reduction = {});
  /// A quantity below 1 removes the line.
  QCoro::Task<bool> changeQty(std::string lineId, int64_t quantity, LineReduction reduction = {});
  /// In kilograms, rounded to whole grams; not above 0 (or not a number)
  /// removes the line.
  QCoro::Task<bool> changeWeight(std::string lineId, double weightKg, LineReduction reduction = {},
                                 std::optional<double> enteredAmount = std::nullopt);
  QCoro::Task<bool> setItemNote(std::string lineId, std::optional<std::string> note);
  /// False for an index outside the lines.
  QCoro::Task<bool> setItemGuest(std::optional<int64_t> guestNo, int64_t index);
  QCoro::Task<bool> setItemTakeaway(int64_t index, bool takeaway);
  /// Keeps `percent` and commits the lines with it; 0 removes the discount.
  QCoro::Task<bool> applyDiscountPercent(double percent);
  /// Keeps `amount` as a fixed discount and commits the lines with it: it
  /// stays the discount (no more than the subtotal) as the lines change.
  QCoro::Task<bool> applyDiscountAmount(double amount);
  /// Not queued. Only lines the server had when the order was attached are
  /// subject to the branch's policy.
  KitchenCancelDecision kitchenCancelDecisionFor(std::string_view lineId);

  /// `items` as the order's lines with fresh figures, after the checks of a
  /// local edit. Without an amount the discount follows the held percentage,
  /// else it stays the order's own.
  bool _applyLocalItems(core::List<core::OrderItem> items,
                        std::optional<double> discountAmount = std::nullopt);
  /// The two modifier lists hold the same choices, in any order, each as
  /// often.
  static bool _modifiersEqual(const core::List<core::SelectedModifier>& lineModifiers,
                              const core::List<core::SelectedModifier>& newModifiers);
  /// Whether the line may lose quantity or weight; a refusal is left for the
  /// screens.
  bool _passesKitchenCancelGate(std::string_view lineId, bool override);
  [[nodiscard]] bool _isSent(const core::OrderItem& line) const;

  // --- Guests ---

  /// Queued. Stores the count on the server at once (never offline) and
  /// moves the lines of guests beyond it to guest 1; a confirmed order whose
  /// lines merged is committed with `approvedBy`.
  QCoro::Task<bool> setGuestCount(int64_t guestCount,
                                  std::optional<std::string> approvedBy = std::nullopt);

  // --- The header ---
  // Queued, each one PATCH without the edit lock; unsaved lines survive the
  // answer, which carries only the saved ones.

  QCoro::Task<bool> setOrderNote(std::string note);
  QCoro::Task<bool> changeWaiter(std::string waiterId);
  /// None detaches the customer.
  QCoro::Task<bool> changeCustomer(std::optional<core::Customer> customer);
  /// A clean cart sends the charges at the new table; a cart with unsaved
  /// changes leaves them to the server.
  QCoro::Task<bool> changeTable(std::string tableId, bool hasUnsavedChanges);
  /// Queued: the label of `orderId` at `version` (none removes it). While
  /// that order is current the answer's label and version reach the state
  /// and the unsaved lines stay; otherwise the state is left alone.
  QCoro::Task<bool> renameOrder(std::string orderId, std::optional<std::string> label,
                                int64_t version);

 private:
  QCoro::Task<bool> addItemInternal(std::optional<int64_t> guestNo, core::Product product,
                                    AddItemOptions options);
  QCoro::Task<bool> addComboInstanceInternal(std::vector<ComboPart> parts,
                                             std::optional<std::string> replacingInstanceId);
  // The rules of `addItem` for one line over `lines`; false, with the
  // refusal left for the screens, when the line may not be added.
  bool addLineTo(std::vector<core::OrderItem>& lines, std::optional<int64_t> guestNo,
                 const core::Product& product, const AddItemOptions& options);
  QCoro::Task<bool> removeItemInternal(std::string lineId, LineReduction reduction);
  QCoro::Task<bool> changeQtyInternal(std::string lineId, int64_t quantity,
                                      LineReduction reduction);
  QCoro::Task<bool> changeWeightInternal(std::string lineId, double weightKg,
                                         LineReduction reduction,
                                         std::optional<double> enteredAmount);
  QCoro::Task<bool> commitReduction(core::List<core::OrderItem> items, LineReduction reduction);
  // The line at `index`, or none when the index is outside the lines.
  std::optional<core::OrderItem> lineAt(int64_t index);
  bool applyLineAt(int64_t index, const core::OrderItem& line);
  QCoro::Task<bool> setGuestCountInternal(int64_t guestCount,
                                          std::optional<std::string> approvedBy);
  // The common start of a header change: the repository, with the request
  // marked running, or none when nothing may be sent.
  std::shared_ptr<OrdersRepository> startHeaderChange();
  using HeaderSend = std::function<QCoro::Task<Result<VersionedOrder>>(
      OrdersRepository& repo, std::string orderId, int64_t version, std::string key)>;
  // A note or a waiter: the answer taken with the cart's lines kept.
  QCoro::Task<bool> patchHeaderKeepingCart(HeaderSend send);
  QCoro::Task<bool> changeCustomerInternal(std::optional<core::Customer> customer);
  QCoro::Task<bool> changeTableInternal(std::string tableId, bool hasUnsavedChanges);
  QCoro::Task<bool> renameOrderInternal(std::string orderId, std::optional<std::string> label,
                                        int64_t version);

 protected:
  CurrentOrderState build() override;

 private:
  bool refuse(std::shared_ptr<const Failure> failure);
  [[nodiscard]] bool holdsOrder(std::string_view orderId) const;
  // `endRequest` also marks no request running, in the same change.
  void applyLockEvent(const EditLockEvent& event, bool endRequest = false);
  QCoro::Task<> heartbeatTick();
  QCoro::Task<bool> saveItemsInternal();
  struct StatusChange {
    bool done = false;
    bool conflicted = false;
  };
  QCoro::Task<StatusChange> changeStatusInternal(core::OrderStatus status);
  QCoro::Task<bool> fireItemsInternal();
  QCoro::Task<bool> freezeInternal(double expectedTotal);
  QCoro::Task<PaymentCloseOutcome> completeInternal(double paidTotal);

  SerialTaskQueue m_edits{guard()};
  std::unique_ptr<Timer> m_heartbeat;
  bool m_billSettled = false;
};

template <typename F>
auto CurrentOrderNotifier::_serialize(F operation) {
  // An operation queued behind others may start after the provider was
  // disposed: the queue holds the notifier until the operation has ended.
  return m_edits.run([hold = holdWhileRunning(), operation = std::move(operation)]() mutable {
    return operation();
  });
}

}  // namespace cashier
