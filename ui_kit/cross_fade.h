#pragma once

#include <QPixmap>

class QVariantAnimation;
class QWidget;

namespace ui_kit {

/// What `area` shows now, with all that lies beneath it; null while it is
/// not shown.
[[nodiscard]] QPixmap snapshotOf(const QWidget* area);

/// Fades from `before`, a snapshot of `area` taken before it changed, to what
/// `area` shows now, over `durationMs`: the snapshot lies over the area and
/// fades out, letting taps through. A fade already running on `area` gives way.
/// Returns the animation (object name "cross-fade"), or null when `before` is
/// null; it goes with its overlay once it ends.
QVariantAnimation* crossFade(QWidget* area, const QPixmap& before, int durationMs);

}  // namespace ui_kit
