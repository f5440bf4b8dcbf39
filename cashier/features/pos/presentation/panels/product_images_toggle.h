#pragma once

#include <QAbstractButton>

namespace cashier {

/// The switch of the `productShowImages` setting beside the product search:
/// a square as high as the search bar, the image icon while pictures show.
///
/// Key: "product-images-toggle".
class ProductImagesToggle : public QAbstractButton {
  Q_OBJECT

 public:
  ProductImagesToggle(int height, bool mobile, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  /// Follows the search bar's height.
  void setBarHeight(int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_height;
  bool m_mobile;
};

}  // namespace cashier
