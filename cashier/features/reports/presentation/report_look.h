#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// How the reports screen and its bars draw their words and grounds.
namespace cashier::report_look {

/// The font in a pixel size of the settings scale.
QFont pixelFont(const QWidget* context, double size, QFont::Weight weight);
/// The widget filled with `ground` behind its children.
void paintGround(QWidget* widget, const QColor& ground);
/// A label in its own font and ink.
QLabel* inkLabel(const QString& text, const QFont& font, const QColor& ink, QWidget* parent);

}  // namespace cashier::report_look
