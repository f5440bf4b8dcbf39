/*
 * Builds print requests for shift reports, refunds, shift openings and test pages, and compares
 * the resulting payloads with stored goldens or with expected lines. closedShift supplies one
 * shift whose figures agree with each other, and each test changes only the fiscal values it is
 * about. The currency setting is held by a CurrencyScope rather than by the request, so one has to
 * be alive before a payload is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/print/domain/report_payloads.h"
#include "cashier/features/print/tests/payload_goldens.h"
#include "cashier/features/print/tests/print_currency.h"

namespace cashier {
namespace {

// Goldens in this file are looked up by the case text passed along with it, so rewording a case
// name means renaming its golden too.
constexpr const char* kGoldens = "report_payloads.json";

const AppLocale kEnglish{"en", std::nullopt};
const AppLocale kUzbek{"uz", std::nullopt};

// A shift with sales, refunds, debts and a cash shortfall.
ShiftCloseRequest closedShift(const AppLocale& locale) {
  ShiftCloseRequest r;
  r.strings = ReceiptStrings::forLocale(locale);
  r.shopName = "Choyxona Bahor";
  r.shiftNumber = "S-12";
  r.cashierName = "Aziz";
  r.closedAt = core::DateTime::local(2025, 3, 5, 23, 4);
  // Net revenue is in whole units while cash and card sales are in hundredths: 12000000 + 5000000
  // is 170 000.00. Changing one of the three means changing the others.
  r.netRevenue = 170000;
  r.cashSales = 12000000;
  r.cardSales = 5000000;
  r.aggregatorSales = 35000;
  r.ordersCount = 41;
  r.refundsCash = 150000;
  r.refundsCard = 0;
  r.refundCount = 1;
  r.debtSold = 20000;
  // The half unit puts a fraction through the formatting of an amount.
  r.debtRepaidCard = 7500.5;
  r.discount = 11000;
  r.cancelledTotal = 18000;
  r.cancelledCount = 2;
  r.expectedCash = 118500;
  r.actualCash = 118000;
  // Filled in by hand as actual minus expected cash, 118000 - 118500, so it has to follow when
  // either of them changes.
  r.variance = -500;
  return r;
}

TEST(ReportPayload, AZReportPrintsItsSectionsAndTheTaxOnesOnlyWhenGiven) {
  struct Case {
    const char* name;
    AppLocale locale;
    bool showCurrency;
    bool fiscal;
  };
  const Case cases[] = {
      {"Z-report in English with its Z number and fiscal sales, currency shown", kEnglish, true,
       true},
      {"Z-report in Uzbek without Z number or fiscal sales, currency hidden", kUzbek, false, false},
  };
  for (const Case& c : cases) {
    const CurrencyScope currency("UZS", c.showCurrency);
    ShiftCloseRequest r = closedShift(c.locale);
    // Without this block the fiscal fields stay unset, which is the state the second case prints.
    if (c.fiscal) {
      r.zReportNumber = "118";
      r.fiscalCashSales = 10000000;
      r.fiscalCardSales = 5000000;
      r.fiscalReceiptsCount = 39;
      r.fiscalModuleNumber = "UZ191211502003";
      r.fiscalSerial = "VK-0042";
    }
    expectGoldenPayload(kGoldens, c.name, shiftClosePayload(r));
  }
}

// The expected figure is cash plus card sales less both fiscal amounts: 170 000 - 150 000 leaves
// 20 000 in the first case, and 170 000 - 190 000 gives -20 000 in the third. A missing fiscal
// amount counts as 0 if the other is given, equal sums drop the line, and with both missing the
// whole section goes.
TEST(ReportPayload, TheNotFiscalizedLineShowsOnlyADifferenceAndMayBeNegative) {
  const CurrencyScope currency("UZS", false);
  struct Case {
    std::optional<int64_t> fiscalCash;
    std::optional<int64_t> fiscalCard;
    // The lines from the tax heading to the end of the payload, or none when the heading must not
    // appear.
    std::vector<std::string> section;
  };
  // Against sales of 120 000 in cash and 50 000 by card, in hundredths.
  const std::vector<Case> cases{
      {10000000,
       5000000,
       {"TAX (Z-REPORT):", "  Cash:        100 000", "  Card:        50 000",
        "  Not fiscalized: 20 000"}},
      {12000000,
       std::nullopt,
       {"TAX (Z-REPORT):", "  Cash:        120 000", "  Card:        0",
        "  Not fiscalized: 50 000"}},
      {std::nullopt,
       19000000,
       {"TAX (Z-REPORT):", "  Cash:        0", "  Card:        190 000",
        "  Not fiscalized: -20 000"}},
      {12000000, 5000000, {"TAX (Z-REPORT):", "  Cash:        120 000", "  Card:        50 000"}},
      {std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    ShiftCloseRequest r = closedShift(kEnglish);
    r.fiscalCashSales = c.fiscalCash;
    r.fiscalCardSales = c.fiscalCard;
    const auto lines = shiftClosePayload(r)["lines"].get<std::vector<std::string>>();
    const auto heading = std::find(lines.begin(), lines.end(), "TAX (Z-REPORT):");
    // When the heading is not found both iterators are the end, which gives the empty vector of
    // the last case. Reading on to the end also proves that no line follows the section.
    EXPECT_EQ(std::vector<std::string>(heading, lines.end()), c.section)
        << c.fiscalCash.value_or(-1) << " / " << c.fiscalCard.value_or(-1);
  }
}

TEST(ReportPayload, TheRefundShiftOpenAndTestPrintoutsLayTheirLinesOut) {
  const CurrencyScope currency("UZS", true);
  RefundReceiptRequest refund;
  refund.strings = ReceiptStrings::forLocale({"ru", std::nullopt});
  refund.shopName = "Choyxona Bahor";
  refund.orderNumber = "A-0017";
  refund.cashierName = "Aziz";
  refund.refundedAt = core::DateTime::local(2025, 3, 5, 9, 7);
  refund.lines = {{.name = "Lavash",
                   .variant = "Katta",
                   .quantity = 2,
                   .unitPrice = 32000,
                   .totalPrice = 64000},
                  {.name = "Choy",
                   .variant = std::nullopt,
                   .quantity = 1,
                   .unitPrice = 3000,
                   .totalPrice = 3000}};
  // Sum of the lines above, 2 x 32000 + 3000, in whole units like the prices.
  refund.totalRefunded = 67000;
  refund.refundedInCash = 67000;
  refund.fiscalReceiptNo = "72";
  refund.fiscalSign = "8123456790";
  refund.fiscalQrUrl = "https://fiscal.example/check?t=UZ1&r=72";
  refund.fiscalModuleNumber = "UZ191211502003";
  refund.fiscalSerial = "VK-0042";
  expectGoldenPayload(kGoldens, "refund receipt in Russian, in cash", refundReceiptPayload(refund));

  RefundReceiptRequest byCard;
  byCard.strings = ReceiptStrings::forLocale(kEnglish);
  byCard.orderNumber = "A-0018";
  byCard.cashierName = "Aziz";
  // One minute before midnight in UTC, where a conversion to a zone further east would move the
  // date as well as the hour.
  byCard.refundedAt = core::DateTime::utc(2025, 3, 5, 23, 59);
  byCard.lines = {{.name = "Choy",
                   .variant = std::nullopt,
                   .quantity = 1,
                   .unitPrice = 3000,
                   .totalPrice = 3000}};
  byCard.totalRefunded = 3000;
  byCard.refundedByCard = 3000;
  expectGoldenPayload(kGoldens, "refund receipt in English, by card, without fiscal values",
                      refundReceiptPayload(byCard));

  ShiftOpenRequest open;
  open.strings = ReceiptStrings::forLocale({"uz", "Cyrl"});
  open.shopName = "Choyxona Bahor";
  open.shiftNumber = "S-13";
  open.cashierName = "Aziz";
  open.startTime = core::DateTime::local(2025, 3, 6, 8, 0);
  // NaN compares unequal even to itself, so ordinary comparisons do not catch it. The payload must
  // still be built, and the golden fixes what is printed for it.
  open.openingCash = std::numeric_limits<double>::quiet_NaN();
  open.fiscalModuleNumber = "UZ191211502003";
  open.fiscalSerial = "VK-0042";
  expectGoldenPayload(kGoldens, "shift opened in Uzbek Cyrillic, an opening cash not a number",
                      shiftOpenPayload(open));

  TestPrintRequest test;
  test.strings = ReceiptStrings::forLocale(kUzbek);
  // The body is given by the caller, with the time already written out as text.
  test.lines = {test.strings.testBody(), test.strings.date() + " 2025-03-05T09:07:00.000"};
  expectGoldenPayload(kGoldens, "test printout in Uzbek", testPrintPayload(test));
}

}  // namespace
}  // namespace cashier
