/*
 * Sets a widget's text size, weight and colour on copies of its current font and palette, so their
 * other settings stay, and builds labels styled that way, which belong to the given parent.
 */
#include "ui_kit/text_label.h"

#include <QFont>
#include <QPalette>

namespace ui_kit {

void styleText(QWidget* widget, int pixelSize, int weight, const QColor& color) {
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  widget->setFont(font);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

QLabel* textLabel(QWidget* parent, int pixelSize, int weight, const QColor& color,
                  const QString& text) {
  auto* made = new QLabel(text, parent);
  styleText(made, pixelSize, weight, color);
  return made;
}

}  // namespace ui_kit
