#pragma once

// First: the records before any Qt header.
#include "core/models/category.h"
#include "core/models/product.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/product_grid_skeleton.h"
#include "core/records/list.h"

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace cashier {

class Consumer;
class MenuColumn;
class Timer;
class ProductGrid;
class ProductImagesToggle;

/// The menu side of the terminal: categories (a column on the desktop, chips
/// on a phone), the product search and the product grid in every state of
/// the menu data, the empty-menu diagnostic with its manual sync and, on the
/// desktop, the scrim over a bill frozen for payment.
///
/// Keys: "terminal-menu-area", "terminal-search-field", "terminal-category-chips",
/// "terminal-chip-all", "terminal-chip-<id>", "menu-tiles-message",
/// "products-failed", "menu-empty-diagnostic", "menu-sync-error", "menu-sync-button",
/// "terminal-frozen-scrim", "dish-count".
class TerminalMenuArea : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    /// A card was tapped.
    std::function<void(const core::Product&)> onProduct{};
    /// Enter in the search field, with its text.
    std::function<void(const QString&)> onSearchSubmitted{};
  };

  TerminalMenuArea(Consumer& consumer, bool mobile, Actions actions, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* searchField() const { return m_search; }
  /// Empties the field and lifts the filter.
  void clearSearch();
  /// Back to no category, no "All" and no search, as when the order went.
  void resetChoices();

  [[nodiscard]] const std::optional<std::string>& selectedCategoryId() const {
    return m_selectedCategoryId;
  }
  [[nodiscard]] bool showAllProducts() const { return m_showAllProducts; }
  [[nodiscard]] const QString& searchQuery() const { return m_searchQuery; }
  [[nodiscard]] ProductGrid* productGrid() const { return m_grid; }

  /// Runs a manual menu sync and reports it in a notice.
  QCoro::Task<> _runMenuSync();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class DishCount;
  class Diagnostic;

  void selectCategory(const std::optional<std::string>& id, bool all);
  void backToTiles();
  void rebuildMenu();
  void showProducts();
  void relayoutGrid();
  /// The band sweeps over the placeholders only once loading has lasted a
  /// while: a cache that answers sooner never pays for the sweep's pictures.
  void sweepPlaceholdersLater();
  void placeOverlays();
  QWidget* buildSearchBar();
  void applySearchSizes();
  QWidget* buildCategoryChips();
  void showNotice(const QString& text, std::chrono::milliseconds duration,
                  std::optional<QColor> background);

  Consumer& m_consumer;
  bool m_mobile;
  Actions m_actions;
  std::optional<std::string> m_selectedCategoryId;
  bool m_showAllProducts = false;
  QString m_searchQuery;
  bool m_frozen = false;
  /// The search field's corner radius and font size as last applied.
  std::optional<std::array<int, 2>> m_searchLook;

  QLineEdit* m_search = nullptr;
  QWidget* m_searchBar = nullptr;
  ProductImagesToggle* m_imagesToggle = nullptr;
  MenuColumn* m_column = nullptr;
  QWidget* m_chips = nullptr;
  QStackedWidget* m_products = nullptr;
  ProductGrid* m_grid = nullptr;
  ProductGridSkeleton* m_skeleton = nullptr;
  /// The page of the placeholders, plain until the sweep starts.
  QWidget* m_loading = nullptr;
  QWidget* m_shimmer = nullptr;
  std::unique_ptr<Timer> m_sweepStart;
  QLabel* m_failed = nullptr;
  Diagnostic* m_diagnostic = nullptr;
  QLabel* m_tilesMessage = nullptr;
  QWidget* m_tilesSpinner = nullptr;
  QWidget* m_scrim = nullptr;
};

}  // namespace cashier
