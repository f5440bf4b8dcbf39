#pragma once

// A product grid on its own in a window of a given size, shaped by the menu's
// rule, with the products and pictures the grid's suites show.

// First: the records before any Qt header.
#include "core/models/product.h"

#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace cashier {

class ProductGrid;
class ProductImageLoader;

/// A PNG of one colour.
QByteArray png(QSize size, QColor color);
/// A product of the first category with a description.
core::Product item(const std::string& id, const std::string& name, double price);
/// A product of each kind the cards draw differently.
std::vector<core::Product> sampler();

struct LoneGrid {
  QWidget window;
  ProductGrid* grid;

  LoneGrid(QSize size, bool images, std::vector<core::Product> products,
           ProductImageLoader* loader = nullptr);
  /// The pointer moved to `at` in the grid's viewport.
  void pointAt(QPoint at);
  /// Runs the hover motion of `id` to its end, as 200 ms would.
  void stepHover(const std::string& id);
};

}  // namespace cashier
