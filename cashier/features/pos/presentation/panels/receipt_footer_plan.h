#pragma once

#include <QString>
#include <vector>

#include "cashier/features/pos/domain/order_rules.h"
#include "ui_kit/icons.h"

namespace cashier {

class AppLocalizations;

/// What the money footer knows when it decides its buttons: which of its
/// actions the terminal gave, and the order's state.
struct ReceiptFooterFacts {
  bool readOnly = false;
  bool canTakePayment = false;
  bool hasDiscountAction = false;
  bool hasSaveAction = false;
  bool hasPayAction = false;
  bool hasPreCheckAction = false;
  bool hasUnfreezeAction = false;
  TerminalFooterPhase phase = TerminalFooterPhase::saveAndPay;
  bool inFlight = false;
  bool dirty = false;
  bool hasLines = false;
};

enum class ReceiptFooterButtonKind { reopen, save, bill, pay };

struct ReceiptFooterButton {
  ReceiptFooterButtonKind kind = ReceiptFooterButtonKind::pay;
  QString label;
  /// The spinner takes the icon's place while a save runs.
  ui_kit::Icon icon = ui_kit::Icon::pointOfSale;
  bool spinner = false;
  bool enabled = false;

  bool operator==(const ReceiptFooterButton&) const = default;
};

struct ReceiptFooterPlan {
  bool discountTappable = false;
  /// The second button, when there is one, then the main one.
  std::vector<ReceiptFooterButton> buttons;

  bool operator==(const ReceiptFooterPlan&) const = default;
};

[[nodiscard]] ReceiptFooterPlan receiptFooterPlan(const AppLocalizations& l10n,
                                                  const ReceiptFooterFacts& facts);

}  // namespace cashier
