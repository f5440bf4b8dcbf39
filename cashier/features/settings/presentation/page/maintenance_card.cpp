#include "cashier/features/settings/presentation/page/maintenance_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"

namespace cashier {

QWidget* maintenanceCard(const QString& title, ui_kit::Icon icon, QWidget* body) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(body);
  auto* card = new QFrame;
  ui_kit::setThemeRole(card, ui_kit::ThemeRole::card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new ui_kit::IconView(icon, 20, colors.textPrimary));
  auto* label = ui_kit::styledLabel(title, 18, QFont::DemiBold, colors.textPrimary);
  label->setObjectName(QStringLiteral("settings-card-title"));
  header->addWidget(label, 1);
  column->addLayout(header);
  column->addWidget(body);
  return card;
}

}  // namespace cashier
