/*
 * Builds the fresh state for a configuration and makes changed copies of a state.
 */
#include "cashier/features/scale/domain/scale_state.h"

namespace cashier {

ScaleState ScaleState::fresh(const ScaleConfig& config) {
  ScaleState state;
  state.config = config;
  return state;
}

ScaleState ScaleState::copyWith(const Changes& changes) const {
  return core::copyWith(*this, [&](ScaleState& s) {
    if (changes.connected) s.connected = *changes.connected;
    if (changes.grams) s.grams = *changes.grams;
    // Assigned as an optional, and only when present, so a copy cannot empty it.
    if (changes.lastReadingAt) s.lastReadingAt = changes.lastReadingAt;
    if (changes.error) s.error = changes.error;
    // Has to stay after the `error` line: this order lets clearing win.
    if (changes.clearError) s.error.reset();
  });
}

std::string ScaleState::toString() const {
  return core::record::toString(*this);
}

}  // namespace cashier
