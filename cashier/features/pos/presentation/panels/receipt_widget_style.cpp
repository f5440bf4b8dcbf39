#include "cashier/features/pos/presentation/panels/receipt_widget_style.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace cashier {

namespace {

// Only a font or palette of the widget's own is kept: one equal by inheritance
// follows its parent, and the look is applied once for as long as it holds.
void setFontIfChanged(QWidget* widget, const QFont& font) {
  if (font != widget->font() || !widget->testAttribute(Qt::WA_SetFont)) widget->setFont(font);
}

bool ownColor(const QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  return widget->testAttribute(Qt::WA_SetPalette) && widget->palette().color(role) == color;
}

}  // namespace

QFont receiptFontOf(const QFont& base, double pixels, int weight) {
  QFont font = base;
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void setReceiptInk(QWidget* widget, const QColor& color) {
  if (ownColor(widget, QPalette::WindowText, color)) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

void setReceiptGround(QWidget* widget, const QColor& color) {
  widget->setAutoFillBackground(true);
  if (ownColor(widget, QPalette::Window, color)) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

void setReceiptFont(QWidget* widget, double pixels, int weight) {
  setFontIfChanged(widget, receiptFontOf(widget->font(), pixels, weight));
}

void setReceiptFont(QWidget* widget, double pixels, int weight, double spacing) {
  QFont font = receiptFontOf(widget->font(), pixels, weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  setFontIfChanged(widget, font);
}

}  // namespace cashier
