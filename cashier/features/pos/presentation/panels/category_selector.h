#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QColor>
#include <QWidget>

#include "ui_kit/icons.h"
#include "ui_kit/shape_tile.h"

class QVariantAnimation;

namespace cashier {

/// The icon of a category by its exact key, the fork and knife for any other.
[[nodiscard]] ui_kit::Icon categoryIcon(const std::optional<std::string>& key);

/// A hovered flag and its level, moved over 200 ms; what is drawn from it
/// repaints the owner.
class HoverMotion {
 public:
  /// `name` names its animation, so that a test can step it.
  explicit HoverMotion(QWidget& owner, bool on = false, const char* name = "hover-motion");
  void set(bool hovered);
  /// Stands at `on` at once, with no motion.
  void reset(bool on);
  [[nodiscard]] bool hovered() const { return m_hovered; }
  /// 0 at rest, 1 hovered.
  [[nodiscard]] double level() const { return m_level; }

 private:
  QWidget& m_owner;
  QVariantAnimation* m_animation;
  bool m_hovered = false;
  double m_level = 0;
};

/// A framed tile holding `content`: its 1-wide border turns the accent green
/// under the pointer, a press tints it, and a tap runs the action (none: it
/// does not react).
class MenuTile : public QWidget {
  Q_OBJECT

 public:
  MenuTile(double radius, QColor ground, QColor border, std::function<void()> onTap,
           QWidget* content, QWidget* parent = nullptr);
  [[nodiscard]] const HoverMotion& hover() const { return m_hover; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double m_radius;
  QColor m_ground;
  QColor m_border;
  std::function<void()> m_onTap;
  HoverMotion m_hover;
  bool m_pressed = false;
};

/// One chip of the category row in the settings' colours; the chosen one
/// larger and lifted on a green shadow.
class CategoryChip : public QWidget {
  Q_OBJECT

 public:
  CategoryChip(const QString& label, bool selected, std::function<void()> onTap,
               QWidget* parent = nullptr);
  [[nodiscard]] const HoverMotion& hover() const { return m_hover; }
  /// How far the chip has come to its chosen look ("choice-motion").
  [[nodiscard]] const HoverMotion& choice() const { return m_choice; }
  [[nodiscard]] bool selected() const { return m_selected; }
  /// Moves from the look of `wasSelected` to its own over the motion, for a
  /// chip made anew when the choice changed.
  void selectFrom(bool wasSelected);
  /// Chosen or given up in place, over the motion from the look it has now.
  void setSelected(bool selected);
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_label;
  bool m_selected;
  std::function<void()> m_onTap;
  HoverMotion m_hover;
  HoverMotion m_choice;
  ui_kit::ShapeTile m_haloTile;
  ui_kit::ShapeTile m_bodyTile;
};

/// One entry of the vertical sidebar: its icon over its name.
class SidebarItem : public QWidget {
  Q_OBJECT

 public:
  SidebarItem(const QString& label, ui_kit::Icon icon, bool selected, std::function<void()> onTap,
              QWidget* parent = nullptr);
  [[nodiscard]] const ui_kit::Icon& icon() const { return m_icon; }
  /// How far the entry has come to its chosen look ("choice-motion").
  [[nodiscard]] const HoverMotion& choice() const { return m_choice; }
  [[nodiscard]] bool selected() const { return m_selected; }
  /// As `CategoryChip::selectFrom` and `CategoryChip::setSelected`.
  void selectFrom(bool wasSelected);
  void setSelected(bool selected);
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_label;
  ui_kit::Icon m_icon;
  bool m_selected;
  std::function<void()> m_onTap;
  HoverMotion m_choice;
};

/// The way back from the products to the category tiles.
class MenuBackButton : public QWidget {
  Q_OBJECT

 public:
  MenuBackButton(std::function<void()> onTap, const QString& tooltip, QWidget* parent = nullptr);
  [[nodiscard]] const HoverMotion& hover() const { return m_hover; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> m_onTap;
  HoverMotion m_hover;
};

}  // namespace cashier
