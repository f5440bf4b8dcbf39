#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <functional>

#include <QListView>

#include "core/records/list.h"

namespace cashier {

template <typename Item, typename Id, typename Hash>
class ListModelAdapter;

/// How the cards of a ProductGrid are laid out.
struct ProductGridLayout {
  int columns = 4;
  int gap = 8;
  /// Width over height of a card.
  double aspectRatio = 2.6;
  /// A fixed card height in place of the aspect ratio, when above 0.
  int rowHeight = 0;
  int padding = 0;
  double cardRadius = 8;
};

/// The products as cards, painted by one delegate over a list model (never a
/// widget per product); a tap calls the action with the product alone.
///
/// Key: "product-grid".
class ProductGrid : public QListView {
  Q_OBJECT

 public:
  using OnTap = std::function<void(const core::Product&)>;

  explicit ProductGrid(QWidget* parent = nullptr);
  ~ProductGrid() override;

  /// Changes only the cards that differ, by product id.
  void setProducts(const core::List<core::Product>& products);
  void setShowImages(bool showImages);
  void setGridLayout(const ProductGridLayout& layout);
  void setOnTap(OnTap onTap) { m_onTap = std::move(onTap); }

  [[nodiscard]] bool showImages() const { return m_showImages; }
  [[nodiscard]] const ProductGridLayout& gridLayout() const { return m_layout; }
  /// The product of the card at `row`.
  [[nodiscard]] const core::Product& productAt(int row) const;
  /// The card's rectangle in the viewport.
  [[nodiscard]] QRect cardRect(int row) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Delegate;

  void relayout();

  ListModelAdapter<core::Product, std::string, std::hash<std::string>>* m_model;
  ProductGridLayout m_layout;
  bool m_showImages = false;
  OnTap m_onTap;
};

}  // namespace cashier
