#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "ui_kit/icons.h"
#include "ui_kit/kept_text.h"
#include "ui_kit/shape_tile.h"

namespace ui_kit {

class Spinner;

/// The standard action button: filled in its colour, or outlined; with a
/// leading icon or, while loading, a spinner. The owner keeps the state and
/// hands the button new options whenever it changes.
class PosButton : public QAbstractButton {
  Q_OBJECT

 public:
  struct Options {
    QString label{};
    /// No action means disabled.
    std::function<void()> onPressed{};
    std::optional<Icon> icon{};
    /// 0xFF38A169 when not given.
    std::optional<QColor> color{};
    /// White for a filled button and the main colour for an outlined one.
    std::optional<QColor> foregroundColor{};
    /// The look without an action; the toolkit's greyed one when not given.
    std::optional<QColor> disabledColor{};
    std::optional<QColor> disabledForegroundColor{};
    /// An infinite width stretches the button across its space.
    qreal minWidth = 0;
    qreal height = 56;
    bool loading = false;
    bool outlined = false;
    qreal fontSize = 16;
    qreal radius = 12;
    /// The outline's width, when outlined.
    qreal borderWidth = 1;
  };

  explicit PosButton(Options options, QWidget* parent = nullptr);

  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return m_options; }
  void setLoading(bool loading);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  /// Hidden or disabled, the button lets the focus go rather than hand it to
  /// the next control of the chain.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void apply();
  void applyEnabled();
  [[nodiscard]] QColor mainColor() const;
  [[nodiscard]] QColor contentColor() const;
  [[nodiscard]] QFont labelFont() const;
  /// The label's width and line height in its font, measured again only when either changes.
  void measure() const;
  [[nodiscard]] qreal labelWidth() const;
  [[nodiscard]] QRectF leadingRect() const;
  [[nodiscard]] bool hasLeading() const;

  Options m_options;
  Spinner* m_spinner;
  bool m_holdingRelease = false;
  // Layouts measure and paint the label many times between its changes: its
  // width, its cut form and its shaped lines are kept for the font and room
  // they were made for.
  mutable QString m_measuredLabel;
  mutable QFont m_measuredFont;
  mutable qreal m_measuredWidth = -1;
  mutable qreal m_measuredHeight = 0;
  KeptCut m_cut;
  KeptText m_shapedLabel;
  KeptText m_shapedIcon;
  // Its body (filled or outlined) and the pressed look's overlay.
  ShapeTile m_bodyTile;
  ShapeTile m_pressedTile;
};

}  // namespace ui_kit
