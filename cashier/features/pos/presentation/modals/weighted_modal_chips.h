#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>

#include "cashier/features/pos/presentation/modals/weighted_modal.h"
#include "ui_kit/numpad.h"

class QVariantAnimation;

namespace cashier {

// The weighted dialog's own controls; only weighted_modal.cpp uses them.

/// Taller than any control a finger must hit.
inline constexpr qreal kWeightedMinTouch = 44;

// A mode button or a quick chip: rounded, green once chosen; on a desktop it
// keeps a hovered flag, and hover and choice fade over 200 ms.
class WeightedModal::_ChoiceChip : public QAbstractButton {
 public:
  enum class Look { mode, quick };

  _ChoiceChip(Look look, const QString& label, qreal fontSize, bool hovers,
              std::function<void()> onTap);

  [[nodiscard]] bool hovered() const { return m_hovered; }
  [[nodiscard]] bool chosen() const { return m_chosen; }

  void setChosen(bool chosen);

  [[nodiscard]] QSize sizeHint() const override;
  // Narrower than its text when the card is: the text then wraps.
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void fade(QVariantAnimation& animation, bool on);
  static qreal level(const QVariantAnimation& animation, bool on);

  Look m_look;
  qreal m_fontSize;
  QVariantAnimation* m_hoverFade;
  QVariantAnimation* m_choiceFade;
  bool m_hovered = false;
  bool m_chosen = false;
};

// The dialog's keypad: the till's numeric pad with a point and a red
// backspace; its keys follow the dialog's keypad rules.
class WeightedModal::_NumericPad : public ui_kit::Numpad {
 public:
  _NumericPad(WeightedModal& modal, qreal keyHeight);

  // Room under the last row for the keys' edge and shadow.
  [[nodiscard]] QSize sizeHint() const override;
};

}  // namespace cashier
