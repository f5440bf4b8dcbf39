/*
 * One process-wide flag backs both functions; setting it notifies nobody, so readers must ask
 * again.
 */
#include "cashier/core/ui/reduced_motion.h"

namespace cashier {

namespace {
bool g_animationsDisabled = false;
}  // namespace

bool animationsDisabled() {
  return g_animationsDisabled;
}

void setAnimationsDisabled(bool disabled) {
  g_animationsDisabled = disabled;
}

}  // namespace cashier
