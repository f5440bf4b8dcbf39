#pragma once

// Stand-in for the receipt's typography and layout formulas, which the
// product grid's work brings; drop this header for theirs once it lands.

#include <QWidget>
#include <algorithm>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"

namespace cashier {

/// The receipt column's text sizes and line padding, before the settings
/// scale; each follows its settings key's change from its default.
struct ReceiptTypography {
  double headerValueSize = 15;
  double headerLabelSize = 12;
  double lineTitleSize = 15;
  double lineDetailSize = 14;
  double lineTotalSize = 15;
  double lineNoteSize = 11;
  double lineVerticalPadding = 10;
  double subtotalLabelSize = 14;
  double subtotalValueSize = 18;
  double totalLabelSize = 15;
  double moneyRowSize = 13;
  double totalValueSize = 24;

  bool operator==(const ReceiptTypography&) const = default;
};

[[nodiscard]] inline double receiptTotalFontSize(double windowWidth) {
  return std::clamp(windowWidth * 0.022, 24.0, 38.0);
}

[[nodiscard]] inline ReceiptTypography receiptTypographyFor(const PosSettings& p,
                                                            double baseTotalSize) {
  const auto size = [](double v) { return std::max(v, 6.0); };
  return {
      .headerValueSize = size(15 + p.cartHeaderSize - 18),
      .headerLabelSize = size(12 + p.cartHeaderSize - 18),
      .lineTitleSize = size(15 + p.cartItemTitleSize - 14),
      .lineDetailSize = size(14 + p.cartItemSubtitleSize - 12),
      .lineTotalSize = size(15 + p.cartItemPriceSize - 14),
      .lineNoteSize = size(11 + p.cartItemSubtitleSize - 12),
      .lineVerticalPadding = std::max(10 + p.cartItemPadding - 8, 0.0),
      .subtotalLabelSize = size(14 + p.cartTotalLabelSize - 14),
      .subtotalValueSize = size(18 + p.cartTotalValueSize - 18),
      .totalLabelSize = size(15 + p.cartTotalLabelSize - 14),
      .moneyRowSize = size(13 + p.cartTotalLabelSize - 14),
      .totalValueSize = size(baseTotalSize + p.cartTotalValueSize - 18),
  };
}

/// The typography of the screen `context` is on.
[[nodiscard]] inline ReceiptTypography receiptTypography(const QWidget* context) {
  const PosSettingsScope* scope = PosSettingsScope::nearest(context);
  const auto window = scope ? scope->windowSize() : std::nullopt;
  return receiptTypographyFor(ps(context), receiptTotalFontSize(window ? window->width() : 0));
}

[[nodiscard]] inline double guestGroupSum(const GuestGroup& group) {
  double sum = 0;
  for (const auto& line : group.lines) sum += line.item.totalPrice;
  return sum;
}

}  // namespace cashier
