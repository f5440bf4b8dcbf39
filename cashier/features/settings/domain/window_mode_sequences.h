#pragma once

#include <vector>

namespace cashier {

/// The window calls of a start, in the order they run.
enum class WindowBootAction { setFullScreen, maximize, show, focus };

/// The window calls of a switch between full screen and windowed.
enum class FullscreenApplyAction {
  setFullScreen,
  resyncPointerSurface,
  restoreWindowedSize,
  center,
  show
};

/// What a start in the saved mode does: full screen never maximises, a
/// windowed start never goes full screen.
[[nodiscard]] std::vector<WindowBootAction> desktopBootSequence(bool fullscreen);

/// What a switch to `fullscreen` does: entering keeps the windowed size and
/// position; leaving always ends in a centred 1280 × 800 window, shown.
[[nodiscard]] std::vector<FullscreenApplyAction> desktopFullscreenApplySequence(bool fullscreen);

}  // namespace cashier
