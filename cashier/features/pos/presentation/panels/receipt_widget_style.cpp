#include "cashier/features/pos/presentation/panels/receipt_widget_style.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace cashier {

namespace {

void setFontIfChanged(QWidget* widget, const QFont& font) {
  if (font != widget->font()) widget->setFont(font);
}

}  // namespace

QFont receiptFontOf(const QFont& base, double pixels, int weight) {
  QFont font = base;
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void setReceiptInk(QWidget* widget, const QColor& color) {
  if (widget->palette().color(QPalette::WindowText) == color) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

void setReceiptGround(QWidget* widget, const QColor& color) {
  widget->setAutoFillBackground(true);
  if (widget->palette().color(QPalette::Window) == color) return;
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
