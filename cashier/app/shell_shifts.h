#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "cashier/core/async/widget_coroutine.h"
#include "cashier/features/shifts/domain/login_shift.h"
#include "core/models/shift.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class Consumer;
class ShellHost;
class ShellNavigation;

/// The shell's sign-in and shifts: which shift a signed-in employee works
/// in, the dialogs that settle it, the screens that keep them out until one
/// is open, and the shift's closing.
class ShellShifts : public WidgetPart {
 public:
  ShellShifts(Consumer& consumer, ShellHost& host, ShellNavigation& navigation);

  /// Whether the shift of a sign-in is still being looked up.
  [[nodiscard]] bool resolving() const { return m_resolvingShift; }

  /// What the shell shows for `gate` instead of a working screen.
  [[nodiscard]] QWidget* buildGate(ShiftGate gate, const core::User& user, bool isWaiter);

  QCoro::Task<> _onLogin(core::User user);
  QCoro::Task<> _resolveShiftAfterLogin(core::User user);
  QCoro::Task<> _requestOpenShift(core::User user);
  /// The shift decision for `user`, acted on while the shell is shown.
  QCoro::Task<> decideShift(core::User user, bool isWaiter, ActiveSessionsLoader loader);
  void actOn(const LoginShiftOutcome& outcome, const core::User& user, bool isWaiter);
  void _enterPosWithShift(core::Shift shift, bool isWaiter);
  QCoro::Task<> _showOpenShiftModal(core::User user);
  QCoro::Task<> _showShiftLookupError(core::User user, std::shared_ptr<const Failure> failure);
  QCoro::Task<> _showBranchShiftOpen(core::User user, core::Shift shift);
  QCoro::Task<> _showShiftHandover(core::User user, core::Shift shift);
  /// Signs the employee out and leaves their shift open on the server.
  void _switchUser();
  QCoro::Task<> _showCloseShiftModal();
  /// Looks again whether a waiter's cashier has opened a shift.
  QCoro::Task<> _refreshWaiterShift();

 private:
  Consumer& m_consumer;
  ShellHost& m_host;
  ShellNavigation& m_navigation;
  bool m_resolvingShift = false;
};

}  // namespace cashier
