/*
 * Picks a floating message bar's margins by layout: a fixed bottom gap, or on mobile a scaled one
 * plus the inset.
 */
#include "cashier/core/ui/message_bar_margin.h"

#include <QtGlobal>

#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/scaled_size.h"

namespace cashier {

namespace {

constexpr int kDesktopBottom = 41;
constexpr int kMobileBottom = 120;

}  // namespace

// Scaling only raises the mobile gap: a scaled 96 stays 120, and an inset of 34 then makes 154.
QMargins snackBarMarginAboveVersionPill(const QWidget* context, int left, int right) {
  if (!screenUsesMobileLayout(context)) return {left, 0, right, kDesktopBottom};
  const int bottom = qMax(kMobileBottom, qRound(scaledSize(context, kMobileBottom)));
  return {left, 0, right, bottom + BottomInsetScope::of(context)};
}

}  // namespace cashier
