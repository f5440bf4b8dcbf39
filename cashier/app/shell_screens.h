#pragma once

#include "cashier/app/shell_rules.h"
#include "core/models/shift.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class Consumer;
class ShellHost;
class ShellNavigation;
class ShellShifts;

/// The working screens of the shell's place, each made with what it needs
/// and its actions led to the shell's parts, and the chrome around them.
class ShellScreens {
 public:
  ShellScreens(Consumer& consumer, ShellHost& host, ShellNavigation& navigation,
               ShellShifts& shifts);

  /// The screen of the place for `user` in `shift`.
  [[nodiscard]] QWidget* screen(const core::User& user, const core::Shift& shift,
                                const ShellRules& d);
  /// `body` inside the desktop chrome inside the phone's tab bar.
  [[nodiscard]] QWidget* frame(QWidget* body, const core::Shift& shift, const ShellRules& d);

 private:
  [[nodiscard]] QWidget* ordersScreen(const core::User& user, const core::Shift& shift);

  Consumer& m_consumer;
  ShellHost& m_host;
  ShellNavigation& m_navigation;
  ShellShifts& m_shifts;
};

}  // namespace cashier
