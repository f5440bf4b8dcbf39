// The terminal's menu side driven as a cashier would, over the real order
// engine; the menu lists are fed by the test so that every loading state can
// be shown. The pictures land in build/screenshots/menu_*.png.

// First: the records before any Qt header.
#include "core/models/combo.h"
#include "core/models/product.h"

#include "cashier/features/pos/tests/order_engine_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/presentation/marking_prompt_dialog.h"
#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

core::Product dish(const std::string& id, const std::string& name, const std::string& category,
                   double price, bool available = true) {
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

class MenuAreaTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    container = makeContainer(
        client,
        {allProductsProvider.overrideWith([this](Ref&) { return productsFeed.stream(); }),
         categoriesProvider.overrideWith([this](Ref&) { return categoriesFeed.stream(); })});
    navigator = std::make_unique<Navigator>(timers);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    navigator->setAutoFillBackground(true);
  }
  void TearDown() override {
    navigator.reset();
    OrderEngineTest::TearDown();
  }

  // The menu area in a settings holder on the navigator, `size` large.
  TerminalMenuArea* show(QSize size, bool mobile = false,
                         std::function<void(PosSettings&)> change = {}) {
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
  void loadMenu() {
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
  void setLocale(int index) {
    container->read(localeProvider.notifier())
        .setState(supportedLocales()[static_cast<size_t>(index)]);
    settle();
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    for (W* w : navigator->findChildren<W*>(key)) {
      if (w->isVisibleTo(navigator.get())) return w;
    }
    return nullptr;
  }
  std::vector<std::string> gridIds() const {
    std::vector<std::string> ids;
    ProductGrid* grid = area->productGrid();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
      ids.push_back(grid->productAt(row).id);
    return ids;
  }
  std::vector<QString> counts() const {
    std::vector<QString> texts;
    for (auto* label : navigator->findChildren<QLabel*>(QStringLiteral("dish-count"))) {
      if (label->isVisibleTo(navigator.get())) texts.push_back(label->text());
    }
    return texts;
  }
  void type(const QString& text) {
    area->searchField()->setText(text);
    settle();
  }
  void tap(const QString& key) {
    QWidget* w = find(key);
    ASSERT_NE(w, nullptr) << key.toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
  }

  StreamController<MenuRepository::Products> productsFeed;
  StreamController<MenuRepository::Categories> categoriesFeed;
  std::unique_ptr<Navigator> navigator;
  PosSettingsScope* scope = nullptr;
  TerminalMenuArea* area = nullptr;
  std::vector<std::string> tapped;
};

const char* const kLanguages[] = {"en", "ru", "uz", "uzCyrl"};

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

  tap(QStringLiteral("menu-category-all"));
  EXPECT_EQ(gridIds().size(), 8u) << "every available product";
  type(QStringLiteral("osh"));
  tap(QStringLiteral("menu-back-to-tiles"));
  EXPECT_TRUE(area->searchField()->text().isEmpty());
  EXPECT_NE(find(QStringLiteral("menu-category-tiles")), nullptr);
}

TEST_F(MenuAreaTest, ACategoryAndASearchNarrowTheGridAndEveryDishCount) {
  show({1280, 800}, false, [](PosSettings& s) { s.categoryPosition = CategoryPosition::side; });
  loadMenu();
  EXPECT_EQ(counts(),
            (std::vector<QString>{QStringLiteral("8 dishes"), QStringLiteral("3 dishes"),
                                  QStringLiteral("2 dishes"), QStringLiteral("3 dishes")}));
  tap(QStringLiteral("menu-category-c1"));
  type(QStringLiteral("COLA"));
  EXPECT_EQ(gridIds(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(counts(),
            (std::vector<QString>{QStringLiteral("3 dishes"), QStringLiteral("2 dishes"),
                                  QStringLiteral("1 dishes"), QStringLiteral("0 dishes")}));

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
  categoriesFeed.add(MenuRepository::Categories());
  productsFeed.add(MenuRepository::Products());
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

TEST_F(MenuAreaTest, AFrozenBillCoversTheMenuAndSwallowsTaps) {
  show({1280, 800});
  loadMenu();
  core::Order billed = sampleOrder("o1", core::OrderStatus::paymentWaiting);
  billed.waiterId = "w1";
  open(billed, 3);
  settle();
  QWidget* scrim = find(QStringLiteral("terminal-frozen-scrim"));
  ASSERT_NE(scrim, nullptr);
  ProductGrid* grid = area->productGrid();
  const QPoint card = grid->viewport()->mapTo(navigator.get(), grid->cardRect(0).center());
  QTest::mouseClick(navigator->childAt(card), Qt::LeftButton);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cardRect(0).center());
  EXPECT_TRUE(tapped.empty());
  test_support::saveScreenshot(*navigator, "menu_frozen");

  core::Order reopened = billed;
  reopened.status = core::OrderStatus::confirmed;
  engine().setState(current().copyWith({.order = reopened}));
  settle();
  EXPECT_EQ(find(QStringLiteral("terminal-frozen-scrim")), nullptr);
}

TEST_F(MenuAreaTest, PicturesInEveryLanguage) {
  struct Layout {
    const char* name;
    QSize size;
    bool mobile;
    CategoryPosition position;
  } layouts[] = {
      {"top", {1280, 800}, false, CategoryPosition::top},
      {"side", {1280, 800}, false, CategoryPosition::side},
      {"grid", {1280, 800}, false, CategoryPosition::grid},
      {"phone", {390, 844}, true, CategoryPosition::top},
  };
  for (int language = 0; language < 4; ++language) {
    setLocale(language);
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(layout.name);
      while (navigator->routes().size() > 0) navigator->removeRoute(navigator->routes().back());
      settle();
      show(layout.size, layout.mobile,
           [&](PosSettings& s) { s.categoryPosition = layout.position; });
      loadMenu();
      if (layout.mobile) {
        EXPECT_NE(find(QStringLiteral("terminal-category-chips")), nullptr);
        EXPECT_EQ(area->productGrid()->gridLayout().columns, 3) << "a phone without images";
      }
      test_support::saveScreenshot(*navigator,
                                   std::string("menu_") + layout.name + "_" + kLanguages[language]);
    }
  }
}

TEST_F(MenuAreaTest, TheMarkingDialogSaysWhyACodeWasRefusedAndEmptiesTheField) {
  show({1280, 800});
  core::Product water = dish("p10", "Suv 0.5", "c1", 4000);
  water.barcode = "4601234567890";
  water.requiresMarking = true;
  auto* dialog = new MarkingPromptDialog(water, {});
  auto answer = test_support::startTask(showDialog(area, dialog));
  settle();
  auto* field = find<QLineEdit>(QStringLiteral("marking-prompt-field"));
  ASSERT_NE(field, nullptr);
  struct Case {
    const char* name;
    QString typed;
    QString error;
  } cases[] = {
      {"another product's code", QStringLiteral("0104780000000017") + QStringLiteral("21X"),
       QStringLiteral("Bu markirovka boshqa tovarga tegishli")},
      {"a plain EAN-13", QStringLiteral("4601234567890"),
       QStringLiteral("Markirovka (GS1) kodi kerak — qayta skanerlang")},
      {"a blank text", QStringLiteral("   "),
       QStringLiteral("Markirovka (GS1) kodi kerak — qayta skanerlang")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClicks(field, c.typed);
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("marking-prompt-error"))->text(), c.error);
    EXPECT_TRUE(field->text().isEmpty());
  }
  test_support::saveScreenshot(*navigator, "menu_marking_dialog_error");
  QTest::keyClicks(field, QStringLiteral("0104601234567890") + QStringLiteral("21OK"));
  tap(QStringLiteral("marking-prompt-add"));
  ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
  ASSERT_TRUE(answer->value && *answer->value);
  EXPECT_EQ((*answer->value)->toString(),
            QStringLiteral("0104601234567890") + QStringLiteral("21OK"));
}

}  // namespace
}  // namespace cashier
