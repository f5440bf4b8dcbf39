#pragma once

#include "cashier/features/pos/domain/guest_groups.h"

class QWidget;

namespace cashier {

struct PosSettings;

// The sizes of the desktop menu and receipt that follow the window. All take
// logical units before the settings scale; the clamps are inclusive.

/// The desktop receipt column: 40 % of the window width, within 420…760.
[[nodiscard]] double receiptColumnWidth(double windowWidth);
/// The menu tiles' row height: 10 % of the window height, within 88…108.
[[nodiscard]] double menuTileRowHeight(double windowHeight);
/// The gap between menu tiles: 0.8 % of the window width, within 8…12.
[[nodiscard]] double menuTileGap(double windowWidth);
/// Columns of menu tiles at least 220 wide, `gap` apart, in `width`: at least 1.
[[nodiscard]] int menuTileColumns(double width, double gap);
/// The base size of the receipt total: 2.2 % of the window width, within 24…38.
[[nodiscard]] double receiptTotalFontSize(double windowWidth);

/// The receipt column's text sizes: each base size moved by how far its
/// setting stands from the setting's default, never below 6 (the padding
/// never below 0).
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

[[nodiscard]] ReceiptTypography receiptTypographyFor(const PosSettings& settings,
                                                     double baseTotalSize);
/// The typography of the settings published to `context` and of its
/// window's width, so a change of either moves every size together.
[[nodiscard]] ReceiptTypography receiptTypography(const QWidget* context);

/// What a guest group's lines come to, from 0.
[[nodiscard]] double guestGroupSum(const GuestGroup& group);

}  // namespace cashier
