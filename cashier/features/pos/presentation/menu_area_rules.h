#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <cstdint>
#include <optional>
#include <string>

#include <QSize>
#include <QString>

#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "core/records/list.h"

namespace cashier {

struct PosSettings;

/// The products the menu shows, in list order: available ones, of the
/// category when one is given, whose name contains the trimmed search text
/// in any letter case. Codes and other-language names are not searched.
[[nodiscard]] core::List<core::Product> visibleProducts(
    const core::List<core::Product>& products, const std::optional<std::string>& categoryId,
    const QString& search);

/// How many of them there are, without building the list.
[[nodiscard]] int64_t visibleProductCount(const core::List<core::Product>& products,
                                          const std::optional<std::string>& categoryId,
                                          const QString& search);

/// The shape of the product grid, and of its skeleton while products load,
/// so that nothing jumps when they arrive. `window` is the window's size,
/// `availableWidth` the grid's own width.
struct ProductGridShape {
  ProductGridLayout layout;
  /// Rows of placeholder boxes in the skeleton.
  int skeletonRows = 3;
  /// The placeholder boxes' height; 0 follows the cards' aspect ratio.
  int skeletonBoxHeight = 100;
};

[[nodiscard]] ProductGridShape productGridShape(QSize window, int availableWidth, bool showImages,
                                                const PosSettings& settings, double scale);

}  // namespace cashier
