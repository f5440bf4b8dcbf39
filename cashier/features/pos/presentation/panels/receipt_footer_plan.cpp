/*
 * Decides from a set of facts which one or two buttons a receipt's footer shows, with their
 * labels, icons and enabled states. The flags are worked out first, then an optional leading
 * button is added and last the main one, bill or pay. The result depends on the arguments alone.
 */
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/receipt_texts.h"

namespace cashier {

namespace {

using namespace receiptTexts;

}  // namespace

ReceiptFooterPlan receiptFooterPlan(const AppLocalizations& l10n, const ReceiptFooterFacts& f) {
  using Kind = ReceiptFooterButtonKind;
  const bool reopenShown =
      f.phase == TerminalFooterPhase::unfreezeAndPay && !f.readOnly && f.hasUnfreezeAction;
  const bool saveShown = !f.readOnly && f.hasSaveAction;
  const bool payable = f.canTakePayment && f.hasPayAction;
  // A read-only receipt that cannot be paid falls back to the bill as its main button.
  const bool mainIsBill = f.phase == TerminalFooterPhase::saveAndBill || (f.readOnly && !payable);
  // Here the main button is pay, and read-only then implies payable: such a receipt shows bill,
  // then pay.
  const bool secondBill = !mainIsBill && f.readOnly;
  const ReceiptFooterButton bill{.kind = Kind::bill,
                                 .label = l10n.text(kBill),
                                 .icon = ui_kit::Icon::receiptLong,
                                 .enabled = f.hasLines && f.hasPreCheckAction};

  ReceiptFooterPlan plan{.discountTappable = !f.readOnly && f.hasDiscountAction, .buttons = {}};
  // Reopen takes the place of save when both apply; the bill cannot compete, as it needs a
  // read-only receipt and they need an editable one.
  if (reopenShown) {
    plan.buttons.push_back({.kind = Kind::reopen,
                            .label = l10n.text(kReopen),
                            .icon = ui_kit::Icon::lockOpen,
                            .enabled = true});
  } else if (saveShown) {
    // A save in flight sets the label first, but the icon follows unsaved changes alone.
    plan.buttons.push_back(
        {.kind = Kind::save,
         .label = l10n.text(f.inFlight ? kSaving
                            : f.dirty  ? kSave
                                       : kSaved),
         .icon = f.dirty ? ui_kit::Icon::shoppingCart : ui_kit::Icon::checkCircle,
         .spinner = f.inFlight,
         .enabled = f.hasLines && !f.inFlight && f.dirty});
  } else if (secondBill) {
    plan.buttons.push_back(bill);
  }
  if (mainIsBill) {
    plan.buttons.push_back(bill);
  } else {
    // Pay stays visible but disabled when payment is not possible or there are no lines.
    plan.buttons.push_back({.kind = Kind::pay,
                            .label = l10n.text(kPay),
                            .icon = ui_kit::Icon::pointOfSale,
                            .enabled = payable && f.hasLines});
  }
  return plan;
}

}  // namespace cashier
