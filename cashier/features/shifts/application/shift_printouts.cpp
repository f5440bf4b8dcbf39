/*
 * Builds the values for the shift-opened and Z-report printouts and decides when a cash count
 * needs confirming. For the Z-report, small pickers choose between the server's closed shift and
 * the shift the dialog held, and the fiscal answer adds its own figures. Sales and refunds of the
 * shifts leave here as whole hundredths, while discounts, debts and cash balances stay in major
 * units.
 */
#include "cashier/features/shifts/application/shift_printouts.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/utils/money.h"
#include "core/utils/real_text.h"

namespace cashier {

namespace {

// Hundredths of an amount in major units, halves away from zero.
int64_t hundredths(double amount) {
  const double scaled = core::roundAfter15Digits(amount * 100);
  // NaN and infinity become 0, since converting them to an integer is undefined. An amount of
  // 125.5 gives 12550.
  return std::isfinite(scaled) ? static_cast<int64_t>(scaled) : 0;
}

// A closed figure of 0 or less counts as not given: closed 0 with input 250 gives 250.
double picked(double closed, double input) {
  return closed > 0 ? closed : input;
}

int64_t pickedCount(int64_t closed, int64_t input) {
  return closed >= 1 ? closed : input;
}

// Unlike in picked(), a present 0 or negative value stands, because a variance of 0 or -500 is a
// real answer. With neither side present the result is 0.
double either(const std::optional<double>& closed, const std::optional<double>& input) {
  return closed.value_or(input.value_or(0));
}

}  // namespace

std::optional<std::string> printedSetting(const nlohmann::json& branchRaw, std::string_view key) {
  if (!branchRaw.is_object()) return std::nullopt;
  const auto found = branchRaw.find(key);
  if (found == branchRaw.end()) return std::nullopt;
  const nlohmann::json& value = *found;
  if (value.is_string()) return value.get<std::string>();
  // Unsigned is asked first because is_number_integer() is true for it too, and a value above the
  // int64_t range would not survive that branch.
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number_float()) {
    const double real = value.get<double>();
    if (!std::isfinite(real)) return std::nullopt;
    // A module number sent as 5.0 is still module 5.
    if (std::trunc(real) == real && std::fabs(real) < 1e15) {
      // Below 1e15 a whole double is exact and fits int64_t, so the cast loses nothing.
      return std::to_string(static_cast<int64_t>(real));
    }
    return core::realText(real);
  }
  return std::nullopt;
}

ShiftOpenRequest shiftOpenRequest(const core::Shift& opened, const nlohmann::json& branchRaw,
                                  std::optional<std::string> shopName, ReceiptStrings strings) {
  ShiftOpenRequest request;
  request.cashierName = opened.userName;
  request.fiscalModuleNumber = printedSetting(branchRaw, "fiscalModuleNumber");
  request.startTime = opened.startTime;
  request.shiftNumber = opened.shiftNumber;
  request.shopName = std::move(shopName);
  request.openingCash = opened.beginningCash;
  request.strings = std::move(strings);
  request.fiscalSerial = printedSetting(branchRaw, "vkSerialNumber");
  return request;
}

ShiftCloseRequest shiftCloseRequest(const core::Shift& closed, const core::Shift& input,
                                    const std::optional<FiscalShiftInfo>& zReport,
                                    core::DateTime closedAt, const nlohmann::json& branchRaw,
                                    std::optional<std::string> shopName, ReceiptStrings strings) {
  ShiftCloseRequest r;
  r.cashierName = closed.userName;
  r.shiftNumber = closed.shiftNumber;
  r.closedAt = closedAt;
  r.cashSales = hundredths(picked(closed.cashSales, input.cashSales));
  r.cardSales = hundredths(picked(closed.cardSales, input.cardSales));
  r.ordersCount = pickedCount(closed.totalOrders, input.totalOrders);
  // Net revenue has no fallback: the closed shift's value is taken even when it is 0.
  r.netRevenue = closed.netRevenue;
  r.discount = picked(closed.totalDiscount, input.totalDiscount);
  r.cancelledCount = pickedCount(closed.cancelledCount, input.cancelledCount);
  r.cancelledTotal = picked(closed.cancelledTotal, input.cancelledTotal);
  r.aggregatorSales = picked(closed.aggregatorSales, input.aggregatorSales);
  r.debtSold = picked(closed.debtSales, input.debtSales);
  r.debtRepaidCash = picked(closed.debtRepaymentsCash, input.debtRepaymentsCash);
  r.debtRepaidCard = picked(closed.debtRepaymentsCard, input.debtRepaymentsCard);
  r.expectedCash = either(closed.expectedCash, input.expectedCash);
  r.actualCash = either(closed.actualCash, input.actualCash);
  r.variance = either(closed.variance, input.variance);

  const double totalRefunds = picked(closed.totalRefunds, input.totalRefunds);
  const int64_t refundCount = pickedCount(closed.refundCount, input.refundCount);
  // A total or a count is enough to use the shifts' figures. A total of 50000 with 20000 in cash
  // gives 2000000 and 3000000 hundredths. Only without both does the fiscal answer fill in, its
  // values copied unscaled.
  if (totalRefunds > 0 || refundCount >= 1) {
    const double cashRefunds = picked(closed.cashRefunds, input.cashRefunds);
    r.refundCount = refundCount;
    r.refundsCash = hundredths(cashRefunds);
    r.refundsCard = hundredths(totalRefunds - cashRefunds);
  } else if (zReport) {
    r.refundCount = zReport->refundCount;
    r.refundsCash = zReport->refundCash;
    r.refundsCard = zReport->refundCard;
  }
  if (zReport) {
    r.fiscalCashSales = zReport->saleCash;
    r.fiscalCardSales = zReport->saleCard;
    r.fiscalReceiptsCount = zReport->saleCount;
    if (zReport->zReportNumber > 0) r.zReportNumber = std::to_string(zReport->zReportNumber);
  }
  r.fiscalModuleNumber = printedSetting(branchRaw, "fiscalModuleNumber");
  // The serial number in the fiscal answer wins over the one in the branch settings.
  r.fiscalSerial = zReport && zReport->fiscalSn ? zReport->fiscalSn
                                                : printedSetting(branchRaw, "vkSerialNumber");
  r.shopName = std::move(shopName);
  r.strings = std::move(strings);
  return r;
}

bool requiresVarianceConfirmation(bool mayViewTotals, double counted, double expected) {
  // Written as a negation so that a NaN expectation is turned away too.
  if (!mayViewTotals || !(expected > 0)) return false;
  const double difference = std::fabs(counted - expected);
  // Both limits are strict. With 2000000 expected, a count of 1850000 differs by 150000, which is
  // above 100000 but not above the 10 % of 200000, so nothing is asked; a count of 1700000 must be
  // confirmed.
  return difference > expected * 0.1 && difference > 100000;
}

}  // namespace cashier
