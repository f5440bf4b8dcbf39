#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <cstdint>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "ui_kit/app_color_tokens.h"

class QImage;
class QPainter;

namespace cashier {

struct PosSettings;

/// What one product cell is painted from, besides its product.
struct CardLook {
  const PosSettings& settings;
  double scale = 1;
  ui_kit::AppColorTokens colors;
  QFont font;
  /// How many the order holds.
  int64_t count = 0;
  /// 0 at rest, 1 under the pointer, between while it moves.
  double hover = 0;
  bool pressed = false;
  /// The loaded picture, null while it loads or after a failure.
  const QImage* picture = nullptr;
  double pictureOpacity = 1;
  /// The stock unit in the current language.
  QString stockUnit;
};

/// A framed tile: its border turns the accent green under the pointer and a
/// press tints it.
void paintMenuTile(QPainter& p, const QRectF& tile, double radius, const QColor& ground,
                   const QColor& border, double hover, bool pressed);

void paintPictureCard(QPainter& p, const QRectF& card, const core::Product& product,
                      const CardLook& look);
void paintCompactCard(QPainter& p, const QRectF& card, const core::Product& product,
                      const CardLook& look);
void paintProductTile(QPainter& p, const QRectF& tile, const core::Product& product,
                      const CardLook& look);
/// A tile's count alone, over a tile painted without it.
void paintProductTileCount(QPainter& p, const QRectF& tile, const CardLook& look);
/// The letter card where a picture goes.
void paintPlaceholder(QPainter& p, const QRectF& area, const std::string& name, const QFont& font);

/// Up to `lines` lines of `text` from the top of `box`, the last one cut with
/// an ellipsis; returns the height used.
double paintWrappedText(QPainter& p, const QRectF& box, const QString& text, int lines);

/// The size of a picture area in a card of `cell` (upper three fifths).
[[nodiscard]] QSizeF pictureAreaOf(const QSizeF& card);

}  // namespace cashier
