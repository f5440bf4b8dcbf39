/*
 * Prints the running figures of a shift that is not closed yet, as text lines in a fixed order:
 * heading, sales by payment kind, debts, amounts outside revenue, then cash. Labels come from
 * ReceiptStrings, and the figures are taken from the shift as they stand, with nothing summed
 * here. The lines and a title become the payload of a report print job.
 */
#include "cashier/features/reports/domain/x_report.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/constants/app_constants.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

// The round brackets matter: they give 32 dashes, while braces would give a string of two
// characters, code 32 and a dash.
const std::string kRule(32, '-');
const std::string kIndent = "  ";

std::string money(double amount) {
  return core::AppConstants::formatWithCurrency(core::formatMoneyPlain(amount));
}

}  // namespace

printing::PrintJob buildXReportJob(std::string jobId, const core::DateTime& printMoment,
                                   const core::Shift& shift,
                                   const std::optional<std::string>& shopName,
                                   const ReceiptStrings& strings) {
  const ReceiptStrings& s = strings;
  std::vector<std::string> lines;
  const auto col = [&lines](const std::string& label, const std::string& value) {
    lines.push_back(receiptCol(label, value));
  };
  // An absent and an empty shop name both drop the line, so no blank line heads the print.
  if (shopName && !shopName->empty()) lines.push_back(*shopName);
  lines.push_back(s.xHeading());
  lines.push_back(kRule);
  lines.push_back(s.shiftNo() + " " + shift.shiftNumber);
  lines.push_back(s.cashier() + " " + shift.userName);
  lines.push_back(s.openedAt() + " " + core::DateTimeExt::formattedWithTime(shift.startTime));
  lines.push_back(s.printedAt() + " " + core::DateTimeExt::formattedWithTime(printMoment));
  lines.push_back(kRule);
  col(s.revenue(), money(shift.netRevenue));
  col(s.ordersCount(), std::to_string(shift.totalOrders));
  lines.push_back(s.paymentBreakdown());
  col(s.cash(), money(shift.cashSales));
  col(s.card(), money(shift.cardSales));
  col(s.transfer(), money(shift.transferSales));
  // Shown only when above zero; the other payment rows print even at zero.
  if (shift.aggregatorSales > 0) col(s.aggregator(), money(shift.aggregatorSales));
  lines.push_back(s.debtSection());
  col(kIndent + s.debtSoldCol(), money(shift.debtSales));
  col(kIndent + s.debtRepaidCashCol(), money(shift.debtRepaymentsCash));
  col(kIndent + s.debtRepaidCardCol(), money(shift.debtRepaymentsCard));
  lines.push_back(kRule);
  lines.push_back(s.notInRevenueSection());
  col(s.discount(), money(shift.totalDiscount));
  col(s.cancelledOrders(), money(shift.cancelledTotal));
  // The indented count belongs to the amount above it; the refunds below reuse the same label for
  // their own count.
  col(kIndent + s.receiptsCount(), std::to_string(shift.cancelledCount));
  col(s.refunded(), money(shift.totalRefunds));
  col(kIndent + s.receiptsCount(), std::to_string(shift.refundCount));
  lines.push_back(kRule);
  col(s.openingCashCol(), money(shift.beginningCash));
  // The dash marks an expected amount that is absent, which is not the same as zero.
  col(s.expectedCash(), shift.expectedCash ? money(*shift.expectedCash) : std::string("—"));
  lines.push_back(kRule);
  lines.push_back(s.shiftNotClosed());
  lines.push_back(s.cashNotCounted());

  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["title"] = s.xTitle();
  // The move gives the lines away, so every row has to be added before this point.
  payload["lines"] = std::move(lines);

  printing::PrintJob job;
  job.id = std::move(jobId);
  job.type = printing::PrintJobType::report;
  job.payload = printing::sharePayload(std::move(payload));
  job.requestedBy = "x-report";
  job.openCashDrawer = false;
  return job;
}

}  // namespace cashier
