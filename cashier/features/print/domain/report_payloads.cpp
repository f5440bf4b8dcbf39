/*
 * Lays out the refund receipt, the shift-open slip, the Z-report and the test print as a title
 * with a list of finished text lines. The builders push lines in print order, and report() wraps
 * the list. Amounts arrive in two units, whole currency and hundredths, and have to go through the
 * matching helper, money or hundredths. Optional values add their line only when present, so the
 * number of lines varies.
 */
#include "cashier/features/print/domain/report_payloads.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/constants/app_constants.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

using Lines = std::vector<std::string>;

// Round brackets matter: with braces this would be a string of two characters instead of 32
// dashes.
const std::string kRule(32, '-');
const std::string kIndent = "  ";

// Takes whole units of currency; amounts in hundredths must go through the helper below.
std::string money(double amount) {
  return core::AppConstants::formatWithCurrency(core::formatMoneyPlain(amount));
}

// The fiscal module counts in hundredths of the currency.
std::string hundredths(int64_t amount) {
  // 12345 becomes 123.45. Dividing by 100.0 keeps the fraction that integer division would drop.
  return money(static_cast<double>(amount) / 100.0);
}

std::string dateTime(const core::DateTime& time) {
  return core::DateTimeExt::formattedWithTime(time);
}

std::string spaced(const std::string& label, const std::string& value) {
  return label + " " + value;
}

// Takes both parts by value, so builders can move their lines in, while the test print passes a
// copy of its request's lines.
nlohmann::ordered_json report(std::string title, Lines lines) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["title"] = std::move(title);
  payload["lines"] = std::move(lines);
  return payload;
}

}  // namespace

nlohmann::ordered_json refundReceiptPayload(const RefundReceiptRequest& request) {
  const ReceiptStrings& s = request.strings;
  Lines lines;
  if (request.shopName) lines.push_back(*request.shopName);
  lines.push_back(s.refundTitle());
  lines.push_back(kRule);
  lines.push_back(s.originalOrder() + " #" + request.orderNumber);
  lines.push_back(spaced(s.cashier(), request.cashierName));
  lines.push_back(spaced(s.date(), dateTime(request.refundedAt)));
  lines.push_back(kRule);
  lines.push_back(s.itemsSection());
  for (const RefundedLine& line : request.lines) {
    std::string text = kIndent + line.name;
    if (line.variant) text += " (" + *line.variant + ")";
    // One entry holds two printed rows, the name and then quantity, price and total after a line
    // break, so the size of the list is not the number of rows on paper.
    text += "\n    " + std::to_string(line.quantity) + " x " + money(line.unitPrice) + " = " +
            money(line.totalPrice);
    lines.push_back(std::move(text));
  }
  lines.push_back(kRule);
  lines.push_back(spaced(s.totalRefunded(), money(request.totalRefunded)));
  // A way of paying back that was not used gets no line; a refund split between cash and card gets
  // both.
  if (request.refundedInCash > 0) lines.push_back(spaced(s.cash(), money(request.refundedInCash)));
  if (request.refundedByCard > 0) lines.push_back(spaced(s.card(), money(request.refundedByCard)));
  // The rule comes with the fiscal receipt number. The sign, QR text and module values below are
  // printed without a rule of their own when the number is missing.
  if (request.fiscalReceiptNo) {
    lines.push_back(kRule);
    lines.push_back(spaced(s.fiscalReceiptNo(), *request.fiscalReceiptNo));
  }
  if (request.fiscalSign) lines.push_back(spaced(s.fiscalSign(), *request.fiscalSign));
  if (request.fiscalQrUrl) lines.push_back(spaced(s.qr(), *request.fiscalQrUrl));
  if (request.fiscalModuleNumber) lines.push_back(spaced(s.fm(), *request.fiscalModuleNumber));
  if (request.fiscalSerial) lines.push_back(spaced(s.vkSerial(), *request.fiscalSerial));
  return report(s.refundTitle(), std::move(lines));
}

nlohmann::ordered_json shiftOpenPayload(const ShiftOpenRequest& request) {
  const ReceiptStrings& s = request.strings;
  Lines lines;
  if (request.shopName) lines.push_back(*request.shopName);
  lines.push_back(s.shiftOpenedTitle());
  lines.push_back(kRule);
  lines.push_back(spaced(s.shiftNo(), request.shiftNumber));
  lines.push_back(spaced(s.cashier(), request.cashierName));
  lines.push_back(spaced(s.openedAt(), dateTime(request.startTime)));
  lines.push_back(spaced(s.openingCash(), money(request.openingCash)));
  if (request.fiscalModuleNumber) lines.push_back(spaced(s.fm(), *request.fiscalModuleNumber));
  if (request.fiscalSerial) lines.push_back(spaced(s.vkSerial(), *request.fiscalSerial));
  return report(s.shiftOpenedTitle(), std::move(lines));
}

nlohmann::ordered_json shiftClosePayload(const ShiftCloseRequest& r) {
  const ReceiptStrings& s = r.strings;
  Lines lines;
  // Appends to the same list as the direct push_back calls, so the order of statements is the
  // order on paper. Rows made here have their values aligned; those made with spaced do not.
  const auto col = [&lines](const std::string& label, const std::string& value) {
    lines.push_back(receiptCol(label, value));
  };
  if (r.shopName) lines.push_back(*r.shopName);
  lines.push_back(s.zHeading());
  lines.push_back(kRule);
  if (r.zReportNumber) lines.push_back(spaced(s.zNumber(), *r.zReportNumber));
  lines.push_back(spaced(s.shiftNo(), r.shiftNumber));
  lines.push_back(spaced(s.cashier(), r.cashierName));
  lines.push_back(spaced(s.closedAt(), dateTime(r.closedAt)));
  lines.push_back(kRule);
  col(s.revenue(), money(r.netRevenue));
  lines.push_back(kRule);

  lines.push_back(s.salesSection());
  // The indent is part of the label: 8 characters become 10 with it, leaving 5 blanks before the
  // value.
  col(kIndent + s.cash(), hundredths(r.cashSales));
  col(kIndent + s.card(), hundredths(r.cardSales));
  // This amount is in whole units, unlike the cash and card sales above it, so it goes through
  // money.
  if (r.aggregatorSales > 0) col(kIndent + s.aggregator(), money(r.aggregatorSales));
  col(kIndent + s.receiptsCount(), std::to_string(r.ordersCount));
  lines.push_back(s.refundsSection());
  col(kIndent + s.cash(), hundredths(r.refundsCash));
  col(kIndent + s.card(), hundredths(r.refundsCard));
  col(kIndent + s.receiptsCount(), std::to_string(r.refundCount));
  // The heading needs at least one amount above 0, and the rows repeat the test one by one, so it
  // never stands alone and no zero row appears.
  if (r.debtSold > 0 || r.debtRepaidCash > 0 || r.debtRepaidCard > 0) {
    lines.push_back(s.debtSection());
    if (r.debtSold > 0) col(kIndent + s.debtSoldCol(), money(r.debtSold));
    if (r.debtRepaidCash > 0) col(kIndent + s.debtRepaidCashCol(), money(r.debtRepaidCash));
    if (r.debtRepaidCard > 0) col(kIndent + s.debtRepaidCardCol(), money(r.debtRepaidCard));
  }
  lines.push_back(kRule);

  lines.push_back(s.notInRevenueSection());
  col(s.discount(), money(r.discount));
  col(s.cancelledOrders(), money(r.cancelledTotal));
  col(kIndent + s.receiptsCount(), std::to_string(r.cancelledCount));
  // Both parts are in hundredths and are added before the conversion.
  col(s.refunded(), hundredths(r.refundsCard + r.refundsCash));
  lines.push_back(kRule);
  col(s.expectedCash(), money(r.expectedCash));
  col(s.actualCash(), money(r.actualCash));
  // Printed as given in the request, not worked out from the two lines above.
  col(s.variance(), money(r.variance));

  // One of the two amounts is enough for the section; the other then counts as 0.
  if (r.fiscalCashSales || r.fiscalCardSales) {
    const int64_t fiscalCash = r.fiscalCashSales.value_or(0);
    const int64_t fiscalCard = r.fiscalCardSales.value_or(0);
    lines.push_back(kRule);
    lines.push_back(s.fiscalSection());
    col(kIndent + s.cash(), hundredths(fiscalCash));
    col(kIndent + s.card(), hundredths(fiscalCard));
    if (r.fiscalReceiptsCount)
      col(kIndent + s.receiptsCount(), std::to_string(*r.fiscalReceiptsCount));
    // All four are in hundredths. Sales of 50000 and 30000 against fiscal 45000 and 30000 leave
    // 5000, printed as 50. The result is negative when the fiscal amounts are larger, and is
    // printed then too; only 0 is left out.
    const int64_t unfiscalized = r.cashSales + r.cardSales - fiscalCash - fiscalCard;
    if (unfiscalized != 0) col(kIndent + s.notFiscalized(), hundredths(unfiscalized));
  }
  // The rule belongs to the module number, so a serial without one follows the previous section
  // directly.
  if (r.fiscalModuleNumber) {
    lines.push_back(kRule);
    lines.push_back(spaced(s.fm(), *r.fiscalModuleNumber));
  }
  if (r.fiscalSerial) lines.push_back(spaced(s.vkSerial(), *r.fiscalSerial));
  return report(s.zTitle(), std::move(lines));
}

nlohmann::ordered_json testPrintPayload(const TestPrintRequest& request) {
  return report(request.strings.testTitle(), request.lines);
}

}  // namespace cashier
