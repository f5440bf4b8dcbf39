#pragma once

// First: the records before any Qt header.
#include "cashier/features/pos/presentation/menu_area_rules.h"

#include <QWidget>

namespace cashier {

/// Placeholder boxes in the product grid's shape under a shimmer, while the
/// products load. Key: "product-grid-skeleton".
class ProductGridSkeleton : public QWidget {
  Q_OBJECT

 public:
  explicit ProductGridSkeleton(QWidget* parent = nullptr);
  void setShape(const ProductGridShape& shape);
  [[nodiscard]] const ProductGridShape& shape() const { return m_shape; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProductGridShape m_shape;
};

}  // namespace cashier
