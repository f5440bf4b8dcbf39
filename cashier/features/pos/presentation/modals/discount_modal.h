#pragma once

// First: the records before any Qt header.
#include "core/models/discount.h"

#include <functional>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/widgets/dialog_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class FittedScrollArea;

/// Which field of the discount dialog counts.
enum class DiscountInput { percent, price };
enum class DiscountInputError { notANumber, percentOverLimit, priceOverSubtotal };

/// What the text of the counting field amounts to.
struct DiscountDraft {
  std::optional<DiscountInput> input;
  double value = 0;
  double amount = 0;
  std::optional<DiscountInputError> error;
};

/// 0 or less and an empty text give the empty draft; a percent is taken of
/// `subtotal` and rounded as money, an amount is kept as typed.
[[nodiscard]] DiscountDraft computeDiscountDraft(DiscountInput input, const QString& text,
                                                 double subtotal);
[[nodiscard]] core::AppliedDiscount buildAppliedDiscount(const DiscountDraft& draft,
                                                         std::string id);
/// A whole number without decimals, else its shortest decimal text.
[[nodiscard]] QString _plainNumber(double value);

/// Sets or removes the order's discount, typed as a percent of the subtotal
/// or as an amount, of which only one field counts. Asks a manager when its
/// box is ticked. Apply and Remove close the dialog after their action. A
/// second tab takes a promo code, which is never found.
///
/// Keys: "discount-modal", "discount-close", "discount-tab-standard",
/// "discount-tab-promo", "discount-percent-field", "discount-price-field",
/// "discount-percent-error", "discount-price-error",
/// "discount-exclusive-note", "discount-amount", "discount-mode-note",
/// "discount-approval", "discount-apply", "discount-remove",
/// "discount-promo-field", "discount-promo-check", "discount-promo-error",
/// "discount-body", "discount-chip-<input>-<text>".
class DiscountModal : public FramedDialogPanel {
  Q_OBJECT

 public:
  using OnApply = std::function<void(const core::AppliedDiscount&)>;
  using OnRemove = std::function<void()>;
  enum class Tab { standard, promo };

  DiscountModal(Consumer& consumer, double subtotal, OnApply onApply, double currentDiscount,
                OnRemove onRemove, QWidget* parent = nullptr);

  /// The empty draft on the promo tab or without an active field.
  [[nodiscard]] DiscountDraft draft() const;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  [[nodiscard]] int wideWidthFor(int windowWidth) const override;

 private:
  void _setInput(DiscountInput input, const QString& text);
  void _setTab(Tab tab);
  [[nodiscard]] QString _errorTextFor(const DiscountDraft& draft) const;
  void render();
  void _apply();
  // The manager's approval, then the discount with the approver's name.
  QCoro::Task<> _showManagerApproval(core::AppliedDiscount discount, double amount);

  Consumer& m_consumer;
  double m_subtotal;
  OnApply m_onApply;
  OnRemove m_onRemove;
  Tab m_tab = Tab::standard;
  std::optional<DiscountInput> m_active;
  std::optional<QString> m_promoError;
  bool m_asking = false;
  ui_kit::PosButton* m_standardTab;
  ui_kit::PosButton* m_promoTab;
  FittedScrollArea* m_body;
  QWidget* m_standardPage;
  QWidget* m_promoPage;
  QLineEdit* m_percent;
  QLineEdit* m_price;
  QLabel* m_percentError;
  QLabel* m_priceError;
  QLineEdit* m_promo;
  ui_kit::PosButton* m_check;
  QLabel* m_promoErrorLabel;
  QWidget* m_footer;
  QLabel* m_amount;
  QLabel* m_mode;
  QCheckBox* m_approval;
  std::vector<std::pair<std::pair<DiscountInput, QString>, ui_kit::PosButton*>> m_chips;
};

}  // namespace cashier
