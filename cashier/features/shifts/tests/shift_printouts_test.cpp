// The values of the shift printouts: which shift's figures are printed, how
// money becomes hundredths, and the fiscal numbers of the branch settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cashier/features/print/domain/report_payloads.h"
#include "cashier/features/shifts/application/shift_printouts.h"

namespace cashier {
namespace {

// Only the two sums vary; the fields not set here keep the defaults of core::Shift, and tests fill
// in the ones they compare.
core::Shift shiftWith(double cashSales, double netRevenue) {
  core::Shift shift;
  shift.id = "s1";
  shift.shiftNumber = "S-7";
  shift.userName = "Aziza";
  shift.cashSales = cashSales;
  shift.netRevenue = netRevenue;
  return shift;
}

const core::DateTime kClosedAt = core::DateTime::local(2025, 5, 3, 20, 0, 0);

// Fixes the closing time and the shop name, so that a test passes only what it varies. The default
// `raw` is an empty object, which means no fiscal numbers in the settings.
ShiftCloseRequest closeOf(const core::Shift& closed, const core::Shift& input,
                          const std::optional<FiscalShiftInfo>& zReport,
                          const nlohmann::json& raw = nlohmann::json::object()) {
  return shiftCloseRequest(closed, input, zReport, kClosedAt, raw, "Choyxona", {});
}

// A whole real prints without a fraction (5.0 gives "5"), while 5.25 keeps its digits. The "big"
// value does not fit in 32 bits and must still come out digit by digit. Booleans, containers, null
// and absent keys give nullopt, not a text such as "true".
TEST(PrintedSetting, ReadsTextsAndNumbersAndNothingElse) {
  const nlohmann::json raw = nlohmann::json::parse(
      R"({"text":"FM-1","whole":5,"big":12345678901,"wholeReal":5.0,"real":5.25,
          "negative":-3,"flag":true,"list":[1],"object":{},"null":null})");
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"text", "FM-1"},       {"whole", "5"},           {"big", "12345678901"},
      {"wholeReal", "5"},     {"real", "5.25"},         {"negative", "-3"},
      {"flag", std::nullopt}, {"list", std::nullopt},   {"object", std::nullopt},
      {"null", std::nullopt}, {"absent", std::nullopt},
  };
  for (const auto& [key, expected] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(printedSetting(raw, key), expected);
  }
  // Settings that are not an object have no keys to look up; the answer is nullopt and not an
  // exception.
  EXPECT_EQ(printedSetting(nlohmann::json::array(), "text"), std::nullopt);
}

TEST(ShiftOpenRequest, TakesTheOpenedShiftAndANumberedModuleAsText) {
  core::Shift opened = shiftWith(0, 0);
  opened.beginningCash = 150000;
  opened.startTime = core::DateTime::utc(2025, 5, 3, 8, 30, 0);
  // The module number is a JSON number on purpose: it has to reach the request as the text "5".
  const auto raw = nlohmann::json::parse(R"({"fiscalModuleNumber":5,"vkSerialNumber":"VK-9"})");
  const ShiftOpenRequest r = shiftOpenRequest(opened, raw, "Choyxona", {});
  EXPECT_EQ(r.cashierName, "Aziza");
  EXPECT_EQ(r.fiscalModuleNumber, "5");
  EXPECT_EQ(r.fiscalSerial, "VK-9");
  EXPECT_EQ(r.shiftNumber, "S-7");
  EXPECT_EQ(r.startTime, opened.startTime);
  // The opening cash is passed on in the shift's own unit, unlike the sales of the close request,
  // which become hundredths.
  EXPECT_EQ(r.openingCash, 150000);
  EXPECT_EQ(r.shopName, "Choyxona");
  // Checks the printed payload too, so that the module number is known to get past the request and
  // onto the paper.
  EXPECT_NE(shiftOpenPayload(r).dump().find("FM: 5"), std::string::npos)
      << shiftOpenPayload(r).dump();
}

// `closed` and `input` hold different values, so each result shows which shift it came from. A
// zero or unset figure of the closed shift gives way to the input's, but net revenue does not
// follow that rule.
TEST(ShiftCloseRequest, PicksTheClosedShiftsFiguresAndFallsBackToTheInputShifts) {
  core::Shift input = shiftWith(120000.5, 90000);
  input.cardSales = 30000;
  input.totalOrders = 12;
  input.cancelledCount = 2;
  input.debtSales = 5000;
  input.expectedCash = 200000;
  core::Shift closed = shiftWith(0, 95000);
  // In hundredths this is 3100000.5, a half that rounds up to 3100001; plain truncation would give
  // 3100000.
  closed.cardSales = 31000.005;
  closed.totalOrders = 0;
  closed.cancelledCount = 3;
  closed.actualCash = 199000;
  closed.variance = -1000;

  const ShiftCloseRequest r = closeOf(closed, input, std::nullopt);
  // 120000.5 times 100 is 12000050.
  EXPECT_EQ(r.cashSales, 12000050) << "the closed shift's 0 gives way to the input's";
  EXPECT_EQ(r.cardSales, 3100001) << "hundredths, halves away from zero";
  EXPECT_EQ(r.ordersCount, 12);
  EXPECT_EQ(r.cancelledCount, 3);
  // Debt, net revenue and the cash figures below stay unscaled; only the cash and card sales above
  // are in hundredths.
  EXPECT_EQ(r.debtSold, 5000);
  EXPECT_EQ(r.netRevenue, 95000) << "always the closed shift's";
  EXPECT_EQ(r.expectedCash, 200000);
  EXPECT_EQ(r.actualCash, 199000);
  EXPECT_EQ(r.variance, -1000);
  EXPECT_EQ(r.cashierName, "Aziza");
  EXPECT_EQ(r.closedAt, kClosedAt);
  EXPECT_EQ(r.shopName, "Choyxona");
}

// Refunds on the shift win over those of the Z-report, which serve only when the shift has none.
// The fiscal sales and receipt count come from the Z-report alone and stay unset without one.
TEST(ShiftCloseRequest, RefundsAndFiscalFiguresComeFromTheShiftOrTheZReport) {
  const FiscalShiftInfo z{.fiscalSn = "SN-1",
                          .zReportNumber = 41,
                          .saleCash = 500000,
                          .saleCard = 200000,
                          .refundCash = 3000,
                          .refundCard = 1000,
                          .saleCount = 9,
                          .refundCount = 2};
  core::Shift refunded = shiftWith(1, 1);
  // The card part is the remainder: 700.25 less 500 in cash is 200.25, printed as 20025
  // hundredths.
  refunded.totalRefunds = 700.25;
  refunded.cashRefunds = 500;
  refunded.refundCount = 1;
  const core::Shift plain = shiftWith(1, 1);
  const auto raw = nlohmann::json::parse(R"({"fiscalModuleNumber":"FM-2","vkSerialNumber":"VK"})");

  struct Case {
    const char* name;
    core::Shift closed;
    std::optional<FiscalShiftInfo> zReport;
    int64_t refundCount, refundsCash, refundsCard;
    std::optional<std::string> zNumber, serial;
    std::optional<int64_t> fiscalCash, receipts;
  };
  // The number 0 stands for no number and gives nullopt, and the missing serial falls back to
  // `vkSerialNumber` of the settings.
  FiscalShiftInfo unnumbered = z;
  unnumbered.zReportNumber = 0;
  unnumbered.fiscalSn.reset();
  // The Z-report's amounts are already in hundredths, so its 3000 is expected unchanged, while the
  // shift's 500 becomes 50000.
  const std::vector<Case> cases = {
      {"the shift's refunds", refunded, z, 1, 50000, 20025, "41", "SN-1", 500000, 9},
      {"the Z-report's refunds", plain, z, 2, 3000, 1000, "41", "SN-1", 500000, 9},
      {"no Z-report and no refunds", plain, std::nullopt, 0, 0, 0, std::nullopt, "VK", std::nullopt,
       std::nullopt},
      {"a Z-report numbered 0 without a serial", plain, unnumbered, 2, 3000, 1000, std::nullopt,
       "VK", 500000, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShiftCloseRequest r = closeOf(c.closed, plain, c.zReport, raw);
    EXPECT_EQ(r.refundCount, c.refundCount);
    EXPECT_EQ(r.refundsCash, c.refundsCash);
    EXPECT_EQ(r.refundsCard, c.refundsCard);
    EXPECT_EQ(r.zReportNumber, c.zNumber);
    EXPECT_EQ(r.fiscalSerial, c.serial);
    EXPECT_EQ(r.fiscalCashSales, c.fiscalCash);
    EXPECT_EQ(r.fiscalReceiptsCount, c.receipts);
    EXPECT_EQ(r.fiscalModuleNumber, "FM-2");
  }
}

// The difference counts in both directions, and a user who may not view totals is never asked,
// however large it is.
TEST(VarianceConfirmation, AsksOnlyForALargeDifferenceOfWhoMayViewTotals) {
  struct Case {
    const char* name;
    bool mayView;
    double counted, expected;
    bool asks;
  };
  // With 2000000 expected, the limit lies at 200000: a difference of 200001 asks and exactly
  // 200000 does not. A tenth of the expected cash is not enough by itself, as 100000 off 900000 is
  // more than a tenth and still does not ask. With nothing expected, even 5000000 counted raises
  // no question.
  const Case cases[] = {
      {"more than 200000 off 2000000", true, 1799999, 2000000, true},
      {"200000 off 2000000", true, 2200000, 2000000, false},
      {"nothing counted of 500000", true, 0, 500000, true},
      {"100000 off 900000", true, 800000, 900000, false},
      {"without the right", false, 0, 500000, false},
      {"nothing expected", true, 5000000, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(requiresVarianceConfirmation(c.mayView, c.counted, c.expected), c.asks);
  }
}

}  // namespace
}  // namespace cashier
