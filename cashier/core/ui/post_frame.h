#pragma once

#include <functional>

class QWidget;

namespace cashier {

/// Runs `callback` once, after the next frame of `context`'s window has been
/// painted, on a later turn of the event loop; never once `context` is gone.
/// The frame is requested, so a shown window paints one soon (a paced one at
/// the latest when its current display frame ends).
void addPostFrameCallback(QWidget* context, std::function<void()> callback);

}  // namespace cashier
