#pragma once

#include <QMargins>

class QWidget;

namespace cashier {

/// The outer margins of a floating message bar shown from `context`: clear of
/// the version pill in the lower left corner, and of the tab bar and the
/// bottom system inset in a mobile layout.
[[nodiscard]] QMargins snackBarMarginAboveVersionPill(const QWidget* context, int left = 16,
                                                      int right = 16);

}  // namespace cashier
