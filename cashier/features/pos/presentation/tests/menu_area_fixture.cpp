#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/locale_notifier.h"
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
  navigator.reset();
  OrderEngineTest::TearDown();
}

TerminalMenuArea* MenuAreaTest::show(QSize size, bool mobile,
                                     std::function<void(PosSettings&)> change) {
  navigator->resize(size);
  scope = makeConsumerWidget<PosSettingsScope>(*container);
  area = makeConsumerWidget<TerminalMenuArea>(
      *container, mobile, TerminalMenuArea::Actions{.onProduct = [this](const core::Product& p) {
        tapped.push_back(p.id);
      }});
  scope->setChild(area);
  (void)navigator->push(pageRoute(scope, QStringLiteral("terminal")));
  navigator->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
  updateSettings(area, [change](const PosSettings& s) {
    PosSettings next = s;
    if (change) change(next);
    return next;
  });
  // The holder saves the change once it has read the stored record: from
  // then on what it publishes stays.
  const auto preferences = container->read(preferencesProvider);
  EXPECT_TRUE(test_support::waitUntil([&] {
    return preferences->getString(kPosSettingsKey) == scope->state().stored()->toJsonText();
  }));
  settle();
  return area;
}

void MenuAreaTest::loadMenu() {
  categoriesFeed.add(MenuRepository::Categories(
      {section("c1", "Ichimliklar"), section("c2", "Salatlar"), section("c3", "Issiq taomlar")}));
  productsFeed.add(MenuRepository::Products({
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
    return area->productGrid()->model()->rowCount() == 8 &&
           (area->findChild<QWidget*>(QStringLiteral("menu-category-c3")) ||
            area->findChild<QWidget*>(QStringLiteral("terminal-chip-c3")));
  }));
  settle();
}

void MenuAreaTest::setLocale(int index) {
  container->read(localeProvider.notifier())
      .setState(supportedLocales()[static_cast<size_t>(index)]);
  settle();
}

std::vector<std::string> MenuAreaTest::gridIds() const {
  std::vector<std::string> ids;
  ProductGrid* grid = area->productGrid();
  for (int row = 0; row < grid->model()->rowCount(); ++row) ids.push_back(grid->productAt(row).id);
  return ids;
}

std::vector<QString> MenuAreaTest::counts() const {
  std::vector<QString> texts;
  for (auto* label : navigator->findChildren<QLabel*>(QStringLiteral("dish-count"))) {
    if (label->isVisibleTo(navigator.get())) texts.push_back(label->text());
  }
  return texts;
}

void MenuAreaTest::type(const QString& text) {
  area->searchField()->setText(text);
  settle();
}

void MenuAreaTest::tap(const QString& key) {
  QWidget* w = find(key);
  ASSERT_NE(w, nullptr) << key.toStdString();
  QTest::mouseClick(w, Qt::LeftButton);
  settle();
}

}  // namespace cashier
