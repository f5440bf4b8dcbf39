// First: the records before any Qt header.
#include "core/models/category.h"
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/settings/domain/pos_settings.h"

namespace cashier {
namespace {

core::Product product(const std::string& id, const std::string& name, const std::string& category,
                      bool available = true) {
  core::Product p;
  p.id = id;
  p.name = name;
  p.categoryId = category;
  p.isAvailable = available;
  p.barcode = "478000000" + id;
  return p;
}

core::Category category(const std::string& id, const std::string& name) {
  core::Category c;
  c.id = id;
  c.name = name;
  return c;
}

std::string idsOf(const core::List<core::Product>& products) {
  std::string out;
  for (const auto& p : products) out += (out.empty() ? "" : ",") + p.id;
  return out;
}

TEST(VisibleProducts, KeepAvailableOnesOfTheCategoryWhoseNameHoldsTheSearch) {
  const core::List<core::Product> menu(
      {product("1", "Coca-Cola 0.5", "drinks"), product("2", "Pepsi COLA", "drinks"),
       product("3", "Cola cake", "desserts"), product("4", "Cola zero", "drinks", false),
       product("5", "Choy", "drinks")});
  struct Case {
    const char* name;
    std::optional<std::string> category;
    QString search;
    std::string ids;
  } cases[] = {
      {"everything available", std::nullopt, QString(), "1,2,3,5"},
      {"one category", "drinks", QString(), "1,2,5"},
      {"any letter case, within the category", "drinks", QStringLiteral("cola"), "1,2"},
      {"all categories", std::nullopt, QStringLiteral("  COLA "), "1,2,3"},
      {"codes are not names", std::nullopt, QStringLiteral("4780000001"), ""},
      {"blank search is none", "desserts", QStringLiteral("   "), "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idsOf(visibleProducts(menu, c.category, c.search)), c.ids);
    EXPECT_EQ(visibleProductCount(menu, c.category, c.search),
              static_cast<int64_t>(std::count(c.ids.begin(), c.ids.end(), ',') +
                                   (c.ids.empty() ? 0 : 1)));
  }
}

TEST(ProductGrid, PaintsThousandsOfCardsWithoutAWidgetEachAndHandsTheTappedProduct) {
  std::vector<core::Product> many;
  for (int i = 0; i < 5000; ++i) {
    many.push_back(product("p" + std::to_string(i), "Taom " + std::to_string(i), "c1"));
  }
  ProductGrid grid;
  grid.resize(800, 600);
  grid.setGridLayout({.columns = 4, .gap = 8, .aspectRatio = 2.0});
  std::vector<std::string> tapped;
  grid.setOnTap([&](const core::Product& p) { tapped.push_back(p.id); });
  grid.setProducts(core::List<core::Product>(many));
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  EXPECT_EQ(grid.model()->rowCount(), 5000);
  EXPECT_LT(grid.findChildren<QWidget*>().size(), 20);
  // Four to a row: the sixth card starts the second row.
  const QRect sixth = grid.cardRect(5);
  EXPECT_EQ(sixth.left(), grid.cardRect(1).left());
  EXPECT_GT(sixth.top(), grid.cardRect(1).top());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, sixth.center());
  EXPECT_EQ(tapped, std::vector<std::string>{"p5"});

  // A new list keeps the cards of ids it still holds.
  many.erase(many.begin());
  many[0].name = "Renamed";
  grid.setProducts(core::List<core::Product>(many));
  EXPECT_EQ(grid.model()->rowCount(), 4999);
  EXPECT_EQ(grid.productAt(0).name, "Renamed");
}

TEST(MenuColumn, ShowsTilesUntilACategoryAllOrASearchAndCallsBack) {
  QWidget window;
  window.resize(1000, 700);
  auto* search = new QWidget;
  auto* products = new QWidget;
  std::vector<std::string> calls;
  auto* column = new MenuColumn(
      search, products,
      {.onCategory = [&](const std::string& id) { calls.push_back("category " + id); },
       .onAll = [&] { calls.push_back("all"); },
       .onBackToTiles = [&] { calls.push_back("back"); }},
      &window);
  column->resize(1000, 700);
  window.show();
  const core::List<core::Category> categories(
      {category("c1", "Ichimliklar"), category("c2", "Salatlar")});
  struct Case {
    const char* name;
    CategoryPosition position;
    std::optional<std::string> selected;
    bool all;
    QString search;
    bool products;
    const char* categoriesKey;
  } cases[] = {
      {"tiles", CategoryPosition::grid, std::nullopt, false, QString(), false,
       "menu-category-tiles"},
      {"tiles stay for a blank search", CategoryPosition::grid, std::nullopt, false,
       QStringLiteral("  "), false, "menu-category-tiles"},
      {"one character leaves the tiles", CategoryPosition::grid, std::nullopt, false,
       QStringLiteral("a"), true, "menu-back-to-tiles"},
      {"the All tile", CategoryPosition::grid, std::nullopt, true, QString(), true,
       "menu-back-to-tiles"},
      {"a category", CategoryPosition::grid, "c2", false, QString(), true, "menu-back-to-tiles"},
      {"a bar on top", CategoryPosition::top, std::nullopt, false, QString(), true,
       "menu-category-bar"},
      {"a sidebar", CategoryPosition::side, std::nullopt, false, QString(), true,
       "menu-category-sidebar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    column->setState({.position = c.position,
                      .categories = categories,
                      .selectedCategoryId = c.selected,
                      .allLabel = QStringLiteral("All"),
                      .showAllProducts = c.all,
                      .searchText = c.search});
    QApplication::processEvents();
    EXPECT_EQ(column->showsProducts(), c.products);
    EXPECT_EQ(products->isVisible(), c.products);
    EXPECT_TRUE(search->isVisible());
    EXPECT_NE(column->findChild<QWidget*>(QString::fromLatin1(c.categoriesKey)), nullptr);
  }

  column->setState({.position = CategoryPosition::grid,
                    .categories = categories,
                    .allLabel = QStringLiteral("All")});
  QApplication::processEvents();
  QTest::mouseClick(column->findChild<QWidget*>(QStringLiteral("c2")), Qt::LeftButton);
  QTest::mouseClick(column->findChild<QWidget*>(QStringLiteral("category-tile-all")),
                    Qt::LeftButton);
  column->setState({.position = CategoryPosition::grid,
                    .categories = categories,
                    .selectedCategoryId = "c1",
                    .allLabel = QStringLiteral("All")});
  QApplication::processEvents();
  QTest::mouseClick(column->findChild<QWidget*>(QStringLiteral("menu-back-to-tiles")),
                    Qt::LeftButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"category c2", "all", "back"}));
}

TEST(MenuColumn, TheSearchRowLeadsInItsHeaderBarAndTheSurfacesAreInset) {
  struct Width {
    double window;
    double padding;
  } widths[] = {{800, 10}, {1300, 13}, {2000, 16}, {500, 10}, {2600, 16}};
  for (const Width& w : widths) EXPECT_EQ(menuSurfacePadding(w.window), w.padding) << w.window;

  QWidget window;
  window.resize(1300, 800);
  auto* search = new QWidget;
  auto* products = new QWidget;
  auto* column = new MenuColumn(search, products, {}, &window);
  column->resize(1300, 800);
  window.show();
  const auto within = [&](const QString& key) {
    QWidget* w = column->findChild<QWidget*>(key);
    return w ? QRect(w->mapTo(column, QPoint(0, 0)), w->size()) : QRect();
  };
  struct Case {
    const char* name;
    CategoryPosition position;
    std::optional<std::string> selected;
  } cases[] = {
      {"top", CategoryPosition::top, std::nullopt},
      {"side", CategoryPosition::side, std::nullopt},
      {"grid products", CategoryPosition::grid, "c1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    column->setState({.position = c.position,
                      .categories = core::List<core::Category>({category("c1", "Ichimliklar")}),
                      .selectedCategoryId = c.selected,
                      .allLabel = QStringLiteral("All")});
    QApplication::processEvents();
    const QRect header = within(QStringLiteral("menu-header-bar"));
    EXPECT_EQ(header.top(), 0);
    EXPECT_EQ(header.height(), 76);
    const QRect box = within(QStringLiteral("menu-search-box"));
    EXPECT_TRUE(header.contains(box)) << "the search row sits in the header bar";
    EXPECT_EQ(box.right(), header.right() - 13);
    const QRect area = QRect(products->mapTo(column, QPoint(0, 0)), products->size());
    EXPECT_GE(area.top(), header.bottom() + 13) << "below the header, inset";
    EXPECT_EQ(area.right(), column->width() - 1 - 13);
    if (c.position == CategoryPosition::top) {
      const QRect chips = within(QStringLiteral("menu-category-bar"));
      EXPECT_EQ(chips.top(), header.bottom() + 1 + 12) << "12 under the header";
      EXPECT_EQ(chips.left(), 13);
      EXPECT_GT(area.top(), chips.bottom());
    }
    if (c.position == CategoryPosition::grid) {
      const QRect back = within(QStringLiteral("menu-back-to-tiles"));
      EXPECT_TRUE(header.contains(back)) << "the way back leads the header bar";
      EXPECT_LT(back.right(), box.left());
    }
  }
}

}  // namespace
}  // namespace cashier
