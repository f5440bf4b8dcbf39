#include "cashier/features/pos/presentation/menu_area_rules.h"

#include <algorithm>
#include <cmath>

#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/settings/domain/pos_settings.h"

namespace cashier {

namespace {

constexpr int kPhoneBelow = 768;
constexpr int kTabletBelow = 1024;
constexpr int kMinCompactTileWidth = 220;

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
  const bool phone = window.width() < kPhoneBelow;
  const bool tablet = !phone && window.width() < kTabletBelow;
  const bool landscape = window.width() > window.height();
  ProductGridShape shape;
  shape.layout.cardRadius = settings.productCardRadius * scale;
  if (phone || showImages) {
    int columns =
        phone ? 2 : (tablet && !landscape ? 3 : static_cast<int>(settings.productCrossAxisCount));
    if (!showImages) ++columns;
    shape.layout.columns = std::max(1, columns);
    shape.layout.gap = static_cast<int>(std::lround(settings.productGap * scale));
    shape.layout.padding = shape.layout.gap;
    shape.layout.aspectRatio =
        showImages ? settings.productAspectRatio : settings.productCompactAspectRatio;
    shape.skeletonRows = 3;
    shape.skeletonBoxHeight = static_cast<int>(std::lround(100 * scale));
    return shape;
  }
  const int gap = static_cast<int>(std::lround(menuTileGap(window.width())));
  const int rowHeight = static_cast<int>(std::lround(menuTileRowHeight(window.height())));
  int columns = static_cast<int>(settings.productCrossAxisCount);
  // 4 asks for as many tiles of at least 220 as fit.
  if (columns == 4) {
    columns = std::max(1, (availableWidth + gap) / (kMinCompactTileWidth + gap));
  } else {
    columns = std::clamp(columns, 1, 8);
  }
  shape.layout.columns = columns;
  shape.layout.gap = gap;
  shape.layout.padding = 0;
  shape.layout.rowHeight = rowHeight;
  shape.skeletonRows = 4;
  shape.skeletonBoxHeight = rowHeight;
  return shape;
}

}  // namespace cashier
