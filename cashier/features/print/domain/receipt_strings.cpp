/*
 * Looks up the fixed texts of printouts in the language of a ReceiptStrings value and pads the
 * label column of report lines. The accessors pass an entry of receiptPaperTexts to pick, which
 * resolves it through the localizations of the current locale. No text is cached, so a
 * ReceiptStrings is nothing more than its locale.
 */
#include "cashier/features/print/domain/receipt_strings.h"

#include <array>
#include <cstddef>
#include <utility>

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/print/receipt_paper_texts.h"
#include "printing/print_text.h"

namespace cashier {

namespace {

// Values of short labels start in this column (counted from 0).
constexpr int kLabelColumns = 15;

std::string pick(const ReceiptStrings& strings, const LocalizedText& text) {
  return lookupAppLocalizations(strings.locale).utf8(text);
}

}  // namespace

ReceiptStrings ReceiptStrings::forLocale(AppLocale locale) {
  (void)lookupAppLocalizations(locale);  // one of the four, or it throws now
  // Moved only after the check above has read it.
  return ReceiptStrings{std::move(locale)};
}

// The accessor and its text constant share one name, so a new text needs a declaration in the
// struct, a constant in receiptPaperTexts and a line below. The constant must be qualified, since
// the bare name would mean the method itself.
#define RECEIPT_TEXT(name)                       \
  std::string ReceiptStrings::name() const {     \
    return pick(*this, receiptPaperTexts::name); \
  }

RECEIPT_TEXT(zTitle)
RECEIPT_TEXT(zHeading)
RECEIPT_TEXT(zNumber)
RECEIPT_TEXT(shiftNo)
RECEIPT_TEXT(cashier)
RECEIPT_TEXT(closedAt)
RECEIPT_TEXT(revenue)
RECEIPT_TEXT(salesSection)
RECEIPT_TEXT(cash)
RECEIPT_TEXT(card)
RECEIPT_TEXT(aggregator)
RECEIPT_TEXT(receiptsCount)
RECEIPT_TEXT(refundsSection)
RECEIPT_TEXT(debtSection)
RECEIPT_TEXT(debtSoldCol)
RECEIPT_TEXT(debtRepaidCashCol)
RECEIPT_TEXT(debtRepaidCardCol)
RECEIPT_TEXT(notInRevenueSection)
RECEIPT_TEXT(discount)
RECEIPT_TEXT(cancelledOrders)
RECEIPT_TEXT(refunded)
RECEIPT_TEXT(expectedCash)
RECEIPT_TEXT(actualCash)
RECEIPT_TEXT(variance)
RECEIPT_TEXT(fiscalSection)
RECEIPT_TEXT(notFiscalized)
RECEIPT_TEXT(fm)
RECEIPT_TEXT(vkSerial)
RECEIPT_TEXT(shiftOpenedTitle)
RECEIPT_TEXT(openedAt)
RECEIPT_TEXT(openingCash)
RECEIPT_TEXT(refundTitle)
RECEIPT_TEXT(originalOrder)
RECEIPT_TEXT(date)
RECEIPT_TEXT(itemsSection)
RECEIPT_TEXT(totalRefunded)
RECEIPT_TEXT(fiscalReceiptNo)
RECEIPT_TEXT(fiscalSign)
RECEIPT_TEXT(qr)
RECEIPT_TEXT(xTitle)
RECEIPT_TEXT(xHeading)
RECEIPT_TEXT(printedAt)
RECEIPT_TEXT(openingCashCol)
RECEIPT_TEXT(ordersCount)
RECEIPT_TEXT(paymentBreakdown)
RECEIPT_TEXT(transfer)
RECEIPT_TEXT(cashNotCounted)
RECEIPT_TEXT(shiftNotClosed)
RECEIPT_TEXT(reprintMark)
RECEIPT_TEXT(testTitle)
RECEIPT_TEXT(testBody)

#undef RECEIPT_TEXT

std::string ReceiptStrings::orderTypeLabel(core::OrderType type) const {
  // The enum's number is the index, so the table must keep the enum's order; at() throws for a
  // value past its end.
  return pick(*this, receiptPaperTexts::kOrderTypes.at(static_cast<std::size_t>(type)));
}

std::string ReceiptStrings::paymentMethodLabel(core::PaymentType type) const {
  // Indexed by the enum's number too: reordering core::PaymentType without its table would print
  // the wrong method.
  return pick(*this, receiptPaperTexts::kPaymentTypes.at(static_cast<std::size_t>(type)));
}

core::TextMap ReceiptStrings::receiptLabels() const {
  // Resolved once for the whole list instead of once per label, as pick would do.
  const AppLocalizations& l10n = lookupAppLocalizations(locale);
  core::TextMap labels;
  labels.reserve(receiptPaperTexts::kLabels.size());
  for (const receiptPaperTexts::Label& label : receiptPaperTexts::kLabels)
    labels.emplace_back(label.key, l10n.utf8(label.text));
  return labels;
}

std::string receiptCol(std::string_view label, std::string_view value) {
  const int columns = printing::textColumns(label);
  std::string line(label);
  // A label of 5 columns gets 10 blanks and one of 14 gets 1. From 15 on it still gets 1, so the
  // value moves right but never touches the label. Bytes would not do for the width, as a Cyrillic
  // letter takes two in UTF-8.
  line += printing::blanks(columns < kLabelColumns ? kLabelColumns - columns : 1);
  line += value;
  return line;
}

}  // namespace cashier
