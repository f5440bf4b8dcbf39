// The product grid as a cashier meets it: the three faces, the counts of the
// current order, the hover, the pictures served by the POS-server double and
// the images switch. The pictures land in build/screenshots/grid_*.png.

// First: the fixture, whose records come before any Qt header.
#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVariantAnimation>

#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/product_image_loader.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "core/utils/logger.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using test_support::PosAnswer;

QByteArray png(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

core::Product item(const std::string& id, const std::string& name, double price) {
  core::Product p = dish(id, name, "c1", price);
  p.description = "Uyda tayyorlangan";
  return p;
}

// A product of each kind the cards draw differently.
std::vector<core::Product> sampler() {
  std::vector<core::Product> products;
  products.push_back(item("p1", "Osh", 45000));
  core::Product cola = item("p2", "Coca-Cola 0.5", 12000);
  cola.trackStock = true;
  cola.stock = 3;
  products.push_back(cola);
  core::Product meat = item("p3", "Qo'y go'shti", 0);
  meat.productType = core::ProductType::weighted;
  meat.pricePerKg = 98000;
  meat.trackStock = true;
  meat.stock = 0.5;
  products.push_back(meat);
  core::Product pizza = item("p4", "Pitsa", 0);
  pizza.productType = core::ProductType::variant;
  core::ProductVariant small;
  small.id = "s";
  small.price = 60000;
  core::ProductVariant large;
  large.id = "l";
  large.price = 42000;
  pizza.variants = core::List<core::ProductVariant>({small, large});
  products.push_back(pizza);
  core::Product gone = item("p5", "Somsa", 8000);
  gone.trackStock = true;
  gone.stock = 0;
  products.push_back(gone);
  products.push_back(item("p6", "", 0));
  return products;
}

// A grid on its own, shaped by the menu's rule for a window of `window`.
struct LoneGrid {
  QWidget window;
  ProductGrid* grid;

  LoneGrid(QSize size, bool images, std::vector<core::Product> products,
           ProductImageLoader* loader = nullptr) {
    ui_kit::AppTheme::light().applyTo(&window);
    window.setAutoFillBackground(true);
    window.resize(size);
    grid = new ProductGrid(&window);
    if (loader) grid->setImageLoader(loader);
    grid->setGeometry(QRect(QPoint(0, 0), size));
    PosSettings settings;
    settings.productAspectRatio = 0.9;
    grid->setShowImages(images);
    grid->setGridLayout(productGridShape(size, size.width(), images, settings, 1.0).layout);
    grid->setProducts(core::List<core::Product>(std::move(products)));
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void pointAt(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
  }
  // Runs the hover motion of `id` to its end, as 200 ms would.
  void stepHover(const std::string& id) {
    auto* motion = grid->findChild<QVariantAnimation*>(QStringLiteral("product-hover-") +
                                                       QString::fromStdString(id));
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->duration(), 200);
    motion->setCurrentTime(200);
  }
};

TEST(ProductGridFaces, PicturesCompactCardsAndTilesAtEachWindow) {
  struct Case {
    const char* name;
    QSize size;
    bool images;
    ProductGridFace face;
  } cases[] = {
      {"grid_pictures_1280", {1280, 800}, true, ProductGridFace::pictures},
      {"grid_tiles_1280", {1280, 800}, false, ProductGridFace::tiles},
      {"grid_pictures_767", {767, 900}, true, ProductGridFace::pictures},
      {"grid_compact_767", {767, 900}, false, ProductGridFace::compact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoneGrid lone(c.size, c.images, sampler());
    EXPECT_EQ(lone.grid->gridLayout().face, c.face);
    EXPECT_LT(lone.grid->findChildren<QWidget*>().size(), 20);
    EXPECT_FALSE(test_support::saveScreenshot(lone.window, c.name).empty());
  }
  // Every palette of the placeholder, on cards named to reach each.
  std::vector<core::Product> letters;
  for (const char* name : {"Anor", "Behi", "Gilos", "Dolma", "Yong'oq", "Olcha", "Shaftoli",
                           "Tarvuz", "Uzum", "Xurmo", "Limon", "Qovun"}) {
    letters.push_back(item(std::string("l") + name, name, 10000));
  }
  LoneGrid palettes({1280, 800}, true, letters);
  test_support::saveScreenshot(palettes.window, "grid_placeholder_palettes");
  LoneGrid empty({1280, 800}, false, {});
  test_support::saveScreenshot(empty.window, "grid_empty");
}

TEST(ProductGridHover, GrowsTheCardOverTheMotionAndStaysWithItsProduct) {
  LoneGrid lone({1280, 800}, true, sampler());
  ProductGrid& grid = *lone.grid;
  const PosSettings defaults;
  lone.pointAt(grid.cardRect(1).center());
  EXPECT_TRUE(grid.isHovered("p2"));
  lone.stepHover("p2");
  EXPECT_DOUBLE_EQ(grid.cardScaleAt(1), 1.03);
  EXPECT_EQ(grid.cardGroundAt(1), QColor::fromRgba(static_cast<QRgb>(defaults.productHoverBg)));
  test_support::saveScreenshot(lone.window, "grid_hovered_card");

  // A filtered list keeps the flag on the product, wherever its card went.
  std::vector<core::Product> fewer = sampler();
  fewer.erase(fewer.begin());
  grid.setProducts(core::List<core::Product>(fewer));
  EXPECT_TRUE(grid.isHovered("p2"));
  EXPECT_DOUBLE_EQ(grid.cardScaleAt(0), 1.03);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&grid, &leave);
  EXPECT_FALSE(grid.isHovered("p2"));
  lone.stepHover("p2");
  EXPECT_DOUBLE_EQ(grid.cardScaleAt(0), 1.0);
  EXPECT_EQ(grid.cardGroundAt(0), QColor::fromRgba(static_cast<QRgb>(defaults.productCardBg)));
}

class ProductGridOrderTest : public MenuAreaTest {};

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
  order.items = core::List<core::OrderItem>(
      {orderLine("a", "p1", 2), orderLine("b", "p5", 1), orderLine("c", "p1", 1, "combo", "i1")});
  setOrder(order);
  settle();
  std::vector<int64_t> counts;
  for (int row = 0; row < grid->model()->rowCount(); ++row) counts.push_back(grid->countAt(row));
  // p1 p2 p3 p5 p6 p7 p8 p9: the combo's line does not count.
  EXPECT_EQ(counts, (std::vector<int64_t>{2, 0, 0, 1, 0, 0, 0, 0}));
  test_support::saveScreenshot(*navigator, "grid_counts_tiles");

  QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
  const auto widgets = grid->findChildren<QWidget*>().size();
  order.items = core::List<core::OrderItem>(
      {orderLine("a", "p1", 2), orderLine("b", "p5", 4), orderLine("c", "p1", 1, "combo", "i1")});
  setOrder(order);
  settle();
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 3);
  EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 3);
  EXPECT_EQ(grid->countAt(3), 4);
  EXPECT_EQ(grid->findChildren<QWidget*>().size(), widgets);
}

TEST_F(ProductGridOrderTest, TheImagesSwitchFlipsTheSettingSavesItAndTurnsTheGrid) {
  show({1280, 800});
  loadMenu();
  ProductGrid* grid = area->productGrid();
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
  EXPECT_TRUE(test_support::waitUntil([&] {
    return preferences->getString(kPosSettingsKey)
               .value_or("")
               .find(R"("productShowImages":true)") != std::string::npos;
  }));
  setLocale(3);
  settle();
  EXPECT_EQ(toggle->toolTip(), QStringLiteral("Расмларни яшириш"));
}

// The pictures of a grid served by the double on the loopback.
class ProductPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.route("GET", "/img/osh.png")
        .answer(PosAnswer::bytes(200, png({64, 48}, Qt::red), "image/png"));
    server.route("GET", "/img/text.png")
        .answer(PosAnswer::bytes(200, "no picture here", "image/png"));
    server.route("GET", "/img/hang.png")
        .answer(PosAnswer::bytes(200, png({8, 8}, Qt::blue), "image/png")
                    .withFault(PosAnswer::Fault::stallAfterHead));
    server.route("GET", "/img/big.png")
        .answer(PosAnswer::bytes(200, QByteArray(6000, 'x'), "image/png"));
    server.route("GET", "/img/huge.png").answer(PosAnswer::bytes(200, hugePng(), "image/png"));
  }

  static uint32_t crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
      crc ^= static_cast<unsigned char>(c);
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
  }

  // A tiny file whose header says 40000 by 40000 pixels.
  static QByteArray hugePng() {
    QByteArray bytes = png({1, 1}, Qt::green);
    const char big[4] = {0, 0, static_cast<char>(0x9C), 0x40};
    bytes.replace(16, 4, QByteArray(big, 4));
    bytes.replace(20, 4, QByteArray(big, 4));
    const uint32_t crc = crc32(bytes.mid(12, 17));  // the chunk's type and data
    const char sum[4] = {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16),
                         static_cast<char>(crc >> 8), static_cast<char>(crc)};
    bytes.replace(29, 4, QByteArray(sum, 4));
    return bytes;
  }

  QString address(const char* path) const {
    return server.baseUrl().toString() + QString::fromLatin1(path);
  }

  core::Product pictured(const std::string& id, const QString& image) {
    core::Product p = item(id, "Osh " + id, 45000);
    p.image = image.toStdString();
    return p;
  }

  size_t warnings(const std::string& part = {}) const {
    return log.count(core::LogLevel::warning, "cashier.product_grid", part);
  }

  test_support::PosServerDouble server;
  test_support::TempDir cache;
  core::ScopedLogCapture log;
};

TEST_F(ProductPictures, OneRequestPerAddressAndTheTrimmedAddressIsLoaded) {
  ProductImageLoader loader(QString::fromStdString(cache.path().string()));
  const QString osh = address("/img/osh.png");
  LoneGrid first({1280, 800}, true,
                 {pictured("a", osh), pictured("b", QStringLiteral("   ") + osh)}, &loader);
  LoneGrid second({1280, 800}, true, {pictured("a", osh)}, &loader);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return first.grid->findChild<QVariantAnimation*>(QStringLiteral("product-fade-a")) != nullptr;
  }));
  EXPECT_EQ(server.requests().size(), 1u) << "two grids, a blank-led copy, one request";
  EXPECT_EQ(loader.requestsSent(), 1);
  EXPECT_EQ(warnings(), 0u);
  // It came after the cell was painted: it fades in over the motion.
  auto* fade = first.grid->findChild<QVariantAnimation*>(QStringLiteral("product-fade-a"));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 200);
  fade->setCurrentTime(200);
  test_support::saveScreenshot(first.window, "grid_picture_loaded");
}

TEST_F(ProductPictures, AFailedPictureKeepsThePlaceholderAndWarnsOnceWithoutItsUser) {
  ProductImageLoader loader(QString::fromStdString(cache.path().string()),
                            {.maxBytes = 4000, .memoryKb = 1024, .timeout = 400ms});
  QString secret = address("/img/missing.png");
  secret.replace(QStringLiteral("http://"), QStringLiteral("http://ali:parol@"));
  struct Case {
    const char* id;
    QString address;
    const char* said;
  } cases[] = {
      {"missing", secret, "product=missing: "},
      {"text", address("/img/text.png"), "product=text: "},
      {"hang", address("/img/hang.png"), "product=hang: "},
      {"big", address("/img/big.png"), "product=big: picture over 4000 bytes"},
      {"huge", address("/img/huge.png"), "product=huge: picture of 40000x40000"},
  };
  std::vector<core::Product> products;
  for (const Case& c : cases) products.push_back(pictured(c.id, c.address));
  // Never asked for: no request, no line.
  products.push_back(pictured("ftp", QStringLiteral("ftp://127.0.0.1/p.png")));
  products.push_back(pictured("bare", QStringLiteral("127.0.0.1/p.png")));
  std::vector<std::string> tapped;
  LoneGrid lone({1280, 800}, true, products, &loader);
  lone.grid->setOnTap([&](const core::Product& p) { tapped.push_back(p.id); });
  ASSERT_TRUE(test_support::waitUntil([&] { return warnings() == std::size(cases); }, 10s));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(warnings(c.said), 1u);
    EXPECT_TRUE(loader.hasFailed(c.address));
  }
  EXPECT_EQ(warnings("parol"), 0u) << "the password stays out of the log";
  const std::string record = "image load failed url=\"" +
                             address("/img/missing.png").toStdString() + "\" product=missing: ";
  EXPECT_EQ(warnings(record), 1u);
  EXPECT_EQ(server.requests().size(), std::size(cases));
  lone.grid->viewport()->repaint();
  test_support::runPostedEvents();
  EXPECT_EQ(warnings(), std::size(cases)) << "a failed address is not asked again";
  QTest::mouseClick(lone.grid->viewport(), Qt::LeftButton, {}, lone.grid->cardRect(0).center());
  EXPECT_EQ(tapped, std::vector<std::string>{"missing"}) << "the card stays usable";
  test_support::saveScreenshot(lone.window, "grid_failed_pictures");
}

TEST_F(ProductPictures, FiveHundredPicturesKeepTheMemoryWithinItsBound) {
  const QByteArray large = png({1024, 1024}, Qt::darkCyan);
  server.routePrefix("GET", "/many/").answer(PosAnswer::bytes(200, large, "image/png"));
  ProductImageLoader loader(QString::fromStdString(cache.path().string()),
                            {.maxBytes = 8 * 1024 * 1024, .memoryKb = 4 * 1024});
  QSignalSpy ready(&loader, &ProductImageLoader::pictureReady);
  for (int i = 0; i < 500; ++i) {
    loader.request(address("/many/") + QString::number(i), QSize(200, 150), std::to_string(i));
  }
  ASSERT_TRUE(test_support::waitUntil([&] { return ready.size() == 500; }, 60s));
  EXPECT_GT(loader.memoryCostKb(), 0);
  EXPECT_LE(loader.memoryCostKb(), 4 * 1024);
  EXPECT_EQ(warnings(), 0u);
}

}  // namespace
}  // namespace cashier
