#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QString>

class QHBoxLayout;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

#include "ui_kit/icons.h"

namespace cashier {

/// A tinted circle with an icon or a letter in it.
class InitialBadge : public QWidget {
 public:
  InitialBadge(int size, QString letter, std::optional<ui_kit::Icon> icon, QColor color,
               qreal tint = 0.15, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_letter;
  std::optional<ui_kit::Icon> m_icon;
  QColor m_color;
  qreal m_tint;
};

/// One person of a list (a customer, a waiter): the letter of the name in a
/// circle ("?" without a name), the name and a line under it; the whole row
/// is the button.
class PersonRow : public QAbstractButton {
 public:
  PersonRow(const QString& name, const QString& subline, int scale100, bool current = false,
            QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

/// The top row of a modal: its icon when given, its title and a close button
/// keyed `closeKey` that closes the dialog with nothing. Sized in the scale of
/// `context`.
[[nodiscard]] QHBoxLayout* modalHeader(QWidget* dialog, const QWidget* context,
                                       std::optional<ui_kit::Icon> icon, const QColor& iconColor,
                                       const QString& title, const QString& closeKey);

/// A list area of a modal, `height` high, scrolling `content`, on the
/// dialog's own background.
[[nodiscard]] QWidget* modalListArea(QWidget* content, int height);

/// The foot of a small dialog: an outlined Cancel keyed `cancelKey` that
/// closes it with nothing, and `confirm` at the far end.
[[nodiscard]] QHBoxLayout* cancelConfirmFooter(QWidget* dialog, const QString& cancelLabel,
                                               const QString& cancelKey,
                                               ui_kit::PosButton* confirm);

/// Empties the rows of a modal's list before they are made again.
void clearModalRows(QVBoxLayout* rows);

/// Fills a modal's list with `items`, a divider between two, the rest of the
/// height left empty under them.
void fillModalRows(QVBoxLayout* rows, const std::vector<QWidget*>& items);

/// The column of a dialog that offers a product's choices (its variants, its
/// modifiers), headed by the product's name.
[[nodiscard]] QVBoxLayout* productChoiceColumn(QWidget* dialog, const QString& productName);

/// How one choice of such a dialog is drawn.
struct ChoiceButtonShape {
  qreal height = 52;
  qreal fontSize = 16;
  /// Across the whole column rather than as wide as its label.
  bool fullWidth = false;
};

/// One choice of such a dialog: an outlined button keyed `key`.
[[nodiscard]] ui_kit::PosButton* choiceButton(const QString& label, const QString& key,
                                              std::function<void()> onPressed,
                                              ChoiceButtonShape shape);

}  // namespace cashier
