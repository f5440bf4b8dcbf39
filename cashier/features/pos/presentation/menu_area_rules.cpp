/*
 * Decides which products the menu shows and how their grid is laid out, working purely from its
 * arguments and keeping no state. The list and the count share one predicate and normalise the
 * search text the same way, so the two agree for equal input. The grid shape takes one of two
 * routes: cards held to an aspect ratio on narrow windows or with pictures on, and tiles of a set
 * row height otherwise.
 */
#include "cashier/features/pos/presentation/menu_area_rules.h"

#include <algorithm>
#include <cmath>

#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/settings/domain/pos_settings.h"

namespace cashier {

namespace {

constexpr int kNarrowBelow = 768;
constexpr int64_t kAutomaticColumns = 4;

// Expects a needle that is already trimmed and lowercased; only the product's name is lowercased
// here, so a raw needle with capitals would match nothing.
bool isVisible(const core::Product& product, const std::optional<std::string>& categoryId,
               const QString& needle) {
  if (!product.isAvailable) return false;
  if (categoryId && product.categoryId != *categoryId) return false;
  return needle.isEmpty() || QString::fromStdString(product.name).toLower().contains(needle);
}

}  // namespace

core::List<core::Product> visibleProducts(const core::List<core::Product>& products,
                                          const std::optional<std::string>& categoryId,
                                          const QString& search) {
  const QString needle = search.trimmed().toLower();
  std::vector<core::Product> kept;
  for (const core::Product& product : products) {
    if (isVisible(product, categoryId, needle)) kept.push_back(product);
  }
  return core::List<core::Product>(std::move(kept));
}

int64_t visibleProductCount(const core::List<core::Product>& products,
                            const std::optional<std::string>& categoryId, const QString& search) {
  const QString needle = search.trimmed().toLower();
  return std::count_if(products.begin(), products.end(), [&](const core::Product& product) {
    return isVisible(product, categoryId, needle);
  });
}

ProductGridShape productGridShape(QSize window, int availableWidth, bool showImages,
                                  const PosSettings& settings, double scale) {
  const bool narrow = window.width() < kNarrowBelow;
  const bool portrait = window.width() <= window.height();
  ProductGridShape shape;
  shape.layout.cardRadius = settings.productCardRadius * scale;
  shape.layout.padding = 0;
  if (narrow || showImages) {
    int columns = 2;
    if (!narrow) {
      if (settings.productCrossAxisCount == kAutomaticColumns) {
        // The room beside the categories and the receipt, as set, unscaled.
        const double room = window.width() - settings.categorySidebarWidth - settings.cartWidth;
        // With 220 for the categories and 360 for the receipt, a window 1280 wide leaves 700 and
        // gets 3 columns; one pixel less gives 2.
        columns = room < 700 ? 2 : (room < 1100 ? 3 : 4);
      } else {
        // Clamped before the cast to int: a stored 0 gives 1 column and 20 gives 8.
        columns = static_cast<int>(std::clamp<int64_t>(settings.productCrossAxisCount, 1, 8));
      }
      // A square window counts as portrait too. Four columns become 3, while 2 or a set 1 stay as
      // they are.
      if (portrait && columns > 2) --columns;
    }
    shape.layout.face = showImages ? ProductGridFace::pictures : ProductGridFace::compact;
    shape.layout.columns = columns;
    shape.layout.gap = static_cast<int>(std::lround(settings.productGap * scale));
    shape.layout.aspectRatio = narrow ? (showImages ? 0.86 : 1.9) : settings.productAspectRatio;
    shape.skeletonRows = 3;
    shape.skeletonBoxHeight = 0;
    return shape;
  }
  // Tiles take their gap and row height from the window's size; the gap setting and the scale play
  // no part on this route.
  const double gap = menuTileGap(window.width());
  const int rowHeight = static_cast<int>(std::lround(menuTileRowHeight(window.height())));
  int columns = 1;
  if (settings.productCrossAxisCount == kAutomaticColumns) {
    columns = menuTileColumns(availableWidth, gap);
  } else {
    columns = static_cast<int>(std::clamp<int64_t>(settings.productCrossAxisCount, 1, 8));
  }
  shape.layout.face = ProductGridFace::tiles;
  shape.layout.columns = columns;
  shape.layout.gap = static_cast<int>(std::lround(gap));
  shape.layout.rowHeight = rowHeight;
  shape.skeletonRows = 4;
  shape.skeletonBoxHeight = rowHeight;
  return shape;
}

}  // namespace cashier
