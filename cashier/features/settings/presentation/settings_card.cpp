/*
 * Builds and paints a titled card whose measures, apart from the title's size, follow the
 * published settings scale. The constructor stacks a header above a column and calls applySizes,
 * which reads the scale and colours; event() calls it again when either changes or the card is
 * shown. The icon's widget only reserves room in the header: paintEvent draws the box and then the
 * icon at that widget's place.
 */
#include "cashier/features/settings/presentation/settings_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/settings_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

constexpr int kTitleSize = 18;  // fixed: the one size the scale leaves alone

}  // namespace

SettingsCard::SettingsCard(const QString& title, ui_kit::Icon icon, QWidget* body, QWidget* parent)
    : QWidget(parent), m_iconName(icon) {
  m_frame = new QVBoxLayout(this);
  m_header = new QHBoxLayout;
  m_header->setContentsMargins(0, 0, 0, 0);
  m_icon = new QWidget(this);
  m_icon->setObjectName(QStringLiteral("settings-card-icon"));
  m_header->addWidget(m_icon, 0, Qt::AlignVCenter);
  m_title = new QLabel(title, this);
  m_title->setObjectName(QStringLiteral("settings-card-title"));
  m_title->setWordWrap(true);
  m_header->addWidget(m_title, 1);
  m_frame->addLayout(m_header);
  m_column = new QVBoxLayout;
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  m_frame->addLayout(m_column);
  if (body != nullptr) m_column->addWidget(body);
  applySizes();
}

QString SettingsCard::title() const {
  return m_title->text();
}

bool SettingsCard::event(QEvent* event) {
  // The base class goes first and its result is returned, so resizing the parts does not alter
  // whether the event counts as handled.
  const bool handled = QWidget::event(event);
  // Shown: now under the settings holder, whose scale may differ from the
  // one read while the card was built.
  if (event->type() == PosSettingsChangeEvent::type() ||
      event->type() == ui_kit::AppColorsScope::changeEventType() || event->type() == QEvent::Show) {
    applySizes();
  }
  return handled;
}

void SettingsCard::applySizes() {
  // At a scale of 1.25 the inset becomes 20, the gap below the header 15, the gap beside the icon
  // 10 and the icon's side 25.
  const int inset = qRound(s(this, 16));
  m_frame->setContentsMargins(inset, inset, inset, inset);
  m_frame->setSpacing(qRound(s(this, 12)));
  m_header->setSpacing(qRound(s(this, 8)));
  const int iconSide = qRound(s(this, 20));
  m_icon->setFixedSize(iconSide, iconSide);
  ui_kit::styleText(m_title, kTitleSize, QFont::DemiBold, ui_kit::AppColors::of(this).textPrimary);
}

void SettingsCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& tokens = ui_kit::AppColors::of(this);
  const qreal radius = s(this, 16);
  painter.setPen(QPen(tokens.border, 1));
  painter.setBrush(tokens.surface);
  // A pen 1 wide is centred on its path, so the path is moved in by half: on a card 200 wide it
  // runs from 0.5 to 199.5 and the border covers whole pixels inside the card.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // The icon's widget is a direct child, so its geometry is already in the card's coordinates.
  ui_kit::paintIcon(painter, QRectF(m_icon->geometry()), m_iconName,
                    ui_kit::SettingsTones::cardIcon(), s(this, 20));
}

}  // namespace cashier
