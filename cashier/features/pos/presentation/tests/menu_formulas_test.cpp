// The menu's pure rules: the window's clamped sizes and the receipt's
// typography, the grid's faces and columns, the cards' inner sizes, prices,
// counts and picture addresses.

// First: the records before any Qt header.
#include "core/models/order.h"
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/pos/presentation/panels/product_card_rules.h"
#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"

namespace cashier {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReceiptMetrics, ClampTheirShareOfTheWindow) {
  struct Case {
    double window;
    double column;
    double gap;
    double total;
  } widths[] = {
      {1000, 420, 8, 24},  {1280, 512, 10.24, 28.16}, {1600, 640, 12, 35.2},
      {2000, 760, 12, 38}, {2200, 760, 12, 38},
  };
  for (const Case& c : widths) {
    SCOPED_TRACE(c.window);
    EXPECT_DOUBLE_EQ(receiptColumnWidth(c.window), c.column);
    EXPECT_DOUBLE_EQ(menuTileGap(c.window), c.gap);
    EXPECT_DOUBLE_EQ(receiptTotalFontSize(c.window), c.total);
  }
  const std::pair<double, double> heights[] = {{1000, 100}, {800, 88}, {1200, 108}};
  for (const auto& [window, row] : heights) EXPECT_DOUBLE_EQ(menuTileRowHeight(window), row);
  const std::pair<double, double> paddings[] = {{800, 10}, {1300, 13}, {2000, 16}};
  for (const auto& [window, padding] : paddings) {
    EXPECT_DOUBLE_EQ(menuSurfacePadding(window), padding);
  }
}

TEST(ReceiptTypography, MovesEachBaseSizeByItsSettingAndKeepsTheFloors) {
  const auto values = [](const ReceiptTypography& t) {
    return std::vector<double>{t.headerValueSize,     t.headerLabelSize,   t.lineTitleSize,
                               t.lineDetailSize,      t.lineTotalSize,     t.lineNoteSize,
                               t.lineVerticalPadding, t.subtotalLabelSize, t.subtotalValueSize,
                               t.totalLabelSize,      t.moneyRowSize,      t.totalValueSize};
  };
  const PosSettings defaults;
  const std::vector<double> record =
      values(receiptTypographyFor(defaults, receiptTotalFontSize(1280)));
  const std::vector<double> expected{15, 12, 15, 14, 15, 11, 10, 14, 18, 15, 13, 28.16};
  ASSERT_EQ(record.size(), expected.size());
  for (size_t i = 0; i < record.size(); ++i) EXPECT_NEAR(record[i], expected[i], 1e-9) << i;

  PosSettings settings;
  settings.cartItemSubtitleSize = 4;
  settings.cartItemPadding = 0;
  settings.cartHeaderSize = 30;
  settings.cartTotalValueSize = 0;
  ReceiptTypography t = receiptTypographyFor(settings, 24);
  EXPECT_EQ(t.lineDetailSize, 6) << "14 - 8";
  EXPECT_EQ(t.lineNoteSize, 6) << "11 - 8 is raised to the floor";
  EXPECT_EQ(t.lineVerticalPadding, 2);
  EXPECT_EQ(t.headerValueSize, 27);
  EXPECT_EQ(t.totalValueSize, 6) << "24 - 18";
  settings.cartItemPadding = -4;
  EXPECT_EQ(receiptTypographyFor(settings, 24).lineVerticalPadding, 0);
}

TEST(GuestGroupSum, AddsTheLinesTotalsFromZero) {
  GuestGroup group;
  EXPECT_EQ(guestGroupSum(group), 0);
  for (const double total : {12000.0, 5500.5}) {
    GuestGroupLine line;
    line.item.totalPrice = total;
    group.lines.push_back(line);
  }
  EXPECT_DOUBLE_EQ(guestGroupSum(group), 17500.5);
}

TEST(ProductGridShape, TheFaceColumnsAndCellsFollowTheWindowAndTheSettings) {
  struct Case {
    const char* name;
    QSize window;
    int width;  // the grid's own
    bool images;
    int64_t crossAxis;
    double sidebar;
    ProductGridFace face;
    int columns;
    double ratio;  // 0: tiles of a fixed row height
  } cases[] = {
      {"narrow with pictures", {767, 900}, 700, true, 6, 100, ProductGridFace::pictures, 2, 0.86},
      {"narrow without", {767, 900}, 700, false, 1, 100, ProductGridFace::compact, 2, 1.9},
      {"768 without pictures gives tiles",
       {768, 900},
       700,
       false,
       4,
       100,
       ProductGridFace::tiles,
       3,
       0},
      {"R = 1100", {1600, 900}, 900, true, 4, 100, ProductGridFace::pictures, 4, 1.0},
      {"R = 1099.9", {1600, 900}, 900, true, 4, 100.1, ProductGridFace::pictures, 3, 1.0},
      {"R below 700", {1100, 700}, 600, true, 4, 100, ProductGridFace::pictures, 2, 1.0},
      {"portrait loses one", {1200, 1600}, 700, true, 4, 100, ProductGridFace::pictures, 2, 1.0},
      {"portrait keeps 2", {1200, 1600}, 700, true, 2, 100, ProductGridFace::pictures, 2, 1.0},
      {"portrait keeps 1", {1200, 1600}, 700, true, 1, 100, ProductGridFace::pictures, 1, 1.0},
      {"0 is one column", {1600, 900}, 900, true, 0, 100, ProductGridFace::pictures, 1, 1.0},
      {"12 is eight", {1600, 900}, 900, true, 12, 100, ProductGridFace::pictures, 8, 1.0},
      {"tiles: floor(1012 / 232)", {1600, 900}, 1000, false, 4, 100, ProductGridFace::tiles, 4, 0},
      {"tiles: a narrow grid still has one",
       {1600, 900},
       100,
       false,
       4,
       100,
       ProductGridFace::tiles,
       1,
       0},
      {"tiles: other counts clamped",
       {1600, 900},
       1000,
       false,
       12,
       100,
       ProductGridFace::tiles,
       8,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PosSettings settings;
    settings.productCrossAxisCount = c.crossAxis;
    settings.categorySidebarWidth = c.sidebar;
    settings.cartWidth = 400;
    settings.productAspectRatio = 1.0;
    const ProductGridShape shape = productGridShape(c.window, c.width, c.images, settings, 1.0);
    EXPECT_EQ(shape.layout.face, c.face);
    EXPECT_EQ(shape.layout.columns, c.columns);
    EXPECT_EQ(shape.layout.padding, 0) << "no outer margin";
    if (c.ratio > 0) {
      EXPECT_DOUBLE_EQ(shape.layout.aspectRatio, c.ratio);
      EXPECT_EQ(shape.layout.gap, 20) << "productGap";
    } else {
      EXPECT_EQ(shape.layout.rowHeight, 90);
      EXPECT_EQ(shape.layout.gap, static_cast<int>(std::lround(menuTileGap(c.window.width()))));
    }
  }
  EXPECT_EQ(menuTileColumns(219, 8), 1);
  EXPECT_EQ(menuTileColumns(456, 8), 2);
}

core::Product product(const std::string& id, double price) {
  core::Product p;
  p.id = id;
  p.name = "Osh";
  p.price = price;
  return p;
}

core::ProductVariant variant(double price) {
  core::ProductVariant v;
  v.id = "v" + std::to_string(price);
  v.price = price;
  return v;
}

// The amount as the till writes money, with its group separators.
QString amount(double value) {
  return QString::fromStdString(core::formatMoneyNumber(value));
}

TEST(PriceLabel, ShowsARangeAPerKiloPriceOrNoPrice) {
  core::AppConstants::setCurrencyCode("UZS");
  const QString none = QStringLiteral("Narx yo'q");
  struct Case {
    const char* name;
    core::Product product;
    QString label;
  };
  std::vector<Case> cases;
  cases.push_back({"a price", product("p", 12000), amount(12000) + QStringLiteral(" UZS")});
  for (const double bad : {0.0, -5.0, kNaN, kInf}) {
    cases.push_back({"no usable price", product("p", bad), none});
  }
  core::Product range = product("p", 0);
  range.variants =
      core::List<core::ProductVariant>({variant(30000), variant(kNaN), variant(18000)});
  cases.push_back(
      {"variants low to high, a bad one left out", range,
       amount(18000) + QStringLiteral(" UZS - ") + amount(30000) + QStringLiteral(" UZS")});
  core::Product same = product("p", 0);
  same.variants = core::List<core::ProductVariant>({variant(9000), variant(9000)});
  cases.push_back({"one price for all", same, amount(9000) + QStringLiteral(" UZS")});
  core::Product weighed = product("p", 0);
  weighed.productType = core::ProductType::weighted;
  cases.push_back({"weighed without any price", weighed, none});
  weighed.price = 40000;
  cases.push_back({"weighed by its price", weighed, amount(40000) + QStringLiteral(" UZS/kg")});
  weighed.pricePerKg = 52000;
  cases.push_back(
      {"weighed by its price per kilo", weighed, amount(52000) + QStringLiteral(" UZS/kg")});
  core::Product byWeight = product("p", 15000);
  byWeight.minWeight = 0.2;
  cases.push_back(
      {"a weight bound makes it weighed", byWeight, amount(15000) + QStringLiteral(" UZS/kg")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(priceLabelFor(c.product), c.label);
  }
  EXPECT_TRUE(isWeighedLike(byWeight));
}

core::OrderItem line(const std::string& product, int64_t quantity,
                     std::optional<std::string> combo = std::nullopt,
                     std::optional<std::string> instance = std::nullopt) {
  core::OrderItem item;
  item.id = product + std::to_string(quantity) + instance.value_or("");
  item.productId = product;
  item.quantity = quantity;
  item.comboId = std::move(combo);
  item.comboInstanceId = std::move(instance);
  return item;
}

TEST(CartCount, CountsCombosByCopyAndPlainProductsOutsideCombos) {
  core::Order order;
  order.items = core::List<core::OrderItem>({
      line("cola", 2),
      line("cola", 1, std::nullopt, ""),
      line("burger", 1, "menu1", "i1"),
      line("cola", 1, "menu1", "i1"),
      line("burger", 1, "menu1", "i2"),
      line("cola", 1, "menu1", "i2"),
  });
  CurrentOrderState state;
  state.order = order;
  core::Product menu = product("menu1", 50000);
  menu.productType = core::ProductType::combo;
  EXPECT_EQ(cartQtyOf(state, menu), 2) << "two copies, however many lines";
  EXPECT_EQ(cartQtyOf(state, product("cola", 1)), 3) << "its lines outside the combos";
  EXPECT_EQ(cartQtyOf(state, product("burger", 1)), 0);
  EXPECT_EQ(cartQtyOf(CurrentOrderState{}, product("cola", 1)), 0) << "no order";
}

TEST(ImageAddress, IsAWebAddressOnceTrimmedAndLoadsTrimmedAndLogsWithoutItsUser) {
  struct Case {
    std::optional<std::string> address;
    bool valid;
  } cases[] = {
      {std::nullopt, false},
      {"", false},
      {"   ", false},
      {"ftp://host/p.png", false},
      {"host.example/p.png", false},
      {"http://127.0.0.1/p.png", true},
      {"  https://127.0.0.1/p.png", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.value_or("(none)"));
    EXPECT_EQ(isValidImageUrl(c.address), c.valid);
  }
  EXPECT_EQ(imageAddressToLoad("  https://127.0.0.1/p.png "),
            QStringLiteral("https://127.0.0.1/p.png"));
  EXPECT_EQ(imageAddressToLog(QStringLiteral("http://ali:secret@127.0.0.1:8080/p.png")),
            QStringLiteral("http://127.0.0.1:8080/p.png"));
  EXPECT_EQ(imageAddressToLog(QStringLiteral("http://127.0.0.1/p.png")),
            QStringLiteral("http://127.0.0.1/p.png"));
}

TEST(CardMetrics, PictureCardsFitTheirInformationArea) {
  PosSettings settings;  // padding 8, title 20, price 20, description 12
  struct Case {
    double area;
    double inset;
    double plus;
    double title;
    double description;
    double price;
    bool described;
  } cases[] = {
      // 0.18 x 20 = 3.6 is below 4: 4 holds.
      {20, 4, 20, 10, 8, 10, false},
      {100, 8, 35.28, 20, 12, 20, true},
      {40, 7.2, 20, 10, 8, 10, false},
      {8, 4, 24, 10, 8, 10, false},  // nothing inside: the button's own size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    const PictureCardMetrics m = pictureCardMetrics(c.area, settings, 1.0, true);
    EXPECT_NEAR(m.inset, c.inset, 1e-9);
    EXPECT_NEAR(m.plus, c.plus, 1e-9);
    EXPECT_NEAR(m.title, c.title, 1e-9);
    EXPECT_NEAR(m.description, c.description, 1e-9);
    EXPECT_NEAR(m.price, c.price, 1e-9);
    EXPECT_EQ(m.showsDescription, c.described);
  }
  EXPECT_FALSE(pictureCardMetrics(100, settings, 1.0, false).showsDescription);
}

TEST(CardMetrics, CompactCardsShowTheStockRowAndDescriptionOnlyWhereTheyFit) {
  struct Case {
    double height;
    double inset;
    double plus;
    double title;
    double price;
    double stockRow;
    bool described;
  } cases[] = {
      {60, 8, 20, 15.84, 14.08, 0, false},  {70, 8, 22.68, 16, 15, 0, false},
      {80, 8, 26.88, 16, 15, 18.72, false}, {100, 8, 35.28, 16, 15, 26, false},
      {140, 8, 38, 16, 15, 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const CompactCardMetrics m = compactCardMetrics(c.height, true, true);
    EXPECT_NEAR(m.inset, c.inset, 1e-9);
    EXPECT_NEAR(m.plus, c.plus, 1e-9);
    EXPECT_NEAR(m.title, c.title, 1e-9);
    EXPECT_NEAR(m.price, c.price, 1e-9);
    EXPECT_NEAR(m.stockRow, c.stockRow, 1e-9);
    EXPECT_EQ(m.showsDescription, c.described);
  }
  const CompactCardMetrics bare = compactCardMetrics(100, false, true);
  EXPECT_EQ(bare.stockRow, 0) << "no badge, no row";
  EXPECT_TRUE(bare.showsDescription) << "the row's room goes to the description";
}

TEST(Placeholder, TakesTheFirstLetterAndAPaletteStableForTheName) {
  EXPECT_EQ(placeholderLetter(""), QStringLiteral("?"));
  EXPECT_EQ(placeholderLetter("osh"), QStringLiteral("O"));
  EXPECT_EQ(placeholderLetter("ўрик"), QStringLiteral("Ў"));
  // FNV-1a of the UTF-8 bytes, modulo 6.
  EXPECT_EQ(placeholderPaletteIndex(""), static_cast<int>(2166136261U % 6));
  EXPECT_EQ(placeholderPaletteIndex("a"), static_cast<int>(0xE40C292CU % 6));
  const PlaceholderMetrics small = placeholderMetrics(50);
  EXPECT_EQ(small.width, 80);
  EXPECT_EQ(small.circle, 44);
  EXPECT_NEAR(small.letter, 19.8, 1e-9);
  const PlaceholderMetrics large = placeholderMetrics(1000);
  EXPECT_EQ(large.width, 400);
  EXPECT_EQ(large.circle, 96);
  EXPECT_EQ(large.letter, 42);
  EXPECT_EQ(large.icon, 22);
}

TEST(CategoryIcon, ComparesTheKeyExactly) {
  EXPECT_EQ(categoryIcon("pizza"), ui_kit::Icon::localPizza);
  EXPECT_EQ(categoryIcon("drink"), ui_kit::Icon::localCafe);
  EXPECT_EQ(categoryIcon("Pizza"), ui_kit::Icon::restaurantMenu);
  EXPECT_EQ(categoryIcon(std::nullopt), ui_kit::Icon::restaurantMenu);
}

}  // namespace
}  // namespace cashier
