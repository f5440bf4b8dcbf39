#pragma once

#include <QWidget>
#include <chrono>

class QVariantAnimation;

namespace ui_kit {

/// Sweeps a light band from left to right across the placeholders inside it,
/// for as long as it is shown, from the sweep's first step on (the frame it
/// shows in paints the placeholders plain). The placeholders are taken as
/// still: their picture is taken again only when their size changes.
class Shimmer : public QWidget {
  Q_OBJECT

 public:
  /// Takes `child` (the placeholders) into its layout.
  explicit Shimmer(QWidget* child,
                   std::chrono::milliseconds period = std::chrono::milliseconds(1400),
                   QWidget* parent = nullptr);

  [[nodiscard]] bool isRunning() const;
  /// Where the band is: 0 at the start of a sweep, 1 at its end.
  [[nodiscard]] qreal phase() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QVariantAnimation* m_sweep;
};

}  // namespace ui_kit
