// The product grid on its own: its three faces, the hover, and the pictures
// served by the POS-server double on the loopback (one request per address,
// the trimmed address, every failure kept to the placeholder with one warning
// without the address's user, the memory bound). The pictures land in
// build/screenshots/grid_*.png.

// First: the records before any Qt header.
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVariantAnimation>

#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/product_image_loader.h"
#include "cashier/features/pos/presentation/tests/lone_grid.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "core/utils/logger.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using test_support::PosAnswer;

// With pictures on, both widths show the picture cards; without them the wide window shows tiles
// and the narrow one compact cards. The name of a case is also the name of its screenshot.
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
    // Counts nested widgets too, the viewport and the scroll bars among them, so there is no room
    // for a widget tree in each card.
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
  // Nothing is compared from here on; these two pictures are for people to look at.
  test_support::saveScreenshot(palettes.window, "grid_placeholder_palettes");
  LoneGrid empty({1280, 800}, false, {});
  test_support::saveScreenshot(empty.window, "grid_empty");
}

// A list that scrolls giving way to one that fits, and back: the scroll bar
// follows in the very next paint, with no turn of the loop between.
TEST(ProductGridScrollBar, FollowsTheNewListAtOnce) {
  std::vector<core::Product> many;
  for (int i = 0; i < 200; ++i) many.push_back(item("m" + std::to_string(i), "Taom", 10000));
  // The first three of the same products, few enough to fit the window without scrolling.
  const std::vector<core::Product> few(many.begin(), many.begin() + 3);
  LoneGrid lone({1280, 800}, false, many);
  ProductGrid& grid = *lone.grid;
  QScrollBar& bar = *grid.verticalScrollBar();
  // Only the start may wait for the bar; the steps below have to be right without a wait.
  ASSERT_TRUE(test_support::waitUntil([&] { return bar.isVisible(); }));
  struct Step {
    const char* name;
    const std::vector<core::Product>* products;
    bool scrolls;
  } steps[] = {{"few", &few, false}, {"many", &many, true}, {"few again", &few, false}};
  // The last step repeats the first because it starts from a bar that is shown, after the list has
  // already grown once.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    grid.setProducts(core::List<core::Product>(*step.products));
    // Read straight after setProducts, before any event is handled, so a layout put off to the
    // loop would fail here.
    EXPECT_EQ(bar.isVisible(), step.scrolls);
    // The range is checked as well as the visibility: a hidden bar with a range left over would
    // still let the grid scroll.
    EXPECT_EQ(bar.maximum() > 0, step.scrolls);
    // The first paint is the one the grid settles to.
    const QImage first = grid.grab().toImage();
    // Gives a delayed layout its chance; if one were pending, the second picture would differ from
    // the first.
    QApplication::processEvents();
    EXPECT_EQ(bar.isVisible(), step.scrolls);
    EXPECT_TRUE(grid.grab().toImage() == first);
  }
}

// Follows one product, p2, through hovering, a change of the list and the pointer leaving.
TEST(ProductGridHover, GrowsTheCardOverTheMotionAndStaysWithItsProduct) {
  LoneGrid lone({1280, 800}, true, sampler());
  ProductGrid& grid = *lone.grid;
  const PosSettings defaults;
  lone.pointAt(grid.cardRect(1).center());
  EXPECT_TRUE(grid.isHovered("p2"));
  lone.stepHover("p2");
  EXPECT_DOUBLE_EQ(grid.cardScaleAt(1), 1.03);
  // The settings hold the colour as one packed number; fromRgba also takes over its alpha, which
  // the QColor constructor for a QRgb would ignore.
  EXPECT_EQ(grid.cardGroundAt(1), QColor::fromRgba(static_cast<QRgb>(defaults.productHoverBg)));
  test_support::saveScreenshot(lone.window, "grid_hovered_card");

  // A filtered list keeps the flag on the product, wherever its card went.
  std::vector<core::Product> fewer = sampler();
  // Removing the first product moves p2 from index 1 to index 0, so the checks below ask for card
  // 0.
  fewer.erase(fewer.begin());
  grid.setProducts(core::List<core::Product>(fewer));
  EXPECT_TRUE(grid.isHovered("p2"));
  // Still at full size without another step of the motion, so the new list did not start the
  // growth afresh.
  EXPECT_DOUBLE_EQ(grid.cardScaleAt(0), 1.03);

  QEvent leave(QEvent::Leave);
  // Sent straight to the grid, so the result does not depend on the real pointer.
  QApplication::sendEvent(&grid, &leave);
  EXPECT_FALSE(grid.isHovered("p2"));
  // The flag falls at once, while the size returns through the motion, which therefore has to be
  // run to its end first.
  lone.stepHover("p2");
  EXPECT_DOUBLE_EQ(grid.cardScaleAt(0), 1.0);
  EXPECT_EQ(grid.cardGroundAt(0), QColor::fromRgba(static_cast<QRgb>(defaults.productCardBg)));
}

// Serves one good picture and several bad ones from the double and captures the log, where failed
// loads leave their warnings.
class ProductPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.route("GET", "/img/osh.png")
        .answer(PosAnswer::bytes(200, png({64, 48}, Qt::red), "image/png"));
    // The status and the type claim a picture but the bytes are none, so the failure shows only on
    // decoding.
    server.route("GET", "/img/text.png")
        .answer(PosAnswer::bytes(200, "no picture here", "image/png"));
    // The head arrives and the body never follows, so only the loader's own timeout can end this
    // request.
    server.route("GET", "/img/hang.png")
        .answer(PosAnswer::bytes(200, png({8, 8}, Qt::blue), "image/png")
                    .withFault(PosAnswer::Fault::stallAfterHead));
    // 6000 bytes, over the limit of 4000 that the failure test gives its loader.
    server.route("GET", "/img/big.png")
        .answer(PosAnswer::bytes(200, QByteArray(6000, 'x'), "image/png"));
    server.route("GET", "/img/huge.png").answer(PosAnswer::bytes(200, hugePng(), "image/png"));
  }

  // The CRC that PNG uses, worked out bit by bit. It is needed because a changed header with its
  // old checksum would be refused as damaged before its size mattered.
  static uint32_t crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
      // A plain char may be signed; without the cast a byte such as 0x9C would be extended with
      // ones and spoil the upper bits.
      crc ^= static_cast<unsigned char>(c);
      // 0 minus the lowest bit is either all ones or zero, so the polynomial is mixed in exactly
      // when that bit is set, without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
  }

  // A tiny file whose header says 40000 by 40000 pixels.
  static QByteArray hugePng() {
    QByteArray bytes = png({1, 1}, Qt::green);
    // 0x9C40 is 40000, written with the high byte first as PNG stores its numbers.
    const char big[4] = {0, 0, static_cast<char>(0x9C), 0x40};
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width sits at 16
    // and the height at 20. The length is passed to QByteArray because the value begins with zero
    // bytes, where a plain string would end.
    bytes.replace(16, 4, QByteArray(big, 4));
    bytes.replace(20, 4, QByteArray(big, 4));
    const uint32_t crc = crc32(bytes.mid(12, 17));  // the chunk's type and data
    const char sum[4] = {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16),
                         static_cast<char>(crc >> 8), static_cast<char>(crc)};
    // The type of 4 bytes and the data of 13 end at byte 29, where the checksum lies, again with
    // the high byte first.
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

  // With no argument it counts every warning of the grid's logger; otherwise only those that
  // contain the given text.
  size_t warnings(const std::string& part = {}) const {
    return log.count(core::LogLevel::warning, "cashier.product_grid", part);
  }

  test_support::PosServerDouble server;
  // A new directory for each test, so no picture can come from the cache of another one.
  test_support::TempDir cache;
  core::ScopedLogCapture log;
};

TEST_F(ProductPictures, OneRequestPerAddressAndTheTrimmedAddressIsLoaded) {
  // Declared before the grids, so it is destroyed after them; they hold a pointer to it.
  ProductImageLoader loader(QString::fromStdString(cache.path().string()));
  const QString osh = address("/img/osh.png");
  LoneGrid first({1280, 800}, true,
                 {pictured("a", osh), pictured("b", QStringLiteral("   ") + osh)}, &loader);
  LoneGrid second({1280, 800}, true, {pictured("a", osh)}, &loader);
  // The fade of card a exists only once its picture has arrived, which makes it the sign to wait
  // for.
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
  // Moves the fade to its end so that the screenshot shows the picture in full.
  fade->setCurrentTime(200);
  test_support::saveScreenshot(first.window, "grid_picture_loaded");
}

TEST_F(ProductPictures, AFailedPictureKeepsThePlaceholderAndWarnsOnceWithoutItsUser) {
  // The limits are small so that the 6000 byte file is too large and the stalled one gives up
  // after 400 ms.
  ProductImageLoader loader(QString::fromStdString(cache.path().string()),
                            {.maxBytes = 4000, .memoryKb = 1024, .timeout = 400ms});
  QString secret = address("/img/missing.png");
  secret.replace(QStringLiteral("http://"), QStringLiteral("http://ali:parol@"));
  struct Case {
    const char* id;
    QString address;
    // What the warning must contain: the product for each case and, for the two limits, the reason
    // as well.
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
  // Waits for as many warnings as there are cases; the two addresses that are never asked for must
  // not add to them.
  ASSERT_TRUE(test_support::waitUntil([&] { return warnings() == std::size(cases); }, 10s));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(warnings(c.said), 1u);
    // Asked with the address exactly as the product holds it, user part included, although the log
    // leaves that part out.
    EXPECT_TRUE(loader.hasFailed(c.address));
  }
  EXPECT_EQ(warnings("parol"), 0u) << "the password stays out of the log";
  // The expected line is built from the address without the user part, so the rest of the address
  // must still be logged.
  const std::string record = "image load failed url=\"" +
                             address("/img/missing.png").toStdString() + "\" product=missing: ";
  EXPECT_EQ(warnings(record), 1u);
  // One request for each case, so nothing was sent for the ftp address or the one without a
  // scheme.
  EXPECT_EQ(server.requests().size(), std::size(cases));
  // repaint() paints at once, and a paint is where a grid that forgot the failure would ask for
  // the picture again.
  lone.grid->viewport()->repaint();
  test_support::runPostedEvents();
  EXPECT_EQ(warnings(), std::size(cases)) << "a failed address is not asked again";
  QTest::mouseClick(lone.grid->viewport(), Qt::LeftButton, {}, lone.grid->cardRect(0).center());
  EXPECT_EQ(tapped, std::vector<std::string>{"missing"}) << "the card stays usable";
  test_support::saveScreenshot(lone.window, "grid_failed_pictures");
}

TEST_F(ProductPictures, FiveHundredPicturesKeepTheMemoryWithinItsBound) {
  // Decoded at full size, each picture would take 1024 × 1024 × 4 bytes, which is 4 MB and so the
  // whole bound.
  const QByteArray large = png({1024, 1024}, Qt::darkCyan);
  server.routePrefix("GET", "/many/").answer(PosAnswer::bytes(200, large, "image/png"));
  ProductImageLoader loader(QString::fromStdString(cache.path().string()),
                            {.maxBytes = 8 * 1024 * 1024, .memoryKb = 4 * 1024});
  // Set up before the first request, so that no signal is missed and the count can reach 500.
  QSignalSpy ready(&loader, &ProductImageLoader::pictureReady);
  for (int i = 0; i < 500; ++i) {
    // Each number gives an address of its own, so no two requests can share a picture. Even at 200
    // by 150 and four bytes a pixel, about 117 KB each, 500 of them would need some 57 MB, so
    // older ones have to give way.
    loader.request(address("/many/") + QString::number(i), QSize(200, 150), std::to_string(i));
  }
  ASSERT_TRUE(test_support::waitUntil([&] { return ready.size() == 500; }, 60s));
  // Rules out meeting the bound by keeping nothing at all.
  EXPECT_GT(loader.memoryCostKb(), 0);
  EXPECT_LE(loader.memoryCostKb(), 4 * 1024);
  EXPECT_EQ(warnings(), 0u);
}

}  // namespace
}  // namespace cashier
