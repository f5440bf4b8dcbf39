#include "cashier/features/pos/presentation/modals/variant_modal.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

VariantModal::VariantModal(const core::Product& product, OnChoice onChoice, QWidget* parent)
    : DialogPanel(420, parent), m_onChoice(std::move(onChoice)) {
  setObjectName(QStringLiteral("variant-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(10);
  column->addWidget(ui_kit::styledLabel(QString::fromStdString(product.name), 20, QFont::Bold,
                                        colors.textPrimary));
  for (const core::ProductVariant& variant :
       product.variants.value_or(core::List<core::ProductVariant>())) {
    if (!variant.isAvailable) continue;
    const QString label = QString::fromStdString(variant.name) + QStringLiteral("  ·  ") +
                          QString::fromStdString(core::formatCurrency(variant.price));
    auto* option = new ui_kit::PosButton({.label = label,
                                          .onPressed =
                                              [this, variant] {
                                                const OnChoice onChoice = m_onChoice;
                                                if (auto* nav = Navigator::of(this)) nav->pop();
                                                if (onChoice) onChoice(variant);
                                              },
                                          .minWidth = qInf(),
                                          .height = 52,
                                          .outlined = true});
    option->setObjectName(QStringLiteral("variant-option-") + QString::fromStdString(variant.id));
    column->addWidget(option);
  }
}

}  // namespace cashier
