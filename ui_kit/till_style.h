#pragma once

#include <QProxyStyle>

namespace ui_kit {

/// The till's style: the one the application would have had, with tall
/// vertical scroll bars drawn in bands of rows. The raster engine hands every
/// gradient or see-through fill taller than about 96 rows to the thread pool
/// in slices and waits for them; a scroll bar's groove and handle are such
/// fills, narrow enough that waking the pool costs far more than the blend.
/// Each band is the same drawing by a painter on fewer rows of the same image
/// than that, so the pixels are those of one pass. A clip would not do: the
/// base style replaces the clip for part of the groove.
class TillStyle : public QProxyStyle {
  Q_OBJECT

 public:
  /// Over `base`, which it takes; without one, over the style the
  /// application would make.
  explicit TillStyle(QStyle* base = nullptr);

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

  /// Makes it the application's style, over the one the application had;
  /// once, and only with an application. The style sheets set on widgets
  /// wrap the application's style, so they wrap this.
  static void install();
};

}  // namespace ui_kit
