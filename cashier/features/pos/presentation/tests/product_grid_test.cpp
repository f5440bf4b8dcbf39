// The product grid in the terminal's menu: the counts of the current order and
// the images switch. The pictures land in build/screenshots/grid_*.png.

// First: the fixture, whose records come before any Qt header.
#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QSignalSpy>
#include <QVariantAnimation>

#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/presentation/tests/lone_grid.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Adds nothing to the fixture: the subclass only gives these tests a suite name of their own,
// while area, container, show() and the other inherited members stay reachable.
class ProductGridOrderTest : public MenuAreaTest {};

// The name repeats the product id and the total follows from the fixed unit price, so a quantity
// of 4 gives 4000. With combo and instance left out the line is a plain one.
core::OrderItem orderLine(const std::string& id, const std::string& product, int64_t quantity,
                          std::optional<std::string> combo = std::nullopt,
                          std::optional<std::string> instance = std::nullopt) {
  core::OrderItem line;
  line.id = id;
  line.productId = product;
  line.productName = product;
  line.quantity = quantity;
  line.unitPrice = 1000;
  line.totalPrice = 1000.0 * static_cast<double>(quantity);
  line.comboId = std::move(combo);
  line.comboInstanceId = std::move(instance);
  return line;
}

TEST_F(ProductGridOrderTest, CountsFollowTheOrderAndOneChangedLineRedrawsOneCard) {
  show({1280, 800});
  loadMenu();
  ProductGrid* grid = area->productGrid();
  core::Order order = sampleOrder("o1", core::OrderStatus::confirmed);
  // Lines a and c share product p1, but c belongs to a combo. Were it counted, row 0 would read 3
  // instead of 2.
  order.items = core::List<core::OrderItem>(
      {orderLine("a", "p1", 2), orderLine("b", "p5", 1), orderLine("c", "p1", 1, "combo", "i1")});
  setOrder(order);
  settle();
  std::vector<int64_t> counts;
  for (int row = 0; row < grid->model()->rowCount(); ++row) counts.push_back(grid->countAt(row));
  // p1 p2 p3 p5 p6 p7 p8 p9: the combo's line does not count.
  EXPECT_EQ(counts, (std::vector<int64_t>{2, 0, 0, 1, 0, 0, 0, 0}));
  test_support::saveScreenshot(*navigator, "grid_counts_tiles");

  // The spy starts after the first order has settled, so it records only what the second order
  // causes.
  QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
  const auto widgets = grid->findChildren<QWidget*>().size();
  // Only line b differs, going from 1 to 4. Product p5 sits in row 3 because the menu has no p4,
  // so the single dataChanged must span row 3 to row 3.
  order.items = core::List<core::OrderItem>(
      {orderLine("a", "p1", 2), orderLine("b", "p5", 4), orderLine("c", "p1", 1, "combo", "i1")});
  setOrder(order);
  settle();
  // A hard assertion, since the next lines index the first recorded signal.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 3);
  EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 3);
  EXPECT_EQ(grid->countAt(3), 4);
  // An equal number of child widgets shows that a new count is not drawn by adding widgets to the
  // grid.
  EXPECT_EQ(grid->findChildren<QWidget*>().size(), widgets);
}

TEST_F(ProductGridOrderTest, TheImagesSwitchFlipsTheSettingSavesItAndTurnsTheGrid) {
  show({1280, 800});
  loadMenu();
  ProductGrid* grid = area->productGrid();
  // The click below flips whatever is set, so the test is only meaningful when it starts from
  // tiles.
  ASSERT_EQ(grid->gridLayout().face, ProductGridFace::tiles);
  QWidget* toggle = find(QStringLiteral("menuImagesToggle"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_NE(find(QStringLiteral("menuImagesOff")), nullptr);
  EXPECT_EQ(toggle->toolTip(), QStringLiteral("Show product images"));
  QTest::mouseClick(toggle, Qt::LeftButton);
  // The holder publishes on its next turn; the grid turns within it.
  QApplication::processEvents();
  EXPECT_TRUE(ps(area).productShowImages);
  EXPECT_EQ(grid->gridLayout().face, ProductGridFace::pictures);
  EXPECT_NE(find(QStringLiteral("menuImagesOn")), nullptr);
  EXPECT_EQ(toggle->toolTip(), QStringLiteral("Hide product images"));
  const auto preferences = container->read(preferencesProvider);
  // The stored text is polled, and value_or lets a key that is not written yet count as no match.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return preferences->getString(kPosSettingsKey)
               .value_or("")
               .find(R"("productShowImages":true)") != std::string::npos;
  }));
  // The same toggle pointer is read again, so the tooltip has to be translated in place, and to
  // the "hide" text because the images are still on.
  setLocale(3);
  settle();
  EXPECT_EQ(toggle->toolTip(), QStringLiteral("Расмларни яшириш"));
}

// The pictures of a grid served by the double on the loopback.

}  // namespace
}  // namespace cashier
