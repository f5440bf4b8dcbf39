#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace ui_kit {

/// Gives `widget` its text's pixel size, weight and colour.
void styleText(QWidget* widget, int pixelSize, int weight, const QColor& color);

/// A label in one pixel size, weight and colour, the usual line of a card
/// or dialog.
[[nodiscard]] QLabel* textLabel(QWidget* parent, int pixelSize, int weight, const QColor& color,
                                const QString& text = {});

}  // namespace ui_kit
