#pragma once

#include <QFont>

class QColor;
class QWidget;

namespace cashier {

// The receipt's labels are restyled on every change of the settings or the
// theme; these set a font or a colour only where the widget's own differs, so
// an unchanged look costs no relayout.

/// `base` at `pixels` (at least 1) and `weight`.
[[nodiscard]] QFont receiptFontOf(const QFont& base, double pixels, int weight);
void setReceiptInk(QWidget* widget, const QColor& color);
/// Fills the widget's ground with `color`.
void setReceiptGround(QWidget* widget, const QColor& color);
void setReceiptFont(QWidget* widget, double pixels, int weight);
/// The same with an absolute letter spacing.
void setReceiptFont(QWidget* widget, double pixels, int weight, double spacing);

}  // namespace cashier
