/*
 * Keeps the till's branch, shift and signed-in user in step with the server. check() asks for the
 * active sessions and settles the answer in order: branch, data reset, current shift. A session
 * event runs check() and decides by itself only when that gets no answer; a reset event goes to
 * _applyReset() directly. A generation counter makes an older run give way to a newer run or a
 * reset, and the lifetime guard is asked after a wait before the notifier is used again. The
 * notifier's state carries the notice of what happened.
 */
#include "cashier/features/shifts/application/shift_watchdog.h"

#include <exception>
#include <memory>
#include <utility>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/shifts/domain/remote_session_closure.h"
#include "cashier/features/shifts/domain/shift_watchdog_rules.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& logger() {
  static const core::Logger& log = core::Logger::get("cashier.shift_watchdog");
  return log;
}

std::optional<std::string> idOf(const std::optional<core::Shift>& shift) {
  if (!shift) return std::nullopt;
  return shift->id;
}

// Every status but closed counts as open.
bool isOpen(const core::Shift& shift) {
  return shift.status != core::ShiftStatus::closed;
}

}  // namespace

QCoro::Task<ShiftWatchdogNotifier::Revalidation> ShiftWatchdogNotifier::check() {
  const LifetimeGuard alive = guard();
  const std::shared_ptr<ShiftRepository> repository = ref().read(shiftRepositoryProvider);
  // Left before the counter moves, so a run already waiting stays valid.
  if (!repository) co_return Revalidation::unknown;
  const int64_t run = ++m_generation;
  // Kept to tell later whether the answer still concerns the same shift.
  const std::optional<std::string> startedWith = idOf(ref().read(currentShiftProvider));
  auto fetching = repository->fetchActiveSnapshot();
  Result<ActiveSessionsSnapshot> answer = co_await fetching;
  // The guard comes first: m_generation belongs to the notifier and may be read only while it
  // lives.
  if (!alive || m_generation != run) co_return Revalidation::superseded;
  // A failed request is not a closure: nothing changes, and onSessionEvent() may fall back to its
  // event.
  if (!answer) {
    logger().fine("shift re-validation skipped (unknown): " + answer.failure().message());
    co_return Revalidation::unknown;
  }
  const ActiveSessionsSnapshot snapshot = std::move(answer).value();

  const std::shared_ptr<ServerBranchStore> branches = ref().read(serverBranchStoreProvider);
  const std::shared_ptr<DataResetEpochStore> resets = ref().read(dataResetEpochStoreProvider);
  const std::optional<std::string> storedBranch = branches->read();
  std::optional<std::string> knownBranch = storedBranch;
  if (!knownBranch) {
    if (const auto config = ref().read(connectionConfigProvider)) knownBranch = config->branchId;
  }
  switch (decideServerBranch(snapshot.branchId, knownBranch)) {
    case DataResetDecision::reset: {
      // Decided before _applyReset() can write the time. When the answer brings no new reset, no
      // time is passed and the stored one stays.
      const bool newReset =
          decideDataReset(snapshot.dataResetAt, resets->read()) != DataResetDecision::none;
      logger().warning("LAN server filiali almashdi (" + *snapshot.branchId +
                       ") — kassir savat, navbat, smena va xodimni tashlaydi");
      auto resetting = _applyReset(newReset ? snapshot.dataResetAt : std::nullopt,
                                   ShiftWatchdogNotice::branchChanged);
      co_await resetting;
      if (!alive) co_return Revalidation::superseded;
      // The new branch is stored only after the reset, so a run cut short in between leaves the
      // old branch on record.
      auto adopting = _adoptBranch(*snapshot.branchId);
      co_await adopting;
      co_return Revalidation::decided;
    }
    case DataResetDecision::firstSight: {
      auto adopting = _adoptBranch(*snapshot.branchId);
      co_await adopting;
      if (!alive) co_return Revalidation::superseded;
      break;
    }
    case DataResetDecision::none:
      // The saved connection named the server's branch already.
      if (!storedBranch && snapshot.branchId) {
        // Once stored, the branch no longer has to be taken from the connection config.
        auto storing = branches->write(*snapshot.branchId);
        co_await storing;
        if (!alive) co_return Revalidation::superseded;
      }
      break;
  }

  switch (decideDataReset(snapshot.dataResetAt, resets->read())) {
    case DataResetDecision::reset: {
      auto resetting = _applyReset(snapshot.dataResetAt, ShiftWatchdogNotice::dataReset);
      co_await resetting;
      co_return Revalidation::decided;
    }
    case DataResetDecision::firstSight: {
      auto storing = resets->write(*snapshot.dataResetAt);
      co_await storing;
      if (!alive) co_return Revalidation::superseded;
      break;
    }
    case DataResetDecision::none:
      break;
  }

  // The writes above waited too, so a newer run or a reset may have come in between.
  if (m_generation != run) co_return Revalidation::superseded;
  const std::optional<core::Shift> current = ref().read(currentShiftProvider);
  // If the till went from shift A to shift B during the wait, the answer was asked for A and is
  // dropped. No shift both before and now counts as unchanged.
  if (idOf(current) != startedWith) co_return Revalidation::superseded;
  const std::optional<core::Shift> next = shiftAfterRevalidation(snapshot.sessions, current);
  if (!next) co_return Revalidation::decided;
  const bool successor = isOpen(*next);
  if (successor) {
    logger().warning("smena " + current->shiftNumber + " (" + current->id +
                     ") serverda yo'q — shu qurilma/xodimning ochiq smenasi " + next->shiftNumber +
                     " (" + next->id + ") davom ettiriladi");
  } else {
    logger().warning("smena " + current->shiftNumber + " (" + current->id +
                     ") serverda endi ochiq emas — darvoza ko'rsatiladi (savat saqlanadi)");
  }
  // The shift is set before the notice, so whoever reacts to the notice reads the new shift.
  ref().read(currentShiftProvider.notifier()).setState(*next);
  setState(successor ? ShiftWatchdogNotice::shiftResumed : ShiftWatchdogNotice::shiftClosed);
  co_return Revalidation::decided;
}

QCoro::Task<> ShiftWatchdogNotifier::onSessionEvent(std::string eventType,
                                                    core::SharedJsonObject payload) {
  const LifetimeGuard alive = guard();
  const nlohmann::ordered_json& map = payloadMap(payload);
  if (!sessionEventConcernsShift(ref().read(currentShiftProvider), map, eventType)) co_return;
  auto running = check();
  const Revalidation outcome = co_await running;
  // Only the server's silence leaves the event itself to decide.
  if (!alive || outcome != Revalidation::unknown) co_return;
  // Read again, as the shift may have changed during the wait; one already closed gives no id.
  const std::optional<core::Shift> current = ref().read(currentShiftProvider);
  const std::optional<std::string> openId =
      current && isOpen(*current) ? std::optional<std::string>(current->id) : std::nullopt;
  const std::optional<core::Shift> closed = remoteSessionClosure(openId, map, eventType);
  if (!closed) co_return;
  ref().read(currentShiftProvider.notifier()).setState(*closed);
  setState(ShiftWatchdogNotice::shiftClosed);
}

QCoro::Task<> ShiftWatchdogNotifier::onResetEvent(std::optional<core::DateTime> dataResetAt,
                                                  std::optional<std::string> branchId) {
  const LifetimeGuard alive = guard();
  const std::optional<core::DateTime> applied = ref().read(dataResetEpochStoreProvider)->read();
  // With 10:00 applied, an event of 10:00 or earlier ends here; one of 10:05, or one without a
  // time, goes on.
  if (applied && dataResetAt && !dataResetAt->isAfter(*applied)) co_return;
  // An empty id counts as none: the notice is then dataReset and no branch is adopted.
  if (branchId && branchId->empty()) branchId.reset();
  auto resetting = _applyReset(
      dataResetAt, branchId ? ShiftWatchdogNotice::branchChanged : ShiftWatchdogNotice::dataReset);
  co_await resetting;
  if (!alive || !branchId) co_return;
  auto adopting = _adoptBranch(*branchId);
  co_await adopting;
}

QCoro::Task<> ShiftWatchdogNotifier::_applyReset(std::optional<core::DateTime> time,
                                                 ShiftWatchdogNotice notice) {
  const LifetimeGuard alive = guard();
  // A run still waiting for its answer must not write over the cleared state.
  ++m_generation;
  logger().warning("bulutda ma'lumotlar tozalandi (" +
                   (time ? time->toText() : std::string("null")) +
                   ") — kassir savat, navbat va smenani tashlaydi, qayta kirish kerak");
  std::exception_ptr cartError;
  try {
    auto clearing = ref().read(currentOrderProvider.notifier()).clear();
    co_await clearing;
  } catch (...) {
    // A cart that fails to clear must not keep the outbox, the shift and the user from being
    // cleared, so the error is only logged.
    cartError = std::current_exception();
  }
  if (!alive) co_return;
  if (cartError) logger().fine("cart clear after reset: " + describeError(cartError));
  auto emptying = ref().read(outboxProvider.notifier()).clear();
  co_await emptying;
  if (!alive) co_return;
  ref().read(currentShiftProvider.notifier()).clear();
  // Read before logout(), after which nobody would be signed in.
  const bool signedIn = ref().read(currentUserProvider).has_value();
  ref().read(currentUserProvider.notifier()).logout();
  if (time) {
    // Written after the clearing, so a reset cut short before this is not recorded as applied.
    auto storing = ref().read(dataResetEpochStoreProvider)->write(*time);
    co_await storing;
    if (!alive) co_return;
  }
  if (signedIn) setState(notice);
}

QCoro::Task<> ShiftWatchdogNotifier::_adoptBranch(std::string branchId) {
  const LifetimeGuard alive = guard();
  const std::shared_ptr<ServerBranchStore> branches = ref().read(serverBranchStoreProvider);
  auto storing = branches->write(branchId);
  co_await storing;
  if (!alive) co_return;
  const std::optional<ConnectionConfig> config = ref().read(connectionConfigProvider);
  // A demo connection is left alone, and one that already names the branch is not saved again,
  // which would remake the API client for nothing.
  if (config && !config->demo && config->branchId != branchId) {
    // A new connection makes a new API client, and with it new triggers.
    auto saving =
        ref().read(connectionConfigProvider.notifier()).setConfig(config->copyWith(branchId));
    co_await saving;
    if (!alive) co_return;
  }
  // Done even when the connection stayed as it was, since the employees read so far may belong to
  // the former branch.
  ref().invalidate(employeesProvider);
}

const NotifierProvider<ShiftWatchdogNotifier> shiftWatchdogProvider("shiftWatchdogProvider");

}  // namespace cashier
