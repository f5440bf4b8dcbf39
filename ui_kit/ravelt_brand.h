#pragma once

#include <QString>
#include <QWidget>

namespace ui_kit {

/// The square brand mark.
class RaveltMark : public QWidget {
  Q_OBJECT

 public:
  explicit RaveltMark(qreal size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_path;
};

enum class RaveltWordmarkVariant { gradient, white, dark, green };

/// The brand name as drawn, at a given height; its width follows the image's
/// proportions.
class RaveltWordmark : public QWidget {
  Q_OBJECT

 public:
  RaveltWordmark(qreal height, RaveltWordmarkVariant variant, QWidget* parent = nullptr);

  /// Width divided by height of the variant's image.
  [[nodiscard]] static qreal aspectRatio(RaveltWordmarkVariant variant);
  /// The resource path of the variant's image.
  [[nodiscard]] static QString imagePath(RaveltWordmarkVariant variant);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_path;
};

}  // namespace ui_kit
