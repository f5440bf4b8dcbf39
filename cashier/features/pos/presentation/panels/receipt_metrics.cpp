/*
 * Works out the sizes of the menu and receipt from the window's dimensions and the cashier's text
 * settings. The window functions are plain clamped proportions; receiptTypography joins the two
 * sources by feeding the window's total size into receiptTypographyFor.
 */
#include "cashier/features/pos/presentation/panels/receipt_metrics.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"

namespace cashier {

namespace {

// The setting acts as an offset, not as a size. With a default of 16, a setting of 18 turns a base
// of 15 into 17, and a setting of 4 would give 3, which is raised to 6.
double sized(double base, double value, double byDefault, double floor = 6) {
  return std::max(floor, base + (value - byDefault));
}

}  // namespace

double receiptColumnWidth(double windowWidth) {
  return std::clamp(windowWidth * 0.4, 420.0, 760.0);
}

double menuTileRowHeight(double windowHeight) {
  return std::clamp(windowHeight * 0.10, 88.0, 108.0);
}

double menuTileGap(double windowWidth) {
  return std::clamp(windowWidth * 0.008, 8.0, 12.0);
}

// n tiles have n - 1 gaps between them, so one gap is added to the width before dividing. A width
// of 700 with a gap of 10 gives 710 / 230, so 3 columns, which take 680.
int menuTileColumns(double width, double gap) {
  return std::max(1, static_cast<int>(std::floor((width + gap) / (220 + gap))));
}

double receiptTotalFontSize(double windowWidth) {
  return std::clamp(windowWidth * 0.022, 24.0, 38.0);
}

// The total's window clamp comes before the setting's offset, so the result may leave 24…38. A
// window 2000 wide gives 44, clamped to 38, and a setting 4 above its default makes it 42.
ReceiptTypography receiptTypographyFor(const PosSettings& settings, double baseTotalSize) {
  const PosSettings defaults;
  const auto header = [&](double base) {
    return sized(base, settings.cartHeaderSize, defaults.cartHeaderSize);
  };
  const auto subtitle = [&](double base) {
    return sized(base, settings.cartItemSubtitleSize, defaults.cartItemSubtitleSize);
  };
  const auto totalLabel = [&](double base) {
    return sized(base, settings.cartTotalLabelSize, defaults.cartTotalLabelSize);
  };
  const auto totalValue = [&](double base) {
    return sized(base, settings.cartTotalValueSize, defaults.cartTotalValueSize);
  };
  return {
      .headerValueSize = header(15),
      .headerLabelSize = header(12),
      .lineTitleSize = sized(15, settings.cartItemTitleSize, defaults.cartItemTitleSize),
      .lineDetailSize = subtitle(14),
      .lineTotalSize = sized(15, settings.cartItemPriceSize, defaults.cartItemPriceSize),
      .lineNoteSize = subtitle(11),
      .lineVerticalPadding = sized(10, settings.cartItemPadding, defaults.cartItemPadding, 0),
      .subtotalLabelSize = totalLabel(14),
      .subtotalValueSize = totalValue(18),
      .totalLabelSize = totalLabel(15),
      .moneyRowSize = totalLabel(13),
      .totalValueSize = totalValue(baseTotalSize),
  };
}

ReceiptTypography receiptTypography(const QWidget* context) {
  const QWidget* window = context->window();
  return receiptTypographyFor(ps(context),
                              receiptTotalFontSize(window ? window->width() : context->width()));
}

double guestGroupSum(const GuestGroup& group) {
  double sum = 0;
  for (const GuestGroupLine& line : group.lines) sum += line.item.totalPrice;
  return sum;
}

}  // namespace cashier
