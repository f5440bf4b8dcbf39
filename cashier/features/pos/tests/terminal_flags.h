#pragma once

// The device's flags a terminal test sets in its container, made in
// terminal_flags.cpp, so that a suite's file does not instantiate the reading
// of their notifiers.

namespace cashier {

class ProviderContainer;

/// Whether the till prints a pre-check before payment.
void setPreReceiptEnabled(ProviderContainer& container, bool enabled);
/// Whether the tables show how long they have been taken.
void setTableShowElapsed(ProviderContainer& container, bool shown);

}  // namespace cashier
