#pragma once

#include <functional>

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

class QString;

namespace cashier {

/// The raised sheet of a side panel: its two corners toward the window's
/// middle rounded, filled with the panel's surface.
class SidePanelSheet : public QWidget {
 public:
  SidePanelSheet(qreal cornerRadius, std::function<QColor(QWidget*)> surface);

  [[nodiscard]] bool dockedLeft() const { return m_dockedLeft; }
  void setDockedLeft(bool left);
  [[nodiscard]] QPainterPath shape() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal m_cornerRadius;
  std::function<QColor(QWidget*)> m_surface;
  bool m_dockedLeft = false;
};

/// A panel that fills its route at a navigator's edge: the dim shows through
/// around its sheet, the sheet's shadow falls on the dim, and a tap on the dim
/// closes the route. Subclasses fill `sheet()` and place it.
class SidePanelFrame : public QWidget {
 public:
  struct Look {
    qreal cornerRadius = 0;
    // How far the shadow reaches, and how dark it is.
    qreal elevation = 0;
    int shadowAlpha = 0;
    std::function<QColor(QWidget*)> surface;
    // Whether only a tap begun on the dim closes, or any release there.
    bool closeOnTapBegunOutside = true;
  };

  explicit SidePanelFrame(Look look, QWidget* parent = nullptr);

  [[nodiscard]] SidePanelSheet* sheet() const { return m_sheet; }

  /// Tells `text` on a four-second bar above the version pill.
  void notify(const QString& text, const QColor& color);

 protected:
  void placeSheet(const QRect& geometry);
  // Pops the panel's route, or takes it out when another lies above it.
  void closePanel();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Look m_look;
  SidePanelSheet* m_sheet;
  // The shadow, drawn once per size and place of the sheet.
  QPixmap m_shadow;
  QRect m_shadowSheet;
  bool m_shadowLeft = false;
  bool m_pressedOutside = false;
};

}  // namespace cashier
