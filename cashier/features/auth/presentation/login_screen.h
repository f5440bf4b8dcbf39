#pragma once

#include <functional>

#include "core/models/user.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// The sign-in screen: a PIN on the keypad, checked with POST
/// "/employees/verify-pin"; an accepted PIN calls `onLogin` with the answered
/// employee. "disconnect" forgets the saved server and asks the connection
/// monitor to look again.
// Stands in for the staff subsystem's sign-in screen.
QWidget* makeLoginScreen(ProviderContainer& container, std::function<void(core::User)> onLogin);

}  // namespace cashier
