#include "cashier/features/pos/presentation/panels/product_images_toggle.h"

#include <QPainter>
#include <QPainterPath>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"

namespace cashier {

ProductImagesToggle::ProductImagesToggle(int height, bool mobile, QWidget* parent)
    : QAbstractButton(parent), m_height(height), m_mobile(mobile) {
  setObjectName(QStringLiteral("product-images-toggle"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, [this] {
    updateSettings(this, [](const PosSettings& settings) {
      PosSettings next = settings;
      next.productShowImages = !settings.productShowImages;
      return next;
    });
    update();
  });
}

void ProductImagesToggle::setBarHeight(int height) {
  m_height = height;
  setFixedSize(sizeHint());
}

QSize ProductImagesToggle::sizeHint() const {
  // A phone keeps a little more room for the search field.
  const int side = m_mobile ? m_height * 9 / 10 : m_height;
  return {side, m_height};
}

void ProductImagesToggle::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const bool on = ps(this).productShowImages;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(shape, isDown() ? colors.surfaceMuted : colors.surface);
  p.setPen(QPen(colors.border, 1));
  p.drawPath(shape);
  ui_kit::paintIcon(p, QRectF(rect()), on ? ui_kit::Icon::image : ui_kit::Icon::hideImage,
                    on ? colors.textPrimary : colors.textMuted, height() * 0.45);
}

}  // namespace cashier

#include "moc_product_images_toggle.cpp"
