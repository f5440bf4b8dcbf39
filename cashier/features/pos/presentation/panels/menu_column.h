#pragma once

// First: the records before any Qt header.
#include "core/models/category.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "core/records/list.h"

class QBoxLayout;

namespace cashier {

/// Whether the tile layout shows its category tiles rather than products:
/// nothing chosen and nothing searched.
[[nodiscard]] bool menuGridShowsTiles(bool showAllProducts, const QString& searchText,
                                      const std::optional<std::string>& selectedCategoryId);
/// The inset of the menu's surfaces for a window width: 1 % of it, within 10…16.
[[nodiscard]] double menuSurfacePadding(double windowWidth);

/// What the menu column shows; its owner hands a new one for every change.
struct MenuColumnState {
  CategoryPosition position = CategoryPosition::top;
  core::List<core::Category> categories{};
  std::optional<std::string> selectedCategoryId{};
  QString allLabel{};
  bool showAllProducts = false;
  QString searchText{};
  /// The tooltip of the way back to the tiles.
  QString backTooltip{};

  bool operator==(const MenuColumnState&) const = default;
};

/// What the column calls back; a dish count is a widget made for a category
/// id (none for all categories), owned by the column.
struct MenuColumnActions {
  std::function<void(const std::string& categoryId)> onCategory{};
  std::function<void()> onAll{};
  std::function<void()> onBackToTiles{};
  std::function<QWidget*(const std::optional<std::string>& categoryId)> dishCount{};
};

/// A header bar with the search row, then the categories and the product
/// area: a bar of chips under the header, a sidebar, or tiles that give way
/// to the products once one is chosen or something is searched (the way back
/// then leads the header bar).
///
/// Keys: "menu-header-bar", "menu-search-box", "menu-category-bar",
/// "menu-category-sidebar", "menu-category-tiles", "menu-category-<id>",
/// "menu-category-all", "menu-back-to-tiles".
class MenuColumn : public QWidget {
  Q_OBJECT

 public:
  MenuColumn(QWidget* searchBar, QWidget* productArea, MenuColumnActions actions,
             QWidget* parent = nullptr);

  /// Builds the column again, unless the state, the window's size, the scale
  /// and the colours are those of the last build; a change of the choice
  /// alone moves the cells' look in place. A column not shown yet builds
  /// when it shows.
  void setState(const MenuColumnState& state);
  [[nodiscard]] const MenuColumnState& state() const { return m_state; }
  /// Whether the product area is shown now (not in tile mode).
  [[nodiscard]] bool showsProducts() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct BuiltFrom;

  void rebuild();
  /// Whether `next` differs from the built state in the choice alone, which
  /// the cells then take in place.
  [[nodiscard]] bool choiceAloneChanged(const MenuColumnState& next);
  void moveChoice();
  /// Whether `next` differs from the built state in the categories of a bar
  /// alone, which then is made again without the rest of the column.
  [[nodiscard]] bool barCategoriesAloneChanged(const MenuColumnState& next);
  void rebuildCategoryBar();
  [[nodiscard]] QWidget* makeCategoryBar();
  [[nodiscard]] BuiltFrom buildInputs();
  void fillCategoryList(QBoxLayout* list);
  QWidget* makeTiles();
  QWidget* categoryCell(const QString& name, const std::optional<std::string>& id, bool selected,
                        std::function<void()> onTap, bool tile);
  [[nodiscard]] int tileColumns() const;

  QPointer<QWidget> m_searchBar;
  QPointer<QWidget> m_productArea;
  MenuColumnActions m_actions;
  MenuColumnState m_state;
  std::optional<CategoryPosition> m_builtFor;
  QWidget* m_body = nullptr;
  /// The bar of chips on top and the box that holds it, while built.
  QPointer<QWidget> m_categoryBar;
  QPointer<QLayout> m_categoryBarBox;
  int m_builtColumns = 0;
  std::shared_ptr<const BuiltFrom> m_builtFrom;
  /// The chips or sidebar entries of the last build, by category id (none
  /// for "All").
  std::vector<std::pair<std::optional<std::string>, QPointer<QWidget>>> m_cells;
  // The choice the cells showed before this build and the one they show, so
  // that a chip or an entry made anew moves from its old look to its new one.
  std::optional<std::optional<std::string>> m_shownSelection;
  std::optional<std::optional<std::string>> m_previousSelection;
};

}  // namespace cashier
