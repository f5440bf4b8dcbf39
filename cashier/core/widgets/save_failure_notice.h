#pragma once

namespace cashier {

class Consumer;

/// Tells the cashier, once each time the till's saves start failing (a full
/// or read-only data folder), in a red floating bar on the root navigator in
/// the current language, that the till cannot save and orders are not kept.
/// For as long as `consumer` lives.
void showSaveFailureNotices(Consumer& consumer);

}  // namespace cashier
