#pragma once

#include <QColor>
#include <QRegion>

class QPainter;

namespace ui_kit {

/// Lays `color` over `area` of what `painter` paints, the very pixels that a
/// fill of that colour clipped to `area` gives. A see-through colour on the
/// raster engine is blended here on the painting thread: the engine's own
/// fill hands a large area to the thread pool in slices and waits for them,
/// which costs more than the blend on a busy machine.
void paintVeil(QPainter& painter, const QRegion& area, const QColor& color);

/// Whether an image `painter` draws unscaled under a rectangular clip is
/// blended by the engine in one call on the painting thread, source over at
/// full opacity, as a fill of the same pixels would be.
[[nodiscard]] bool blendsImagesInPlace(const QPainter& painter);

}  // namespace ui_kit
