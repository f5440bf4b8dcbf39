/*
 * Turns sizes on the settings scale into pixels, fonts, icons and colours for the header's cells
 * and captions. px rounds the scaled size for geometry, while weighted passes it on unrounded to
 * setPixelSizeF, and pixelSizeF reads such a font back in pixels.
 */
#include "cashier/core/widgets/cashier_header_cells.h"

#include <algorithm>

#include "cashier/core/ui/scaled_size.h"

namespace cashier::header_parts {

int px(const QWidget* context, double n) {
  return qRound(scaledSize(context, n));
}

// Converts at the widget's vertical DPI: at 96 dpi, 15 pixels become 11.25 points. The floor of 1
// keeps the size positive, as QFont requires.
void setPixelSizeF(QFont& font, qreal pixels, const QWidget* context) {
  font.setPointSizeF(std::max<qreal>(1, pixels) * 72.0 / context->logicalDpiY());
}

// QFont reports a pixel size of -1 once a point size is set, so fonts from setPixelSizeF take the
// second branch.
qreal pixelSizeF(const QFont& font, const QWidget* context) {
  return font.pixelSize() > 0 ? font.pixelSize()
                              : font.pointSizeF() * context->logicalDpiY() / 72.0;
}

QFont weighted(const QWidget* context, double size, int weight) {
  QFont f = context->font();
  setPixelSizeF(f, scaledSize(context, size), context);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QColor amountColor(QColor label) {
  label.setAlphaF(0.85);
  return label;
}

ui_kit::IconView* glyph(ui_kit::Icon icon, double size, const QColor& color, QWidget* parent) {
  return new ui_kit::IconView(icon, scaledSize(parent, size), color, parent);
}

QColor hoverOf(HeaderToolTone tone) {
  switch (tone) {
    case HeaderToolTone::positive:
      return ui_kit::HeaderTones::greenWash();
    case HeaderToolTone::danger:
      return ui_kit::HeaderTones::redWash();
    case HeaderToolTone::neutral:
      break;
  }
  return ui_kit::HeaderTones::hover();
}

}  // namespace cashier::header_parts
