#pragma once

// What the sign-in suites of the shell read and press on its restriction
// screen, and the administrator who approves a handover; made in
// shell_sign_in_parts.cpp.

#include <QString>

#include "core/models/user.h"

namespace cashier {

struct ShellTill;

/// The title of the restriction screen the shell shows.
QString restrictionTitle(ShellTill& till);
/// An administrator who approves a handover with her PIN.
core::User administrator();
/// Presses the restriction screen's `button`, then lets the shell build.
void pressRestriction(ShellTill& till, const char* button);

}  // namespace cashier
