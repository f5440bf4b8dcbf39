#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cashier/l10n/app_locale.h"
#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace cashier {

/// The printed texts of one language, which may differ from the screens'.
/// Each text is chosen by the class of `lookupAppLocalizations(locale)`:
/// Uzbek Latin, Uzbek Cyrillic, Russian, else English. Cheap to make; made
/// anew for each print.
struct ReceiptStrings {
  AppLocale locale{"en", std::nullopt};
  bool operator==(const ReceiptStrings&) const = default;

  /// The strings of `locale`, which must be one of the four languages.
  [[nodiscard]] static ReceiptStrings forLocale(AppLocale locale);

  // The shift-close (Z) report.
  [[nodiscard]] std::string zTitle() const;
  [[nodiscard]] std::string zHeading() const;
  [[nodiscard]] std::string zNumber() const;
  [[nodiscard]] std::string shiftNo() const;
  [[nodiscard]] std::string cashier() const;
  [[nodiscard]] std::string closedAt() const;
  [[nodiscard]] std::string revenue() const;
  [[nodiscard]] std::string salesSection() const;
  [[nodiscard]] std::string cash() const;
  [[nodiscard]] std::string card() const;
  [[nodiscard]] std::string aggregator() const;
  [[nodiscard]] std::string receiptsCount() const;
  [[nodiscard]] std::string refundsSection() const;
  [[nodiscard]] std::string debtSection() const;
  [[nodiscard]] std::string debtSoldCol() const;
  [[nodiscard]] std::string debtRepaidCashCol() const;
  [[nodiscard]] std::string debtRepaidCardCol() const;
  [[nodiscard]] std::string notInRevenueSection() const;
  [[nodiscard]] std::string discount() const;
  [[nodiscard]] std::string cancelledOrders() const;
  [[nodiscard]] std::string refunded() const;
  [[nodiscard]] std::string expectedCash() const;
  [[nodiscard]] std::string actualCash() const;
  [[nodiscard]] std::string variance() const;
  [[nodiscard]] std::string fiscalSection() const;
  [[nodiscard]] std::string notFiscalized() const;
  /// "FM:" in every language.
  [[nodiscard]] std::string fm() const;
  /// "VK S/R:" in every language.
  [[nodiscard]] std::string vkSerial() const;

  // The shift-opened printout.
  [[nodiscard]] std::string shiftOpenedTitle() const;
  [[nodiscard]] std::string openedAt() const;
  [[nodiscard]] std::string openingCash() const;

  // The refund receipt.
  [[nodiscard]] std::string refundTitle() const;
  [[nodiscard]] std::string originalOrder() const;
  [[nodiscard]] std::string date() const;
  [[nodiscard]] std::string itemsSection() const;
  [[nodiscard]] std::string totalRefunded() const;
  [[nodiscard]] std::string fiscalReceiptNo() const;
  /// "FS:" in every language.
  [[nodiscard]] std::string fiscalSign() const;
  /// "QR:" in every language.
  [[nodiscard]] std::string qr() const;

  // The X-report.
  [[nodiscard]] std::string xTitle() const;
  [[nodiscard]] std::string xHeading() const;
  [[nodiscard]] std::string printedAt() const;
  [[nodiscard]] std::string openingCashCol() const;
  [[nodiscard]] std::string ordersCount() const;
  [[nodiscard]] std::string paymentBreakdown() const;
  [[nodiscard]] std::string transfer() const;
  [[nodiscard]] std::string cashNotCounted() const;
  [[nodiscard]] std::string shiftNotClosed() const;

  // Reprints and the test printout.
  [[nodiscard]] std::string reprintMark() const;
  [[nodiscard]] std::string testTitle() const;
  [[nodiscard]] std::string testBody() const;

  [[nodiscard]] std::string orderTypeLabel(core::OrderType type) const;
  [[nodiscard]] std::string paymentMethodLabel(core::PaymentType type) const;

  /// The 45 labels that receipts and pre-checks carry as "labels", by the
  /// keys the renderers look them up by: the same keys, in the same order, in
  /// every language.
  [[nodiscard]] core::TextMap receiptLabels() const;
};

/// One label-and-value line of a report printout: a label of fewer than 15
/// characters padded with blanks to 15, so that values start in column 16,
/// else the label and one blank; then the value. Characters are code points.
[[nodiscard]] std::string receiptCol(std::string_view label, std::string_view value);

}  // namespace cashier
