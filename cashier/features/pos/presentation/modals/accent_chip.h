#pragma once

#include <QAbstractButton>
#include <QColor>

#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "ui_kit/app_color_tokens.h"

class QPainter;

namespace cashier {

/// A chip of a dialog's row: filled with its accent as it is chosen, tinted
/// with it under the pointer and bordered otherwise; hover and choice move
/// over the shared motion, whose animations are named `<name>-hover` and
/// `<name>-choice` so that a test can step them.
class AccentChip : public QAbstractButton {
 public:
  AccentChip(QColor accent, bool chosen, int height, const ui_kit::AppColorTokens& colors,
             const char* hoverName, const char* choiceName, QWidget* parent = nullptr);

 protected:
  /// Paints the chip's ground and border rounded by `radius`.
  void paintGround(QPainter& painter, qreal radius) const;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

  ui_kit::AppColorTokens m_colors;
  HoverMotion m_hover;
  HoverMotion m_choice;

 private:
  QColor m_accent;
};

}  // namespace cashier
