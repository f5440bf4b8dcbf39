#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <functional>

#include "cashier/core/widgets/dialog_panel.h"

namespace cashier {

/// Lists a product's variants; a choice closes the dialog, then calls back
/// with the variant.
///
/// Keys: "variant-modal", "variant-option-<id>".
class VariantModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnChoice = std::function<void(const core::ProductVariant&)>;

  VariantModal(const core::Product& product, OnChoice onChoice, QWidget* parent = nullptr);

 private:
  OnChoice m_onChoice;
};

}  // namespace cashier
