#pragma once

class QPainter;
class QPainterPath;

namespace ui_kit {

/// A soft shadow under `shape`, `down` pixels lower and spread over `blur`:
/// a few widening, fading copies of it, `alpha` in all.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, double blur, double down,
                     int alpha);

}  // namespace ui_kit
