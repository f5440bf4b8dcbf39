#pragma once

#include "cashier/features/settings/presentation/pos_settings_scope.h"

class QWidget;

namespace cashier {

/// A size the screens write as s(n): `n` logical pixels at scale 1.0 in the
/// settings scale of `context` (see `s`).
inline double scaledSize(const QWidget* context, double n) {
  return s(context, n);
}

}  // namespace cashier
