/*
 * Builds a product grid alone in a light-themed window and moves its pointer and hover motion by
 * hand, so a test waits for neither a real mouse nor a real clock. Products made here go into the
 * constructor, which shapes, fills and shows the grid before it returns. After that a test can
 * send pointer moves to the viewport and push a card's hover animation to its end.
 */
#include "cashier/features/pos/presentation/tests/lone_grid.h"

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QVariantAnimation>

#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "ui_kit/app_theme.h"

namespace cashier {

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
  core::Product p;
  p.id = id;
  p.name = name;
  p.categoryId = "c1";
  p.price = price;
  p.description = "Uyda tayyorlangan";
  return p;
}

// Plain, low in tracked stock, sold by weight, with variants, sold out, and last a product with
// neither name nor price.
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
  // The dearer variant comes first, so the lowest price, 42000, is not simply that of the first
  // one.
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

LoneGrid::LoneGrid(QSize size, bool images, std::vector<core::Product> products,
                   ProductImageLoader* loader) {
  ui_kit::AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
  window.resize(size);
  // The window owns the grid, so the pointer is good only as long as this struct lives.
  grid = new ProductGrid(&window);
  if (loader) grid->setImageLoader(loader);
  grid->setGeometry(QRect(QPoint(0, 0), size));
  PosSettings settings;
  settings.productAspectRatio = 0.9;
  grid->setShowImages(images);
  grid->setGridLayout(productGridShape(size, size.width(), images, settings, 1.0).layout);
  grid->setProducts(core::List<core::Product>(std::move(products)));
  window.show();
  // EXPECT, because an ASSERT returns from its function and cannot be used in a constructor.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Delivered at once to the viewport with no button held, so it counts as a hover and not as a
// drag.
void LoneGrid::pointAt(QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &move);
}

void LoneGrid::stepHover(const std::string& id) {
  auto* motion = grid->findChild<QVariantAnimation*>(QStringLiteral("product-hover-") +
                                                     QString::fromStdString(id));
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_NE(motion, nullptr);
  // The jump below reaches the end only if the motion lasts exactly this long.
  EXPECT_EQ(motion->duration(), 200);
  motion->setCurrentTime(200);
}

}  // namespace cashier
