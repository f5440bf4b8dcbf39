/*
 * Puts the terminal's menu area over the order engine's container with the product and category
 * lists replaced by streams the test feeds. Nothing loads until a test feeds them, which is how
 * the loading states can be held. The area has to be shown before the menu is loaded, because
 * loading waits on the area's own grid and category entries. The helpers that type, tap and load
 * settle the screen before they return.
 */
#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <QLabel>
#include <QLineEdit>

#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "ui_kit/app_theme.h"

namespace cashier {

core::Product dish(const std::string& id, const std::string& name, const std::string& category,
                   double price, bool available) {
  core::Product p;
  p.id = id;
  p.name = name;
  p.categoryId = category;
  p.price = price;
  p.isAvailable = available;
  return p;
}

core::Category section(const std::string& id, const std::string& name) {
  core::Category c;
  c.id = id;
  c.name = name;
  return c;
}

MenuAreaTest::MenuAreaTest() = default;
MenuAreaTest::~MenuAreaTest() = default;

// The base goes first, as the client and the timers used below are its own.
void MenuAreaTest::SetUp() {
  OrderEngineTest::SetUp();
  container = makeContainer(
      client, {allProductsProvider.overrideWith([this](Ref&) { return productsFeed.stream(); }),
               categoriesProvider.overrideWith([this](Ref&) { return categoriesFeed.stream(); })});
  navigator = std::make_unique<Navigator>(timers);
  ui_kit::AppTheme::light().applyTo(navigator.get());
  navigator->setAutoFillBackground(true);
}

void MenuAreaTest::TearDown() {
  // The widgets go before the base takes down what they were built on. The scope and area pointers
  // are not to be used after this.
  navigator.reset();
  OrderEngineTest::TearDown();
}

void MenuAreaTest::loadMenu() {
  categoriesFeed.add(core::List<core::Category>(
      {section("c1", "Ichimliklar"), section("c2", "Salatlar"), section("c3", "Issiq taomlar")}));
  // Three of the available names contain "cola" in differing case and over two categories; a
  // fourth, p4, is unavailable.
  productsFeed.add(core::List<core::Product>({
      dish("p1", "Coca-Cola 0.5", "c1", 12000),
      dish("p2", "Pepsi COLA", "c1", 11000),
      dish("p3", "Cola cake", "c2", 25000),
      dish("p4", "Cola zero", "c1", 12000, false),
      dish("p5", "Choy", "c1", 5000),
      dish("p6", "Achichuk", "c2", 15000),
      dish("p7", "Osh", "c3", 45000),
      dish("p8", "Lag'mon", "c3", 38000),
      dish("p9", "Manti", "c3", 32000),
  }));
  // Eight are available; the last category's entry is built.
  EXPECT_TRUE(test_support::waitUntil([&] {
    // A category's entry has one of three object names depending on the layout, so any one of them
    // will do.
    return area->productGrid()->model()->rowCount() == 8 &&
           (area->findChild<QWidget*>(QStringLiteral("menu-category-c3")) ||
            area->findChild<QWidget*>(QStringLiteral("c3")) ||
            area->findChild<QWidget*>(QStringLiteral("terminal-chip-c3")));
  }));
  settle();
}

std::vector<std::string> MenuAreaTest::gridIds() const {
  std::vector<std::string> ids;
  ProductGrid* grid = area->productGrid();
  // Read by model row, so the ids come in the grid's order.
  for (int row = 0; row < grid->model()->rowCount(); ++row) ids.push_back(grid->productAt(row).id);
  return ids;
}

std::vector<QString> MenuAreaTest::counts() const {
  std::vector<QString> texts;
  for (auto* label : navigator->findChildren<QLabel*>(QStringLiteral("dish-count"))) {
    // Labels that are hidden within the navigator are left out.
    if (label->isVisibleTo(navigator.get())) texts.push_back(label->text());
  }
  return texts;
}

void MenuAreaTest::type(const QString& text) {
  // Replaces the whole text in one change instead of key by key.
  area->searchField()->setText(text);
  settle();
}

void MenuAreaTest::tap(const QString& key) {
  QWidget* w = find(key);
  ASSERT_NE(w, nullptr) << key.toStdString();
  clickAt(w, w->rect().center());
  settle();
}

void MenuAreaTest::setOrder(const core::Order& order) {
  // Only the order is replaced; the rest of the state is carried over. Unlike the other helpers
  // this does not settle, so the caller has to.
  engine().setState(current().copyWith({.order = order}));
}

}  // namespace cashier
