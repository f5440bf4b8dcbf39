/*
 * Styles plain Qt widgets through their fonts and palettes, with pixel sizes scaled by the context
 * widget.
 */
#include "cashier/features/reports/presentation/report_look.h"

#include <algorithm>

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "cashier/core/ui/scaled_size.h"

namespace cashier::report_look {

QFont pixelFont(const QWidget* context, double size, QFont::Weight weight) {
  QFont font;
  // Qt refuses a pixel size of zero or less, so a tiny scaled size stays at 1.
  font.setPixelSize(std::max(1, qRound(scaledSize(context, size))));
  font.setWeight(weight);
  return font;
}

void paintGround(QWidget* widget, const QColor& ground) {
  // Without auto-fill the Window colour set below would not be painted behind the children.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ground);
  widget->setPalette(palette);
}

QLabel* inkLabel(const QString& text, const QFont& font, const QColor& ink, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ink);
  label->setPalette(palette);
  return label;
}

}  // namespace cashier::report_look
