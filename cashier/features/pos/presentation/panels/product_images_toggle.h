#pragma once

#include <QAbstractButton>

class QLabel;

namespace ui_kit {
class IconView;
}

namespace cashier {

class Consumer;

/// The switch of the `productShowImages` setting at the end of the product
/// search row, `tileSize` high: the icon alone in a square, or with "Photos"
/// beside it where a label is asked for.
///
/// Keys: "menuImagesToggle", "menuImagesOn" or "menuImagesOff" on its icon,
/// "menuImagesLabel".
class ProductImagesToggle : public QAbstractButton {
  Q_OBJECT

 public:
  ProductImagesToggle(Consumer& consumer, int tileSize, bool showLabel, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  /// Follows the search bar's height.
  void setBarHeight(int tileSize);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void restyle();

  Consumer& m_consumer;
  int m_size;
  bool m_showLabel;
  ui_kit::IconView* m_icon;
  QLabel* m_label = nullptr;
};

}  // namespace cashier
