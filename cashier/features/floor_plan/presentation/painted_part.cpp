/*
 * Copies the base font, replacing just pixel size and weight: 14.6 becomes 15, 0.2 becomes 1.
 */
#include "cashier/features/floor_plan/presentation/painted_part.h"

#include <algorithm>

namespace cashier {

QFont partFont(const QFont& base, qreal pixelSize, int weight) {
  QFont font = base;
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace cashier
