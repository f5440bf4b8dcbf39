#pragma once

class QWidget;

namespace cashier {

/// Hides `widget` and deletes it on a later turn, repainting what it covered
/// once: the toolkit repaints a child's area in its parent again when the
/// child is destroyed, even hidden, and a screen-sized child repaints the
/// whole window that way.
void hideAndDeleteLater(QWidget* widget);

}  // namespace cashier
