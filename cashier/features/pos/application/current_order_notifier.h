#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/serial_task_queue.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "core/models/order.h"
#include "core/ws/ws_message.h"

namespace cashier {

/// What an edit of a combo's line would change; a combo is sold whole.
enum class ComboLineAttribute { quantity, weight, guest, takeaway };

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
class CurrentOrderNotifier : public Notifier<CurrentOrderState> {
 public:
  static constexpr std::string_view kLoggerName = "cashier.pos.order";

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
  /// known to the server, nothing paid yet.
  QCoro::Task<bool> attachOrder(core::Order order, int64_t version);
  /// Back to the empty state.
  QCoro::Task<> clear();

 protected:
  CurrentOrderState build() override;

 private:
  bool refuse(std::shared_ptr<const Failure> failure);

  SerialTaskQueue m_edits{guard()};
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
