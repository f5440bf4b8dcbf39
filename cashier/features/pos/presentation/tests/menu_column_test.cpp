// The menu column in its three placements as the terminal builds it, in
// English and Uzbek Cyrillic: chips, the sidebar with its icons, the tiles and
// the way back. The pictures land in build/screenshots/menu_column_*.png.

// First: the fixture, whose records come before any Qt header.
#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QVariantAnimation>
#include <utility>

#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

core::Category iconed(const std::string& id, const std::string& name,
                      std::optional<std::string> icon) {
  core::Category c = section(id, name);
  c.icon = std::move(icon);
  return c;
}

class MenuColumnTest : public MenuAreaTest {
 protected:
  void feed() {
    categoriesFeed.add(core::List<core::Category>(
        {iconed("pz", "Pitsa", "pizza"), iconed("dr", "Ichimliklar", "drink"),
         iconed("sl", "Salatlar", "salad"), iconed("cap", "Boshqa", "Pizza")}));
    productsFeed.add(core::List<core::Product>(
        {dish("p1", "Margarita", "pz", 60000), dish("p2", "Choy", "dr", 5000),
         dish("p3", "Achichuk", "sl", 15000), dish("p4", "Somsa", "cap", 8000)}));
    ASSERT_TRUE(test_support::waitUntil([&] {
      return area->productGrid()->model()->rowCount() == 4 &&
             (area->findChild<QWidget*>(QStringLiteral("menu-category-cap")) ||
              area->findChild<QWidget*>(QStringLiteral("cap")));
    }));
    settle();
  }
};

TEST_F(MenuColumnTest, EachPlacementShowsItsSelectorAndOnlyTheProductsOfTheGridGoBack) {
  struct Language {
    int index;
    const char* name;
    QString back;
  } languages[] = {{0, "en", QStringLiteral("Categories")},
                   {3, "uzCyrl", QStringLiteral("Категориялар")}};
  struct Placement {
    const char* name;
    CategoryPosition position;
    bool chooseAll;
    const char* selector;
    bool back;
  } placements[] = {
      {"top", CategoryPosition::top, false, "menu-category-bar", false},
      {"side", CategoryPosition::side, false, "menu-category-sidebar", false},
      {"tiles", CategoryPosition::grid, false, "menu-category-tiles", false},
      {"grid_products", CategoryPosition::grid, true, "product-grid", true},
  };
  for (const Language& language : languages) {
    setLocale(language.index);
    for (const Placement& placement : placements) {
      SCOPED_TRACE(std::string(language.name) + " " + placement.name);
      while (navigator->routes().size() > 0) navigator->removeRoute(navigator->routes().back());
      settle();
      show({1280, 800}, false, [&](PosSettings& s) { s.categoryPosition = placement.position; });
      feed();
      if (placement.chooseAll) tap(QStringLiteral("category-tile-all"));
      EXPECT_NE(find(QString::fromLatin1(placement.selector)), nullptr);
      auto* back = find<MenuBackButton>(QStringLiteral("menu-back-to-tiles"));
      EXPECT_EQ(back != nullptr, placement.back);
      if (back != nullptr) {
        EXPECT_EQ(back->size(), QSize(56, 52));
        EXPECT_EQ(back->toolTip(), language.back);
      }
      test_support::saveScreenshot(
          *navigator, std::string("menu_column_") + placement.name + "_" + language.name);
    }
  }
}

TEST_F(MenuColumnTest, AChosenChipOrEntryTakesItsLookOverTheMotionAndTheOldOneGivesItUp) {
  struct Placement {
    const char* name;
    CategoryPosition position;
  } placements[] = {{"chips", CategoryPosition::top}, {"sidebar", CategoryPosition::side}};
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.name);
    while (navigator->routes().size() > 0) navigator->removeRoute(navigator->routes().back());
    settle();
    show({1280, 800}, false, [&](PosSettings& s) { s.categoryPosition = placement.position; });
    feed();
    // Whichever kind of cell the placement makes: its choice and its motion.
    const auto cell = [&](const char* key) -> std::pair<const HoverMotion*, bool> {
      const QString name = QString::fromLatin1(key);
      if (auto* chip = find<CategoryChip>(name)) return {&chip->choice(), chip->selected()};
      if (auto* item = find<SidebarItem>(name)) return {&item->choice(), item->selected()};
      return {nullptr, false};
    };
    ASSERT_NE(cell("menu-category-all").first, nullptr);
    EXPECT_DOUBLE_EQ(cell("menu-category-all").first->level(), 1.0) << "chosen from the start";

    tap(QStringLiteral("menu-category-pz"));
    ASSERT_TRUE(test_support::waitUntil([&] { return cell("menu-category-pz").second; }));
    EXPECT_DOUBLE_EQ(cell("menu-category-pz").first->level(), 0.0) << "it starts from its old look";
    EXPECT_DOUBLE_EQ(cell("menu-category-all").first->level(), 1.0);
    for (const char* key : {"menu-category-pz", "menu-category-all"}) {
      auto* motion = find(QString::fromLatin1(key))
                         ->findChild<QVariantAnimation*>(QStringLiteral("choice-motion"));
      ASSERT_NE(motion, nullptr) << key;
      EXPECT_EQ(motion->duration(), 200);
      motion->setCurrentTime(100);
      EXPECT_GT(cell(key).first->level(), 0.0) << key;
      EXPECT_LT(cell(key).first->level(), 1.0) << key;
      motion->setCurrentTime(200);
    }
    EXPECT_DOUBLE_EQ(cell("menu-category-pz").first->level(), 1.0);
    EXPECT_DOUBLE_EQ(cell("menu-category-all").first->level(), 0.0);
    EXPECT_DOUBLE_EQ(cell("menu-category-dr").first->level(), 0.0) << "untouched, at rest";
  }
}

TEST_F(MenuColumnTest, TheSidebarShowsIconsByExactKeyAndTheTilesLeadWithAll) {
  show({1280, 800}, false, [](PosSettings& s) { s.categoryPosition = CategoryPosition::side; });
  feed();
  const auto iconOf = [&](const char* key) {
    auto* item = find<SidebarItem>(QString::fromLatin1(key));
    return item ? item->icon() : ui_kit::Icon::block;
  };
  EXPECT_EQ(iconOf("menu-category-all"), ui_kit::Icon::gridView);
  EXPECT_EQ(iconOf("menu-category-pz"), ui_kit::Icon::localPizza);
  EXPECT_EQ(iconOf("menu-category-dr"), ui_kit::Icon::localCafe);
  EXPECT_EQ(iconOf("menu-category-cap"), ui_kit::Icon::restaurantMenu)
      << "a capital letter is another key";
  EXPECT_TRUE(find<SidebarItem>(QStringLiteral("menu-category-all"))->selected());
  test_support::saveScreenshot(*navigator, "menu_column_sidebar_icons");

  while (navigator->routes().size() > 0) navigator->removeRoute(navigator->routes().back());
  settle();
  show({1280, 800}, false, [](PosSettings& s) { s.categoryPosition = CategoryPosition::grid; });
  feed();
  auto* tiles = find(QStringLiteral("menu-category-tiles"));
  ASSERT_NE(tiles, nullptr);
  const auto cells = tiles->findChildren<MenuTile*>();
  ASSERT_EQ(cells.size(), 5) << "one more than the categories";
  EXPECT_EQ(cells.front()->objectName(), QStringLiteral("category-tile-all"));
  EXPECT_EQ(cells[1]->objectName(), QStringLiteral("pz"));

  // Under the pointer its border goes green over the motion.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(cells[1], &enter);
  auto* motion = cells[1]->findChild<QVariantAnimation*>(QStringLiteral("hover-motion"));
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->duration(), 200);
  motion->setCurrentTime(200);
  EXPECT_TRUE(cells[1]->hover().hovered());
  EXPECT_DOUBLE_EQ(cells[1]->hover().level(), 1.0);
  test_support::saveScreenshot(*navigator, "menu_column_tile_hovered");

  // Blanks are no search; one letter is, and the way back empties it.
  type(QStringLiteral("   "));
  EXPECT_NE(find(QStringLiteral("menu-category-tiles")), nullptr);
  type(QStringLiteral("m"));
  EXPECT_EQ(find(QStringLiteral("menu-category-tiles")), nullptr);
  tap(QStringLiteral("menu-back-to-tiles"));
  EXPECT_TRUE(area->searchField()->text().isEmpty());
  EXPECT_NE(find(QStringLiteral("menu-category-tiles")), nullptr);
}

TEST(MenuColumnChips, AnUnknownChoiceSelectsNothingNotEvenAll) {
  QWidget window;
  window.resize(1280, 800);
  auto* column = new MenuColumn(new QWidget, new QWidget, {}, &window);
  column->resize(1280, 800);
  window.show();
  column->setState({.position = CategoryPosition::top,
                    .categories = core::List<core::Category>({section("c1", "Osh")}),
                    .selectedCategoryId = "ghost",
                    .allLabel = QStringLiteral("All")});
  QApplication::processEvents();
  const auto chips = column->findChildren<CategoryChip*>();
  ASSERT_EQ(chips.size(), 2);
  for (const CategoryChip* chip : chips)
    EXPECT_FALSE(chip->selected()) << chip->objectName().toStdString();
}

}  // namespace
}  // namespace cashier
