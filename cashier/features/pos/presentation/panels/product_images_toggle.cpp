/*
 * Draws a button that shows whether product pictures are on and flips that setting when clicked.
 * The button keeps no on/off state of its own: a click only sends the changed settings, and the
 * resulting settings event leads back to `restyle`, which reads the new value. Language changes
 * and a new bar height go through `restyle` as well, so icon, texts, margins and fixed size are
 * worked out in one place. `paintEvent` reads the same setting again for the ground and border.
 */
#include "cashier/features/pos/presentation/panels/product_images_toggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "cashier/core/providers/consumer.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/menu_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/menu_tones.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

// Measures and colours given to the icon here are provisional; the `restyle` call at the end sets
// the real ones and needs the row and the optional label to exist by then.
ProductImagesToggle::ProductImagesToggle(Consumer& consumer, int tileSize, bool showLabel,
                                         QWidget* parent)
    : QAbstractButton(parent),
      m_consumer(consumer),
      m_size(tileSize),
      m_showLabel(showLabel),
      m_icon(new ui_kit::IconView(ui_kit::Icon::image, tileSize * 0.5,
                                  ui_kit::PosModalTones::onAccent())) {
  setObjectName(QStringLiteral("menuImagesToggle"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  row->addWidget(m_icon, 0, Qt::AlignCenter);
  if (m_showLabel) {
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("menuImagesLabel"));
    row->addWidget(m_label, 0, Qt::AlignVCenter);
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The change is written as a function of the settings it is handed, so the other fields are
    // carried over as they are at that moment.
    updateSettings(this, [](const PosSettings& settings) {
      PosSettings next = settings;
      next.productShowImages = !settings.productShowImages;
      return next;
    });
  });
  consumer.listen(
      appLocalizationsProvider, [this](const auto&, const auto&) { restyle(); }, false);
  restyle();
}

void ProductImagesToggle::setBarHeight(int tileSize) {
  if (tileSize == m_size) return;
  m_size = tileSize;
  restyle();
}

QSize ProductImagesToggle::sizeHint() const {
  if (!m_showLabel) return {m_size, m_size};
  // With a tile of 50 and a label 40 wide: two insets of 13, an icon of 25, a gap of 7 and the
  // label make 98 by 50.
  const int inset = qRound(0.26 * m_size);
  const int label = m_label ? m_label->sizeHint().width() : 0;
  return {2 * inset + m_icon->width() + qRound(0.14 * m_size) + label, m_size};
}

bool ProductImagesToggle::event(QEvent* event) {
  // The event still goes on to the base class, so the ordinary button handling is kept.
  if (event->type() == PosSettingsChangeEvent::type()) restyle();
  return QAbstractButton::event(event);
}

void ProductImagesToggle::restyle() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const bool on = ps(this).productShowImages;
  // The name follows the state, so a lookup by name finds the icon under one of the two names at a
  // time.
  m_icon->setObjectName(on ? QStringLiteral("menuImagesOn") : QStringLiteral("menuImagesOff"));
  // Material's filled picture stands for on; the struck-out one for off.
  m_icon->setIcon(on ? ui_kit::Icon::image : ui_kit::Icon::hideImage);
  m_icon->setColor(on ? ui_kit::PosModalTones::onAccent() : colors.textPrimary);
  const int icon = qRound(0.5 * m_size);
  m_icon->setFixedSize(icon, icon);
  setToolTip(l10n.text(on ? menuTexts::kHideImages : menuTexts::kShowImages));
  // The cast holds because the constructor installs a QHBoxLayout and nothing here replaces it.
  auto* row = static_cast<QHBoxLayout*>(layout());
  if (m_label) {
    const int inset = qRound(0.26 * m_size);
    row->setContentsMargins(inset, 0, inset, 0);
    row->setSpacing(qRound(0.14 * m_size));
    m_label->setText(l10n.text(menuTexts::kPhotos));
    QFont font = m_label->font();
    // Kept at 1 or more, since Qt does not accept a pixel size of 0 for a font.
    font.setPixelSize(std::max(1, qRound(0.28 * m_size)));
    font.setWeight(QFont::DemiBold);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText,
                     on ? ui_kit::PosModalTones::onAccent() : colors.textPrimary);
    m_label->setPalette(palette);
  } else {
    row->setContentsMargins(0, 0, 0, 0);
  }
  // Must come after the icon size, label text and font are set, because `sizeHint` measures them.
  setFixedSize(sizeHint());
  // Turning the setting on or off can leave the size unchanged, so the repaint is asked for
  // explicitly.
  update();
}

void ProductImagesToggle::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const bool on = ps(this).productShowImages;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp and
  // inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(shape, on ? ui_kit::MenuTones::accent() : colors.surface);
  // The pressed tone lies over the ground and under the outline, so the order of these calls
  // matters.
  if (isDown()) p.fillPath(shape, ui_kit::MenuTones::pressed());
  p.setPen(QPen(on ? ui_kit::MenuTones::accent() : colors.border, 1));
  p.drawPath(shape);
}

}  // namespace cashier

#include "moc_product_images_toggle.cpp"
