/*
 * Maps the wanted mode to a fixed list of window calls, one list for a start and one for a switch;
 * nothing here touches a window itself.
 */
#include "cashier/features/settings/domain/window_mode_sequences.h"

namespace cashier {

std::vector<WindowBootAction> desktopBootSequence(bool fullscreen) {
  using A = WindowBootAction;
  if (fullscreen) return {A::setFullScreen, A::show, A::focus};
  return {A::maximize, A::show, A::focus};
}

std::vector<FullscreenApplyAction> desktopFullscreenApplySequence(bool fullscreen) {
  using A = FullscreenApplyAction;
  if (fullscreen) return {A::setFullScreen, A::resyncPointerSurface};
  return {A::setFullScreen, A::restoreWindowedSize, A::center, A::show};
}

}  // namespace cashier
