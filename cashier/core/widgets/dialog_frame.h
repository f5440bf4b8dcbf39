#pragma once

#include <optional>

#include <QMargins>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/dialog_panel.h"

namespace cashier {

/// Windows narrower than this give the order dialogs their narrow form.
inline constexpr int kNarrowDialogWindow = 600;

/// Where an order dialog stands in a window.
struct DialogFrame {
  bool narrow = false;
  /// The card's width.
  int width = 0;
  /// Kept clear to the window's edges; never scaled.
  QMargins margins;

  friend bool operator==(const DialogFrame&, const DialogFrame&) = default;
};

/// The frame in a window `windowWidth` wide: below the narrow line 0.95 of
/// the window with 8 at the sides and 24 above and below, else `wideWidth`
/// with 40 all round. A window not sized yet (0) counts as wide.
[[nodiscard]] DialogFrame dialogFrame(int windowWidth, int wideWidth);

/// `options` with the frame's margins to the navigator's edges.
[[nodiscard]] DialogOptions framedDialogOptions(DialogOptions options = {});

/// The card of an order dialog: the modal card look, as wide as the frame
/// gives in its window, as tall as its content is at that width. Open it with
/// `framedDialogOptions` so the dialog keeps the frame's margins.
class FramedDialogPanel : public DialogPanel {
  Q_OBJECT

 public:
  FramedDialogPanel(int wideWidth, qreal radius, QWidget* parent = nullptr);

  /// The frame in the window the panel is in now.
  [[nodiscard]] DialogFrame frame() const;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  /// The width in a wide window `windowWidth` wide: the one given, unless a
  /// dialog sizes itself by the window.
  [[nodiscard]] virtual int wideWidthFor(int windowWidth) const;
  /// Told when the window crosses the narrow line (and once at the first
  /// layout), for what follows the form, such as the insets.
  virtual void frameChanged(const DialogFrame& frame);

  void setCornerRadius(qreal radius);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int m_wideWidth;
  qreal m_radius;
  std::optional<bool> m_narrow;
};

}  // namespace cashier
