// The terminal's menu side driven as a cashier would, over the real order
// engine: browsing, searching and every loading state, the menu lists fed by
// the test.

// First: the fixture, whose records come before any Qt header.
#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/presentation/marking_prompt_dialog.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

TEST_F(MenuAreaTest, TilesGiveWayToProductsOnAChoiceOrASearchAndComeBack) {
  show({1280, 800}, false, [](PosSettings& s) { s.categoryPosition = CategoryPosition::grid; });
  loadMenu();
  EXPECT_NE(find(QStringLiteral("menu-category-tiles")), nullptr);
  EXPECT_FALSE(area->productGrid()->isVisibleTo(navigator.get()));
  test_support::saveScreenshot(*navigator, "menu_tiles");

  type(QStringLiteral("c"));
  EXPECT_TRUE(area->productGrid()->isVisibleTo(navigator.get()));
  EXPECT_EQ(gridIds(), (std::vector<std::string>{"p1", "p2", "p3", "p5", "p6"}))
      << "one character searches every category";
  type(QString());
  EXPECT_NE(find(QStringLiteral("menu-category-tiles")), nullptr);

  tap(QStringLiteral("category-tile-all"));
  EXPECT_EQ(gridIds().size(), 8u) << "every available product";
  type(QStringLiteral("osh"));
  tap(QStringLiteral("menu-back-to-tiles"));
  EXPECT_TRUE(area->searchField()->text().isEmpty());
  EXPECT_NE(find(QStringLiteral("menu-category-tiles")), nullptr);
}

TEST_F(MenuAreaTest, ACategoryAndASearchNarrowTheGridAndTheTilesCountTheDishes) {
  show({1280, 800}, false, [](PosSettings& s) { s.categoryPosition = CategoryPosition::grid; });
  loadMenu();
  EXPECT_EQ(counts(),
            (std::vector<QString>{QStringLiteral("8 dishes"), QStringLiteral("3 dishes"),
                                  QStringLiteral("2 dishes"), QStringLiteral("3 dishes")}));
  tap(QStringLiteral("c1"));
  type(QStringLiteral("COLA"));
  EXPECT_EQ(gridIds(), (std::vector<std::string>{"p1", "p2"}));

  // A tap adds the product alone.
  ProductGrid* grid = area->productGrid();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cardRect(1).center());
  EXPECT_EQ(tapped, std::vector<std::string>{"p2"});
}

TEST_F(MenuAreaTest, WhileProductsLoadTheSkeletonHasTheGridsShape) {
  show({1000, 700}, false, [](PosSettings& s) {
    s.categoryPosition = CategoryPosition::top;
    s.productCrossAxisCount = 4;
    s.productShowImages = false;
  });
  auto* skeleton = find<ProductGridSkeleton>(QStringLiteral("product-grid-skeleton"));
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->shape().layout.gap, 8);
  EXPECT_GE(skeleton->shape().layout.columns, 3);
  EXPECT_EQ(skeleton->shape().skeletonRows, 4);
  test_support::saveScreenshot(*navigator, "menu_skeleton");

  loadMenu();
  EXPECT_EQ(area->productGrid()->gridLayout().columns, skeleton->shape().layout.columns);
  // The skeleton takes the grid's shape from the grid's own rule.
  for (const QSize window : {QSize(767, 900), QSize(1280, 800)}) {
    SCOPED_TRACE(window.width());
    navigator->resize(window);
    settle();
    EXPECT_EQ(skeleton->shape().layout, area->productGrid()->gridLayout());
  }

  productsFeed.addError(std::make_exception_ptr(std::runtime_error("disk full")));
  settle();
  auto* failed = find<QLabel>(QStringLiteral("products-failed"));
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->text(), QStringLiteral("Failed to load products: disk full"));
}

TEST_F(MenuAreaTest, AnEmptyMenuOffersASyncThatShowsWhileItRuns) {
  server.route("GET", api("/menu/categories"))
      .answer(PosAnswer::jsonText(500, R"({"detail":"cloud unreachable"})").after(1s));
  show({1280, 800});
  categoriesFeed.add(core::List<core::Category>());
  productsFeed.add(core::List<core::Product>());
  settle();
  ASSERT_NE(find(QStringLiteral("menu-empty-diagnostic")), nullptr);
  auto* button = find<ui_kit::PosButton>(QStringLiteral("menu-sync-button"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->options().label, QStringLiteral("Re-pull menu"));

  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  EXPECT_EQ(button->options().label, QStringLiteral("Syncing…"));
  EXPECT_FALSE(button->options().onPressed) << "disabled while it runs";
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return button->options().label == QStringLiteral("Re-pull menu"); }));
  settle();
  auto* error = find<QLabel>(QStringLiteral("menu-sync-error"));
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->text().startsWith(QStringLiteral("Menu sync error: ")));
  QWidget* bar = navigator->messageBars().current();
  ASSERT_NE(bar, nullptr);
  test_support::saveScreenshot(*navigator, "menu_empty_sync_error");
}

}  // namespace
}  // namespace cashier
