#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <functional>

#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"

class QVBoxLayout;

namespace cashier {

/// Lists a product's variants under the heading "Variantni tanlang:" (the
/// same in every language); a tap on one that can be had closes the dialog,
/// then calls back with it.
///
/// Keys: "variant-modal", "variant-option-<id>", "variant-modal-close".
class VariantModal : public FramedDialogPanel {
  Q_OBJECT

 public:
  using OnChoice = std::function<void(const core::ProductVariant&)>;

  VariantModal(const core::Product& product, OnChoice onChoice, QWidget* parent = nullptr);

  /// A variant's name at the left and its price in green at the right;
  /// muted and inert when it cannot be had.
  class _VariantTile : public ChoiceRow {
   public:
    _VariantTile(const core::ProductVariant& variant, std::function<void()> onTap,
                 QWidget* context);
  };

 protected:
  void frameChanged(const DialogFrame& frame) override;

 private:
  void select(const core::ProductVariant& variant);

  OnChoice m_onChoice;
  QVBoxLayout* m_column;
};

}  // namespace cashier
