#pragma once

class QWidget;

namespace cashier {

/// A size the screens write as s(n): the settings scale of `context` applied
/// to `n`. Until the settings holder is in place sizes stand as given; this is
/// the one place that will route them through its scale.
inline double scaledSize(const QWidget* /*context*/, double n) {
  return n;
}

}  // namespace cashier
