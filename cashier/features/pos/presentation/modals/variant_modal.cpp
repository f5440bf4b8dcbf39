#include "cashier/features/pos/presentation/modals/variant_modal.h"

#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "core/utils/money.h"
#include "ui_kit/pos_button.h"

namespace cashier {

VariantModal::VariantModal(const core::Product& product, OnChoice onChoice, QWidget* parent)
    : DialogPanel(420, parent), m_onChoice(std::move(onChoice)) {
  setObjectName(QStringLiteral("variant-modal"));
  auto* column = productChoiceColumn(this, QString::fromStdString(product.name));
  for (const core::ProductVariant& variant :
       product.variants.value_or(core::List<core::ProductVariant>())) {
    if (!variant.isAvailable) continue;
    const QString label = QString::fromStdString(variant.name) + QStringLiteral("  ·  ") +
                          QString::fromStdString(core::formatCurrency(variant.price));
    column->addWidget(
        choiceButton(label, QStringLiteral("variant-option-") + QString::fromStdString(variant.id),
                     [this, variant] {
                       const OnChoice onChoice = m_onChoice;
                       if (auto* nav = Navigator::of(this)) nav->pop();
                       if (onChoice) onChoice(variant);
                     },
                     {.fullWidth = true}));
  }
}

}  // namespace cashier

#include "moc_variant_modal.cpp"
