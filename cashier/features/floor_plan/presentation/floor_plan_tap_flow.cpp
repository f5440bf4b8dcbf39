// What a tap on a table of the hall does: resume its order, repair a table
// left occupied, settle a due reservation, ask for the guests or open it.

#include <chrono>
#include <utility>

#include <QApplication>
#include <QVariant>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/guest_count_dialog.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/orders_overview/application/settled_queue_gate.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/reservation/data/reservation_repository.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/floor_plan/tap_flow_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/hall_tones.h"

namespace cashier {

namespace {

// Strict limit for the guest dialog: a window 767 wide gets the compact form, one of 768 the
// regular form.
constexpr int kCompactWidth = 768;

using namespace tapFlowTexts;

// Holds for the bars of _showTapSnack; the load failure in _attachExistingOrder sets no duration
// of its own.
constexpr auto kTapSnackTime = std::chrono::seconds(3);

// Takes the length from the string, so a zero byte inside a server message does not cut it short.
QString text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString utf8(const char* s) {
  return QString::fromUtf8(s);
}

}  // namespace

// Gives the tap the next number and starts its pass without waiting for it. The number travels
// through the steps, which ask latest(tap) after their waits, so a pass overtaken by another tap
// can stop before it opens a dialog or selects a table.
void FloorPlanScreen::_onTableTap(const core::RestaurantTable& table) {
  // The search field lets go, and the on-screen keyboard with it.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
    // Only a widget inside this screen loses the focus; one elsewhere in the application keeps it.
    focused->clearFocus();
  }
  spawn(tapPass(table, ++m_taps));
}

// Picks one path per tap, and the order of the checks matters: an occupied table comes first
// whatever is reserved on it, then a due reservation, then a free table. The table is taken by
// value because the caller's reference may not outlive the first wait.
QCoro::Task<> FloorPlanScreen::tapPass(core::RestaurantTable table, uint64_t tap) {
  if (table.status == core::TableStatus::occupied) {
    auto pass = occupiedPath(std::move(table), tap);
    co_await std::move(pass);
    co_return;
  }
  // While the provider has no value an empty map stands in, and the tap goes by the table's own
  // status alone.
  const ReservationOverlayMap overlays =
      m_consumer.read(tableReservationOverlayProvider).value().value_or(ReservationOverlayMap{});
  if (const auto found = overlays.find(table.id); found != overlays.end()) {
    // Points into the local map, which lives in this coroutine's frame and so outlasts the wait
    // below.
    const ReservationOverlay& overlay = found->second;
    const core::DateTime now = m_consumer.read(timerFactoryProvider)->clock().now().toLocal();
    // Only reservedFree leads to the question whether to seat or free. In any other state the tap
    // falls through to the status checks below.
    if (reservationTableState(overlay.durationMinutes, false, now, overlay.reservedAt,
                              overlay.status) == ReservationTableState::reservedFree) {
      auto pass = dueReservationPath(std::move(table), overlay, tap);
      co_await std::move(pass);
      co_return;
    }
  }
  if (table.status == core::TableStatus::free) {
    if (ps(this).askGuestCount) {
      auto asked = _showGuestDialog(std::move(table), tap);
      co_await std::move(asked);
    } else if (m_inputs.onTableSelected) {
      // The two empty values are the guest count and the reservation: nobody was asked, and none
      // is being seated.
      m_inputs.onTableSelected(table.id, table.number, std::nullopt, std::nullopt);
    }
    co_return;
  }
  // Reached with a status that is neither occupied nor free and no reservation to settle now, so
  // the tap only informs.
  _showTapSnack(utf8(kReservedInfo));
}

// Finds the order of an occupied table, then either shows the actions for a settled bill or
// attaches the order for further work.
QCoro::Task<> FloorPlanScreen::occupiedPath(core::RestaurantTable table, uint64_t tap) {
  // Taken before the first wait, because the screen may be gone when the coroutine resumes. The
  // checks read the guard before latest(tap), which needs the screen to be alive.
  const LifetimeGuard shown = screenGuard(this);
  std::optional<std::string> id = table.currentOrderId;
  // An empty id counts as a missing one, and the repository is asked instead.
  if (!id || id->empty()) {
    auto resolving = _resolveActiveOrderId(table, tap);
    id = co_await std::move(resolving);
  }
  // No id needs no message here: _resolveActiveOrderId has already shown its failure or started
  // the question about releasing the table.
  if (!id || !shown || !latest(tap)) co_return;
  auto checking = _settledBillOnTable(table, *id);
  const std::optional<core::Order> settled = co_await std::move(checking);
  if (!shown || !latest(tap)) co_return;
  if (settled) {
    auto showing = _showSettledOrderActions(*settled, tap);
    co_await std::move(showing);
  } else {
    auto attaching = _attachExistingOrder(std::move(table), *id, tap);
    co_await std::move(attaching);
  }
}

// Looks up the table's active order on the repository. A failed lookup shows a red bar, an order
// gives its id, and a lookup that succeeds without an order starts the release question. Only the
// second case returns a value.
QCoro::Task<std::optional<std::string>> FloorPlanScreen::_resolveActiveOrderId(
    core::RestaurantTable table, uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const std::shared_ptr<OrdersRepository> orders = m_consumer.read(ordersRepositoryProvider);
  if (!orders) co_return std::nullopt;
  const auto found = co_await orders->findActiveByTable(table.id);
  if (!shown || !latest(tap)) co_return std::nullopt;
  if (!found) {
    _showTapSnack(utf8(kLookupFailed) + text(found.failure().message()), true);
    co_return std::nullopt;
  }
  // Two layers: the result says whether the lookup worked, the optional inside it whether there is
  // an order.
  if (found.value()) co_return found.value()->id;
  // Spawned, not awaited, so occupiedPath ends at once while the question stays open. It keeps the
  // same tap number, so its later steps still stop for a newer tap.
  spawn(_confirmReleaseOrphanTable(std::move(table), tap));
  co_return std::nullopt;
}

// Asks before it sets a table without an active order back to free, and reports the outcome in a
// bar.
QCoro::Task<> FloorPlanScreen::_confirmReleaseOrphanTable(core::RestaurantTable table,
                                                          uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Built before the wait: g++ 12 destroys an aggregate made inside a
  // co_await expression twice.
  ConfirmDialogTexts texts{
      .title = utf8(kOrphanTitle),
      .body = utf8(kOrphanBefore) + QString::number(table.number) + utf8(kOrphanAfter),
      .cancel = l10n.text(kCancel),
      .confirm = utf8(kOrphanConfirm)};
  auto asked = showConfirmDialog(this, std::move(texts), QString::fromUtf8("orphan-table"));
  const std::optional<bool> answer = co_await std::move(asked);
  // A dialog closed without an answer counts as a no: the table stays as it is.
  if (!answer || !*answer || !shown || !latest(tap)) co_return;
  const std::shared_ptr<FloorPlanRepository> floor = m_consumer.read(floorPlanRepositoryProvider);
  if (!floor) {
    _showTapSnack(utf8(kNoServer), true);
    co_return;
  }
  TableStatusChange change;
  // Sent in the same patch as the free status, so that the table is not left free with an order id
  // still on it.
  change.clearCurrentOrderId = true;
  const auto released =
      co_await floor->patchTableStatus(core::TableStatus::free, table.id, std::move(change));
  if (!shown || !latest(tap)) co_return;
  if (released) {
    _showTapSnack(utf8(kReleased));
  } else {
    _showTapSnack(utf8(kReleaseFailed) + text(released.failure().message()), true);
  }
}

// Returns the bill only when the gate confirms it as settled. Every doubtful case gives an empty
// result, which makes occupiedPath open the order as usual.
QCoro::Task<std::optional<core::Order>> FloorPlanScreen::_settledBillOnTable(
    core::RestaurantTable table, std::string orderId) {
  // Without a loaded list of active orders there is no bill to check.
  if (!m_consumer.read(activeOrdersProvider).hasValue()) co_return std::nullopt;
  // Held as a local, so that the bill referred to in the loop survives the wait for the gate.
  const core::List<core::Order> bills = m_consumer.read(tableBillsProvider(table.id));
  for (const core::Order& bill : bills) {
    // A table can carry several bills; only the one the tap resolved to decides.
    if (bill.id != orderId) continue;
    const std::shared_ptr<SettledQueueGate> gate = m_consumer.read(settledQueueGateProvider);
    // A check that fails counts as not settled: the order opens instead.
    bool settled = false;
    try {
      if (gate) {
        auto asking = gate->isSettledQueueOrder(bill);
        settled = co_await std::move(asking);
      }
    } catch (const std::exception&) {
      settled = false;
    }
    if (settled) co_return bill;
    co_return std::nullopt;
  }
  co_return std::nullopt;
}

// Offers the actions for a settled bill in place of opening it. User and shift are read before the
// wait, so the sheet gets those from the start of this step.
QCoro::Task<> FloorPlanScreen::_showSettledOrderActions(core::Order order, uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const std::optional<core::User> user = m_consumer.read(currentUserProvider);
  const std::optional<core::Shift> shift = m_consumer.read(currentShiftProvider);
  const std::shared_ptr<SettledQueueGate> gate = m_consumer.read(settledQueueGateProvider);
  if (!gate) co_return;
  const bool fiscal = co_await gate->fiscalEnabledForPaidEditGate();
  if (!shown || !latest(tap)) co_return;
  const QString notice =
      settledQueueNotice(*m_consumer.read(appLocalizationsProvider), order, fiscal);
  // The sheet needs both a user and a shift; without either, the notice alone goes into a bar.
  if (!user || !shift) {
    _showTapSnack(notice);
    co_return;
  }
  // The order is moved away here, so the notice has to be composed before this call.
  auto sheet = gate->showOrderActionSheet(this, *shift, *user, std::move(order), notice);
  co_await std::move(sheet);
}

// Loads the order together with its version, makes it the current order and only then reports the
// table as selected.
QCoro::Task<> FloorPlanScreen::_attachExistingOrder(core::RestaurantTable table,
                                                    std::string orderId, uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const std::shared_ptr<OrdersRepository> orders = m_consumer.read(ordersRepositoryProvider);
  if (!orders) co_return;
  const auto fetched = co_await orders->fetchOneWithVersion(orderId);
  if (!shown || !latest(tap)) co_return;
  if (!fetched) {
    // Waits behind a bar already shown, across the bottom edge.
    if (MessageBarHost* bars = MessageBarHost::of(this)) {
      const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
      bars->show({.text = l10n.text(kLoadFailed) + text(fetched.failure().message()),
                  .background = ui_kit::HallTones::red(),
                  .floating = false});
    }
    co_return;
  }
  // Refers into the fetched result, which stays in this frame until the end, so it is still valid
  // after attachOrder.
  const VersionedOrder& versioned = fetched.value();
  // Attached first, so that the shell finds the order on this table and keeps it.
  auto attaching = m_consumer.read(currentOrderProvider.notifier())
                       .attachOrder(versioned.order, versioned.version);
  co_await std::move(attaching);
  // The order is already attached at this point; the check only holds back the selection.
  if (!shown || !latest(tap)) co_return;
  if (m_inputs.onTableSelected) {
    m_inputs.onTableSelected(table.id, table.number, versioned.order.guestCount, std::nullopt);
  }
}

// Lets the cashier free or seat a due reservation. Freeing ends the tap without selecting the
// table, while seating goes on to open it with the reservation's guests.
QCoro::Task<> FloorPlanScreen::dueReservationPath(core::RestaurantTable table,
                                                  ReservationOverlay overlay, uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  auto asking = _showReservedTableDialog(table, overlay);
  const std::optional<QString> answer = co_await std::move(asking);
  if (!answer || !shown || !latest(tap)) co_return;
  // The words come from _showReservedTableDialog and must match it: whatever is not "free" is
  // taken as seating.
  if (*answer == QString::fromUtf8("free")) {
    auto freeing = _freeReservation(std::move(overlay), table.id, tap);
    co_await std::move(freeing);
    co_return;
  }
  auto seating = _seatReservation(std::move(overlay), tap);
  const std::optional<core::Reservation> seated = co_await std::move(seating);
  if (!seated || !shown || !latest(tap)) co_return;
  if (m_inputs.onTableSelected) {
    // The only selection in this flow that carries a reservation. Both it and the guest count come
    // from the answer to the update, not from the overlay.
    m_inputs.onTableSelected(table.id, table.number, seated->guestCount, *seated);
  }
}

// Returns "free", "seat" or nothing when the dialog closes without a choice.
QCoro::Task<std::optional<QString>> FloorPlanScreen::_showReservedTableDialog(
    core::RestaurantTable table, ReservationOverlay overlay) {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // A missing or empty label falls back to the number, so table 7 reads "#7".
  const QString name = table.label && !table.label->empty()
                           ? text(*table.label)
                           : QString::fromUtf8("#") + QString::number(table.number);
  const core::CivilTime at = overlay.reservedAt.toLocal().civil();
  // Pads both parts to two digits: 9 and 5 give "09:05".
  const QString time = QString::fromUtf8("%1:%2")
                           .arg(at.hour, 2, 10, QLatin1Char('0'))
                           .arg(at.minute, 2, 10, QLatin1Char('0'));
  // Built before the wait: g++ 12 destroys an aggregate made inside a
  // co_await expression twice.
  std::vector<DialogChoice> choices(2);
  choices[0].label = l10n.text(kFreeTable);
  // The answers 0 and 1 are turned into words at the end of this method; change both places
  // together.
  choices[0].answer = 0;
  choices[0].name = QString::fromUtf8("reserved-free");
  choices[1].label = l10n.text(kCreateOrder);
  choices[1].answer = 1;
  choices[1].filled = true;
  choices[1].name = QString::fromUtf8("reserved-seat");
  auto asked = showChoiceDialog(this, l10n.text(kTable) + name + l10n.text(kReservedAfter),
                                text(overlay.customerName) + QString::fromUtf8(" · ") + time +
                                    QString::fromUtf8(kReservedAtQuestion),
                                std::move(choices), QString::fromUtf8("reserved-table"));
  const std::optional<int> answer = co_await std::move(asked);
  if (!answer) co_return std::nullopt;
  co_return *answer == 0 ? QString::fromUtf8("free") : QString::fromUtf8("seat");
}

QCoro::Task<> FloorPlanScreen::_freeReservation(ReservationOverlay overlay, std::string tableId,
                                                uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const std::shared_ptr<ReservationRepository> reservations =
      m_consumer.read(reservationRepositoryProvider);
  if (!reservations) co_return;
  // A reservation over several tables gives up only the tapped one: with tables 4 and 5, a tap on
  // 4 leaves it on 5 with its status untouched. With a single table it is cancelled.
  auto changing = overlay.holdsMultipleTables()
                      ? reservations->updateTables(overlay.id, overlay.tablesWithout(tableId))
                      : reservations->updateStatus(overlay.id, "cancelled");
  const auto changed = co_await std::move(changing);
  // Leaves out latest(tap) on purpose of the data: a change that went through must refresh the
  // views even after a newer tap. Only the failure message is limited to the latest one.
  if (!shown) co_return;
  if (changed) {
    _invalidateReservationSurfaces();
  } else if (latest(tap)) {
    _showTapSnack(utf8(kFreeFailed) + text(changed.failure().message()), true);
  }
}

// Marks the reservation as seated and returns it as the repository answers. An empty result means
// that nothing was seated or the screen is gone, and the caller then selects nothing.
QCoro::Task<std::optional<core::Reservation>> FloorPlanScreen::_seatReservation(
    ReservationOverlay overlay, uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const std::shared_ptr<ReservationRepository> reservations =
      m_consumer.read(reservationRepositoryProvider);
  if (!reservations) co_return std::nullopt;
  const auto seated = co_await reservations->updateStatus(overlay.id, "seated");
  if (!shown) co_return std::nullopt;
  if (!seated) {
    if (latest(tap)) _showTapSnack(utf8(kSeatFailed) + text(seated.failure().message()), true);
    co_return std::nullopt;
  }
  // Runs whatever tap is the latest, as the stored status has changed; the caller decides whether
  // the table still opens.
  _invalidateReservationSurfaces();
  co_return seated.value();
}

// Walks the shared table of providers, so a new view of reservations is refreshed by an entry
// there, with no change to the freeing or seating steps.
void FloorPlanScreen::_invalidateReservationSurfaces() {
  for (const auto invalidate : kReservationSurfaceProviders) invalidate(m_consumer.container());
}

QCoro::Task<> FloorPlanScreen::_showGuestDialog(core::RestaurantTable table, uint64_t tap) {
  const LifetimeGuard shown = screenGuard(this);
  const QWidget* w = window();
  // Decided once, when the dialog is built; a window resized later keeps the form it opened with.
  const bool compact = (w ? w->width() : width()) < kCompactWidth;
  auto* dialog = new GuestCountDialog(*m_consumer.read(appLocalizationsProvider), table,
                                      text(m_rooms.roomLabelOf(table)), compact, this);
  DialogOptions options;
  options.name = QString::fromUtf8("guest-count");
  auto shownDialog = showDialog(this, dialog, std::move(options));
  const RouteResult result = co_await std::move(shownDialog);
  // Cancel closes the dialog without a value, so the table is not selected.
  if (!result || !shown || !latest(tap)) co_return;
  if (m_inputs.onTableSelected) {
    // Reads the qlonglong that Confirm puts into the result.
    m_inputs.onTableSelected(table.id, table.number, result->toLongLong(), std::nullopt);
  }
}

// Hides the bar on show before adding its own, so that messages from quick taps do not queue up.
// Without a host the message is dropped.
void FloorPlanScreen::_showTapSnack(const QString& message, bool isError) {
  MessageBarHost* bars = MessageBarHost::of(this);
  if (bars == nullptr) return;
  bars->hideCurrent();
  bars->show({.text = message,
              .duration = kTapSnackTime,
              .background = isError ? ui_kit::HallTones::red() : ui_kit::HallTones::infoBar()});
}

}  // namespace cashier
