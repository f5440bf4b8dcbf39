#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include <QListView>
#include <QPointer>

#include "cashier/features/pos/presentation/panels/product_card_rules.h"
#include "core/records/list.h"

class QVariantAnimation;

namespace cashier {

class AppLocalizations;
class Consumer;
struct LocalizedText;
class ProductImageLoader;
template <typename Item, typename Id, typename Hash>
class ListModelAdapter;

/// What the cells of a ProductGrid show: cards with a picture, compact cards
/// without one, or text tiles.
enum class ProductGridFace { pictures, compact, tiles };

/// How the cells of a ProductGrid are laid out.
struct ProductGridLayout {
  ProductGridFace face = ProductGridFace::tiles;
  int columns = 4;
  int gap = 8;
  /// Width over height of a card.
  double aspectRatio = 2.6;
  /// A fixed card height in place of the aspect ratio, when above 0.
  int rowHeight = 0;
  int padding = 0;
  double cardRadius = 8;

  bool operator==(const ProductGridLayout&) const = default;
};

/// The products as cards or tiles, painted by one delegate over a list model
/// (never a widget per product), each with how many of it the current order
/// holds; a tap calls the action with the product alone. Made with a
/// consumer, it follows the current order and redraws only the cells whose
/// count changed.
///
/// Key: "product-grid".
class ProductGrid : public QListView {
  Q_OBJECT

 public:
  using OnTap = std::function<void(const core::Product&)>;

  explicit ProductGrid(QWidget* parent = nullptr);
  explicit ProductGrid(Consumer& consumer, QWidget* parent = nullptr);
  ~ProductGrid() override;

  /// Changes only the cards that differ, by product id.
  void setProducts(const core::List<core::Product>& products);
  void setShowImages(bool showImages);
  void setGridLayout(const ProductGridLayout& layout);
  void setOnTap(OnTap onTap) { m_onTap = std::move(onTap); }
  /// Where pictures come from; the application's loader when none is given.
  void setImageLoader(ProductImageLoader* loader);

  [[nodiscard]] bool showImages() const { return m_showImages; }
  [[nodiscard]] const ProductGridLayout& gridLayout() const { return m_layout; }
  /// The product of the card at `row`.
  [[nodiscard]] const core::Product& productAt(int row) const;
  /// The card's rectangle in the viewport.
  [[nodiscard]] QRect cardRect(int row) const;
  /// How many of the card's product the order holds.
  [[nodiscard]] int64_t countAt(int row) const;
  /// The pointer is over the product's card.
  [[nodiscard]] bool isHovered(const std::string& productId) const {
    return m_hovered == productId && !productId.empty();
  }
  /// 0 at rest, 1 hovered, between while the change animates.
  [[nodiscard]] double hoverLevel(const std::string& productId) const;
  /// The card's size factor and ground as they are painted now.
  [[nodiscard]] double cardScaleAt(int row) const;
  [[nodiscard]] QColor cardGroundAt(int row) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  class Delegate;

  void relayout();
  void recount(const CartCounts& counts);
  void hover(const std::string& productId);
  void animate(std::map<std::string, double>& levels, const std::string& productId, double to,
               const QString& name);
  void pictureArrived(const QString& address);
  [[nodiscard]] ProductImageLoader& loader();
  [[nodiscard]] QString stockUnit(const core::Product& product) const;
  [[nodiscard]] QString text(const LocalizedText& text) const;
  [[nodiscard]] int rowOf(const std::string& productId) const;

  ListModelAdapter<core::Product, std::string, std::hash<std::string>>* m_model;
  ProductGridLayout m_layout;
  bool m_showImages = false;
  OnTap m_onTap;
  CartCounts m_counts;
  std::unordered_map<std::string, int64_t> m_shownCounts;
  std::string m_hovered;
  std::map<std::string, double> m_hoverLevels;
  std::map<std::string, double> m_fadeLevels;
  std::map<std::string, QPointer<QVariantAnimation>> m_animations;
  QPointer<ProductImageLoader> m_loader;
  /// Product ids by the picture address they wait for.
  std::unordered_map<std::string, std::vector<std::string>> m_waiting;
  const AppLocalizations* m_l10n = nullptr;
  mutable std::unordered_map<std::string, int> m_rows;
  mutable bool m_rowsDirty = true;
};

}  // namespace cashier
