#pragma once

namespace cashier {

class Consumer;

/// Watches the syncs, relays and retries that run for as long as the shell
/// lives, signed in or not; called on each of its builds.
void keepBackgroundAlive(Consumer& consumer);

}  // namespace cashier
