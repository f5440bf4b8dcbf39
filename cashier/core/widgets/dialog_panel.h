#pragma once

#include <QFrame>

namespace cashier {

/// The panel of a dialog: the dialog look, a fixed width, and as tall as its
/// content is at that width (wrapped texts included), measured once it is
/// shown in the window's fonts.
class DialogPanel : public QFrame {
  Q_OBJECT

 public:
  explicit DialogPanel(int width, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  /// A panel that paints its own card rather than the theme's dialog look.
  struct OwnLook {};
  DialogPanel(int width, OwnLook, QWidget* parent);

  /// As tall as the content is at `width`.
  [[nodiscard]] int contentHeightFor(int width) const;
};

}  // namespace cashier
