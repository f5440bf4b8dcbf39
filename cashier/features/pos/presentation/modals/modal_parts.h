#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QScrollArea>
#include <QString>

class QLineEdit;

class QHBoxLayout;
class QLabel;
class QVariantAnimation;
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
/// is the button. On the desktop it keeps a hovered flag and fades its hover
/// in over 200 ms.
class PersonRow : public QAbstractButton {
 public:
  PersonRow(const QString& name, const QString& subline, int scale100, bool current = false,
            QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hovered() const { return m_hovered; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QVariantAnimation* m_hoverFade;
  double m_hoverLevel = 0;
  bool m_hovered = false;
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

/// The top of an order dialog: its title on up to two lines and a close
/// icon keyed `closeKey` that closes the dialog with nothing. Sized in the
/// scale of `dialog`.
[[nodiscard]] QHBoxLayout* orderDialogHeader(QWidget* dialog, const QString& title,
                                             const QString& closeKey,
                                             QLabel** titleLabel = nullptr);

/// One choice of an order dialog (a variant, a modifier option, a combo
/// option): its content in a rounded box. It reacts to taps only while
/// active; chosen, its border turns green and wider over a light green
/// ground. On the desktop it keeps a hovered flag and fades hover and
/// choice in over 200 ms.
class ChoiceRow : public QAbstractButton {
 public:
  struct Look {
    qreal radius = 12;
    qreal borderWidth = 1;
    qreal chosenBorderWidth = 2;
  };

  ChoiceRow(Look look, std::function<void()> onTap, QWidget* parent = nullptr);

  /// Laid out inside the box.
  [[nodiscard]] QHBoxLayout* content() const { return m_content; }
  void setChosen(bool chosen);
  [[nodiscard]] bool chosen() const { return m_chosen; }
  void setActive(bool active);
  [[nodiscard]] bool active() const { return m_active; }
  [[nodiscard]] bool hovered() const { return m_hovered; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void fadeTo(QVariantAnimation* fade, double& level, double target);

  Look m_look;
  QHBoxLayout* m_content;
  QVariantAnimation* m_hoverFade;
  QVariantAnimation* m_chosenFade;
  double m_hoverLevel = 0;
  double m_chosenLevel = 0;
  bool m_chosen = false;
  bool m_active = true;
  bool m_hovered = false;
};

/// The mark at the start of a choice: a circle, a square rounded by `radius`
/// or a plain square; filled green with a white check when chosen, or, for
/// a radio, a green ring around a green dot.
class ChoiceMarker : public QWidget {
 public:
  enum class Shape { circle, rounded, square, radio };

  ChoiceMarker(Shape shape, int size, qreal radius, QWidget* parent = nullptr);

  void setChosen(bool chosen);
  [[nodiscard]] Shape shape() const { return m_shape; }
  [[nodiscard]] bool chosen() const { return m_chosen; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape m_shape;
  qreal m_radius;
  bool m_chosen = false;
};

/// `from` moved towards `to` by `t` (0 to 1), alpha included.
[[nodiscard]] QColor mixColor(const QColor& from, const QColor& to, double t);

/// The search icon at the front of a modal's filter field.
void addSearchIcon(QLineEdit* field, const QColor& color);

}  // namespace cashier
