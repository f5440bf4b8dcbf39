// The shell's sign-in and shifts.

#include "cashier/app/shell_shifts.h"

#include <QPointer>

#include "cashier/app/shell_alert.h"
#include "cashier/app/shell_host.h"
#include "cashier/app/shell_navigation.h"
#include "cashier/app/shift_restriction_screen.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "cashier/features/shifts/presentation/force_close_session_dialog.h"
#include "cashier/features/shifts/presentation/shift_modals.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/app/shift_dialog_texts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/extensions/date_time_ext.h"

namespace cashier {
namespace {

using namespace shift_dialog_texts;

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Callers use the returned reference before their next co_await, and _showShiftHandover reads it
// afresh after one, so a dialog's texts come from the localizations current when that dialog is
// built.
const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

// As the server sent it: the shift's start is not moved to local time.
QString branchShiftText(const AppLocalizations& l10n, const core::Shift& shift) {
  // The namespace is spelled out because the function around this line has the same name and hides
  // the one that takes strings.
  return shift_dialog_texts::branchShiftText(
      l10n, text(shift.userName), text(shift.shiftNumber),
      text(core::DateTimeExt::formattedWithTime(shift.startTime)));
}

// The active sessions of `repository`; none without one.
ActiveSessionsLoader sessionsOf(std::shared_ptr<ShiftRepository> repository) {
  // The task reaches `repository` through the closure, not through its own frame, so the loader
  // has to stay alive until the task it returned has finished.
  return [repository]() -> QCoro::Task<Result<std::vector<core::Shift>>> {
    // A missing repository counts as a successful empty list, not as a failure, so the decision
    // goes on as if nobody had a session open.
    if (!repository) co_return Result<std::vector<core::Shift>>(std::vector<core::Shift>{});
    auto listing = repository->listActiveSessions();
    co_return co_await listing;
  };
}

}  // namespace

ShellShifts::ShellShifts(Consumer& consumer, ShellHost& host, ShellNavigation& navigation)
    : m_consumer(consumer), m_host(host), m_navigation(navigation) {}

// Makes a splash while a shift is being resolved, and otherwise the restriction screen with
// handlers that lead back into this class. Those handlers run long after this call has returned
// and hold `this`, so the ShellShifts object must outlive the screen.
QWidget* ShellShifts::buildGate(ShiftGate gate, const core::User& user, bool isWaiter) {
  if (gate == ShiftGate::resolving) {
    auto* splash = new StandInScreen(QStringLiteral("ConnectingSplash"), l10nOf(m_consumer));
    splash->setNotice(QString());
    return splash;
  }
  const bool closed = gate == ShiftGate::closed;
  ShiftRestriction restriction;
  if (isWaiter) {
    restriction.kind = ShiftRestriction::Kind::waiter;
    restriction.primary = [this, closed] {
      // The closed shift is dropped before the lookup starts, so a lookup that finds nothing does
      // not leave it behind as the current shift.
      if (closed) m_consumer.read(currentShiftProvider.notifier()).clear();
      spawn(_refreshWaiterShift());
    };
  } else {
    restriction.kind = closed ? ShiftRestriction::Kind::closed : ShiftRestriction::Kind::notOpen;
    // `user` is copied into the handler because the parameter is a reference that may be gone by
    // the time the button is pressed.
    restriction.primary = [this, closed, user] {
      if (closed) m_consumer.read(currentShiftProvider.notifier()).clear();
      spawn(_requestOpenShift(user));
    };
  }
  restriction.logout = [this, closed] {
    m_consumer.read(currentUserProvider.notifier()).logout();
    if (closed) m_consumer.read(currentShiftProvider.notifier()).clear();
  };
  return makeShiftRestrictionScreen(l10nOf(m_consumer), restriction);
}

// Wraps the shift lookup in the m_resolvingShift flag that resolving() reports. Most outcomes open
// their dialog through spawn, so the flag goes down once the decision is made and does not wait
// for the employee's answer.
QCoro::Task<> ShellShifts::_onLogin(core::User user) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  m_host.setState([this] { m_resolvingShift = true; });
  std::exception_ptr error;
  try {
    auto resolving = _resolveShiftAfterLogin(std::move(user));
    co_await resolving;
  } catch (...) {
    // The exception is kept rather than let through, so that the flag is lowered after a failure
    // as well; it is thrown again once that is done.
    error = std::current_exception();
  }
  // The guard was taken before the wait. If the shell has gone meanwhile, there is no widget state
  // left to update.
  if (shown) m_host.setState([this] { m_resolvingShift = false; });
  if (error) std::rethrow_exception(error);
}

// Runs for a fresh sign-in and again for the retry buttons of the lookup error and branch shift
// dialogs, so all its steps must bear being repeated for the same employee.
QCoro::Task<> ShellShifts::_resolveShiftAfterLogin(core::User user) {
  // The user is set before the invalidation below, so a value read afresh is read with the new
  // employee already in place.
  m_consumer.read(currentUserProvider.notifier()).setUser(user);
  // Another employee may work for another tenant account: read it afresh.
  m_consumer.container().invalidate(taxIntegrationEnabledProvider);
  m_consumer.read(idleLockProvider.notifier()).unlock();
  // Worked out here because `user` is moved into decideShift further down and must not be read
  // after that.
  const bool isWaiter = user.role == core::UserRole::waiter;
  // The request asked for while the PIN was checked, when it is still fresh.
  ActiveSessionsLoader loader = [prefetch = m_consumer.read(sessionPrefetchProvider),
                                 fallback = sessionsOf(m_consumer.read(shiftRepositoryProvider))] {
    // The prefetch and the repository were read when the loader was built, so running it later
    // does not go back to the consumer.
    return prefetch->take(fallback);
  };
  auto deciding = decideShift(std::move(user), isWaiter, std::move(loader));
  co_await deciding;
}

// Unlike the path after sign-in, this one asks the repository directly, without the prefetched
// answer, and leaves the signed-in user as it is. It passes false for isWaiter; waiters look again
// through _refreshWaiterShift.
QCoro::Task<> ShellShifts::_requestOpenShift(core::User user) {
  auto deciding =
      decideShift(std::move(user), false, sessionsOf(m_consumer.read(shiftRepositoryProvider)));
  co_await deciding;
}

// Gathers the device, the branch's till setting and the employee, leaves the choice to
// resolveLoginShift and hands the outcome to actOn. `user` stays in this frame across the wait
// because actOn needs it afterwards.
QCoro::Task<> ShellShifts::decideShift(core::User user, bool isWaiter,
                                       ActiveSessionsLoader loader) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  const auto config = m_consumer.read(connectionConfigProvider);
  // Without a connection config the device id is passed on empty and the lookup still runs.
  const std::string deviceId = config ? config->cashierDeviceId : std::string();
  const bool multiTill = m_consumer.read(branchSettingsProvider).multiTill();
  auto deciding = resolveLoginShift(deviceId, std::move(loader), isWaiter, multiTill, user.id);
  const LoginShiftOutcome outcome = co_await deciding;
  // An outcome that arrives after the shell has gone is dropped: no shift is set and no dialog
  // opens.
  if (!shown) co_return;
  actOn(outcome, user, isWaiter);
}

// Turns the decision into a state change or a dialog. The dialogs are spawned, not awaited, so
// decideShift can finish while one is still open. Actions that need a shift do nothing when the
// outcome carries none.
void ShellShifts::actOn(const LoginShiftOutcome& outcome, const core::User& user, bool isWaiter) {
  switch (outcome.action) {
    case LoginShiftAction::enterPos:
      if (outcome.shift) _enterPosWithShift(*outcome.shift, isWaiter);
      return;
    case LoginShiftAction::waiterWait:
      // Nothing is set or opened here; the button on the waiter's restriction screen starts the
      // next lookup.
      return;
    case LoginShiftAction::handover:
      if (outcome.shift) spawn(_showShiftHandover(user, *outcome.shift));
      return;
    case LoginShiftAction::branchShiftOpen:
      if (outcome.shift) spawn(_showBranchShiftOpen(user, *outcome.shift));
      return;
    case LoginShiftAction::error:
      spawn(_showShiftLookupError(user, outcome.failure));
      return;
    case LoginShiftAction::openShiftModal:
      spawn(_showOpenShiftModal(user));
      return;
  }
}

// Sets the shift first and navigates second, so the work screen is entered with the shift already
// current.
void ShellShifts::_enterPosWithShift(core::Shift shift, bool isWaiter) {
  m_consumer.read(currentShiftProvider.notifier()).setState(std::move(shift));
  const auto user = m_consumer.read(currentUserProvider);
  // A waiter without the right to pick an order type gives true, and so does a waiter when no user
  // is signed in. For anyone entering with isWaiter false the result is false, whatever their
  // rights.
  const bool waiterMayNotPick = isWaiter && !(user && canPickOrderType(*user));
  m_navigation.enterWork(waiterMayNotPick);
}

QCoro::Task<> ShellShifts::_showOpenShiftModal(core::User user) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  // The callbacks need the modal before it exists, so they share a pointer that is filled in once
  // makeOpenShiftModal returns. The inner QPointer turns null if Qt deletes the widget first.
  auto modal = std::make_shared<QPointer<QWidget>>();
  *modal = makeOpenShiftModal(
      m_consumer.container(), user,
      [this, shown, modal](core::Shift opened) {
        // The dialog is closed before the guard is checked, so it goes away even when the shell is
        // no longer shown and the rest is skipped.
        closeShellDialog(*modal);
        if (!shown) return;
        m_consumer.read(currentShiftProvider.notifier()).setState(std::move(opened));
        m_navigation._goHome();
      },
      [this, shown, modal, user] {
        closeShellDialog(*modal);
        // Starts the whole decision again with a fresh session list, which may end in another
        // dialog than this one.
        if (shown) spawn(_requestOpenShift(user));
      },
      m_host.shellWidget());
  auto showing = showDialog(m_host.shellWidget(), *modal,
                            {.barrierDismissible = false, .name = QStringLiteral("openShift")});
  co_await showing;
}

QCoro::Task<> ShellShifts::_showShiftLookupError(core::User user,
                                                 std::shared_ptr<const Failure> failure) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  const auto& l10n = l10nOf(m_consumer);
  auto* alert = new ShellAlert(QStringLiteral("ShiftLookupError"), l10n.text(kLookupErrorTitle),
                               failure ? text(failure->message()) : QString());
  alert->addButton(QStringLiteral("retry"), l10n.text(kRetry));
  auto showing =
      showDialog(m_host.shellWidget(), alert,
                 {.barrierDismissible = false, .name = QStringLiteral("shiftLookupError")});
  const RouteResult answer = co_await showing;
  // Any other way out of the alert ends here and leaves the employee signed in without a shift
  // having been set.
  if (!shown || pressedButton(answer) != QStringLiteral("retry")) co_return;
  // The retry repeats the full path after sign-in, including setting the user, not just the failed
  // request.
  auto again = _resolveShiftAfterLogin(std::move(user));
  co_await again;
}

QCoro::Task<> ShellShifts::_showBranchShiftOpen(core::User user, core::Shift shift) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  const auto& l10n = l10nOf(m_consumer);
  // Whether a holder of the right may work in another's shift is the server's call.
  const bool mayJoin = shift.userId == user.id || user.hasPermission("finance.sessions.view");
  auto* alert = new ShellAlert(QStringLiteral("BranchShiftOpen"), l10n.text(kBranchShiftTitle),
                               branchShiftText(l10n, shift));
  alert->addButton(QStringLiteral("retry"), l10n.text(kRetry));
  // The join button is added for the shift's own holder or for someone with the permission. Others
  // get the retry button alone, so "join" cannot come back as their answer.
  if (mayJoin) alert->addButton(QStringLiteral("join"), l10n.text(kJoin));
  auto showing =
      showDialog(m_host.shellWidget(), alert,
                 {.barrierDismissible = false, .name = QStringLiteral("branchShiftOpen")});
  const RouteResult answer = co_await showing;
  if (!shown) co_return;
  if (pressedButton(answer) == QStringLiteral("join")) {
    // Joining enters with isWaiter false, so the limit on picking an order type is not applied.
    _enterPosWithShift(std::move(shift), false);
  } else if (pressedButton(answer) == QStringLiteral("retry")) {
    auto again = _resolveShiftAfterLogin(std::move(user));
    co_await again;
  }
}

// Takes over another open shift in four steps: accept the handover, get a manager's approval,
// force the old session closed, open a new shift. Each step starts only if the one before
// succeeded, and the guard is checked after each wait.
QCoro::Task<> ShellShifts::_showShiftHandover(core::User user, core::Shift shift) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  auto modal = std::make_shared<QPointer<QWidget>>();
  *modal = makeShiftHandoverModal(
      l10nOf(m_consumer), shift, [modal] { closeShellDialog(*modal, QVariant(true)); },
      [modal] { closeShellDialog(*modal, QVariant(false)); }, m_host.shellWidget());
  auto showing = showDialog(m_host.shellWidget(), *modal,
                            {.barrierDismissible = false, .name = QStringLiteral("shiftHandover")});
  const RouteResult answer = co_await showing;
  if (!shown) co_return;
  // A dialog that ends without an answer counts as a refusal. Refusing signs the employee out,
  // whereas stopping at a later step leaves them signed in.
  if (!answer || !answer->toBool()) {
    m_consumer.read(currentUserProvider.notifier()).logout();
    co_return;
  }
  const auto& l10n = l10nOf(m_consumer);
  auto approving = requireManagerApproval(m_host.shellWidget(), m_consumer.container(),
                                          l10n.text(kHandoverReason), l10n.text(kHandoverTitle));
  const auto approver = co_await approving;
  if (!approver || !shown) co_return;
  // The approver's value is passed into the force-close dialog, so this box can be built only
  // after the approval has come back.
  QWidget* box = forceCloseSessionBox(
      m_host.shellWidget(), makeForceCloseSessionDialog(m_consumer.container(), shift,
                                                        text(*approver), m_host.shellWidget()));
  auto forcing = showDialog(m_host.shellWidget(), box,
                            {.barrierDismissible = false, .name = QStringLiteral("forceClose")});
  const RouteResult closed = co_await forcing;
  // The new shift is offered only after the dialog reported true; a cancelled or failed closing
  // must not lead to a second open shift.
  if (!shown || !closed || !closed->toBool()) co_return;
  auto opening = _showOpenShiftModal(std::move(user));
  co_await opening;
}

void ShellShifts::_switchUser() {
  // The server-side shift stays open: the next sign-in finds it again.
  m_consumer.read(idleLockProvider.notifier()).unlock();
  m_consumer.read(currentUserProvider.notifier()).logout();
  m_consumer.read(currentShiftProvider.notifier()).clear();
  m_navigation.leaveTill();
}

QCoro::Task<> ShellShifts::_showCloseShiftModal() {
  const auto shift = m_consumer.read(currentShiftProvider);
  if (!shift) co_return;
  const auto user = m_consumer.read(currentUserProvider);
  // A missing user is refused the same way as a waiter. The message appears only if a message bar
  // host is found; the closing is refused either way.
  if (!user || user->role == core::UserRole::waiter) {
    if (auto* host = MessageBarHost::of(m_host.shellWidget())) {
      host->show({.text = l10nOf(m_consumer).text(kCloseRefused),
                  .margin = snackBarMarginAboveVersionPill(m_host.shellWidget())});
    }
    co_return;
  }
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  // The flag is shared with the modal's callback, which may outlive this frame. The callback
  // merely records the closing; signing out waits until the dialog has ended.
  auto closed = std::make_shared<bool>(false);
  auto* modal = makeCloseShiftModal(
      m_consumer.container(), *shift, [closed] { *closed = true; }, m_host.shellWidget());
  auto showing = showDialog(m_host.shellWidget(), modal,
                            {.barrierDismissible = false, .name = QStringLiteral("closeShift")});
  co_await showing;
  // Leaving the dialog without closing the shift keeps the user, the shift and the screen as they
  // were.
  if (!shown || !*closed) co_return;
  m_consumer.read(currentUserProvider.notifier()).logout();
  m_consumer.read(currentShiftProvider.notifier()).clear();
  m_navigation.leaveTill();
}

QCoro::Task<> ShellShifts::_refreshWaiterShift() {
  const auto user = m_consumer.read(currentUserProvider);
  const auto repository = m_consumer.read(shiftRepositoryProvider);
  // The conditions are checked again at the press, since the user may have changed after the
  // screen was built. If one fails, nothing is asked and nothing is shown.
  if (!user || user->role != core::UserRole::waiter || !repository) co_return;
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  auto asking = repository->getActive(std::nullopt, user->id);
  const auto answer = co_await asking;
  // A failed request and an answer without a shift are treated alike: the restriction screen stays
  // and the waiter can press again.
  if (!shown || !answer || !answer.value()) co_return;
  const core::Shift shift = *answer.value();
  // A shift that comes back already closed is not made current, so it cannot let the waiter in.
  if (shift.status == core::ShiftStatus::closed) co_return;
  m_consumer.read(currentShiftProvider.notifier()).setState(shift);
  // A waiter let in this way goes to the floor plan, not through enterWork as in
  // _enterPosWithShift.
  m_navigation.enterFloorPlan();
}
}  // namespace cashier
