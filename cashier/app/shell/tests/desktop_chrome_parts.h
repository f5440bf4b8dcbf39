#pragma once

// What the desktop chrome's suites share: every screen of the till and the
// shell's actions for a cashier or a waiter; made in desktop_chrome_parts.cpp.

#include <string>
#include <vector>

#include "cashier/app/shell/desktop_chrome.h"

namespace cashier::chrome_test {

using Inputs = DesktopChrome::Inputs;

/// Every screen of the till.
extern const std::vector<CashierScreen> kAllScreens;

/// The shell's actions for a cashier of a restaurant branch; each noted in
/// `calls` when given.
Inputs cashierInputs(CashierScreen screen, std::vector<std::string>* calls = nullptr);
/// A waiter who may pick the order type, in a restaurant branch.
Inputs waiterInputs(CashierScreen screen, bool takeaway);

}  // namespace cashier::chrome_test
