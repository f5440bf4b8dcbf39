#pragma once

#include "cashier/core/ui/screen_settings.h"

class QWidget;

namespace cashier {

/// A size the screens write as s(n): `n` logical pixels at scale 1.0 in the
/// settings scale of `context` (the holder of the settings above it).
inline double scaledSize(const QWidget* context, double n) {
  return screenScaled(context, n);
}

}  // namespace cashier
