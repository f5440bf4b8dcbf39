// The close-shift dialog in the shell's till against the server double: its
// three steps, the count's rules, the variance check, and the close with the
// best-effort Z-report and its printout.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QLabel>

#include "cashier/features/shifts/presentation/close_shift_modal.h"
#include "cashier/features/shifts/tests/shift_modal_till.h"
#include "core/utils/logger.h"
#include "test_support/pos_request_reads.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/signal_colors.h"

namespace cashier {
namespace {

using test_support::PosAnswer;
using Step = CloseShiftModal::Step;

// The adjacent literals join into one JSON object. The number 41 is a JSON number here and the
// text "41" on the printout, and the printed receipt count of 40 is saleCount alone, without the
// one refund.
const char* const kZReport =
    R"({"fiscalSn":"SN-1","zReportNumber":41,"saleCash":150000000,"saleCard":195000000,)"
    R"("refundCash":5000,"refundCard":0,"saleCount":40,"refundCount":1})";

// Amounts are grouped with no-break spaces, which look like plain ones in a literal. An underscore
// stands for them here, so "3_450_000 UZS" is compared with U+00A0 between the groups.
QString nb(const char* text) {
  return QString::fromUtf8(text).replace(QStringLiteral("_"), QChar(0xA0));
}

// A button is enabled when it has an onPressed callback, whatever the widget's own enabled flag
// says. A button that is not found reads as disabled, so a true answer also proves that it exists.
bool enabled(QWidget* modal, const char* key) {
  auto* button = modal->findChild<ui_kit::PosButton*>(QString::fromUtf8(key));
  return button != nullptr && static_cast<bool>(button->options().onPressed);
}

// The marker for a missing box differs from the dash of an empty one, so a wrong key cannot pass
// for "nothing counted yet".
QString boxText(QWidget* modal, const char* key) {
  auto* box = modal->findChild<AmountBox*>(QString::fromUtf8(key));
  return box ? box->text() : QStringLiteral("<none>");
}

// The server records the full path, while route() is given only its tail. Only closes of session
// s1 are found.
std::vector<test_support::PosRequest> closes(ShiftModalTill& shown) {
  return shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/sessions/s1/close"));
}

// Counts `keys` on the count step of a freshly opened dialog.
CloseShiftModal* counted(ShiftModalTill& shown, const core::User& user, const core::Shift& shift,
                         const std::vector<const char*>& keys) {
  // Null when the dialog did not open; callers assert on it before they touch the dialog.
  CloseShiftModal* modal = shown.closeModal(user, shift);
  if (modal == nullptr) return nullptr;
  tapOn(modal, "close-shift-count");
  // Each entry is one press and "00" adds two digits, so {"1", "9", "9", "9", "00", "0"} makes
  // 1999000.
  typeKeys(modal, keys);
  return modal;
}

TEST(CloseShiftModal, TheSummaryShowsTheShiftAndItsRevenueOnlyToWhoMayViewTotals) {
  for (const bool totals : {true, false}) {
    SCOPED_TRACE(totals ? "totals" : "no totals");
    ShiftModalTill shown;
    CloseShiftModal* modal =
        shown.closeModal(totals ? totalsViewer() : cashierWith(), runningShift());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->step(), Step::summary);
    EXPECT_EQ(shownText(modal, "close-shift-title"), QStringLiteral("Shift report (Z-Hisobot)"));
    EXPECT_EQ(shownText(modal, "close-row-shift-value"), QStringLiteral("7"));
    EXPECT_EQ(shownText(modal, "close-row-cashier-value"), QStringLiteral("Aziza Karimova"));
    EXPECT_EQ(shownText(modal, "close-row-opened-value"), QStringLiteral("03.05.2025 09:00"));
    EXPECT_EQ(shownText(modal, "close-row-duration-value"), QStringLiteral("2h 59m"))
        << "2 h 59 min 59 s, truncated";
    EXPECT_EQ(showsPart(modal, "close-row-revenue"), totals);
    // The text can be read while the row is hidden, as in the round without totals, so what the
    // user may see is checked through showsPart and not through the text.
    EXPECT_EQ(shownText(modal, "close-row-revenue-value"), nb("3_450_000 UZS"));
    EXPECT_EQ(shownText(modal, "close-row-orders-value"), QStringLiteral("42"));
    test_support::saveScreenshot(shown.till.navigator,
                                 totals ? "close_shift_summary" : "close_shift_summary_no_totals");

    tapOn(modal, "close-shift-count");
    EXPECT_EQ(modal->step(), Step::cashCount);
    EXPECT_EQ(showsPart(modal, "close-shift-expected"), totals);
    EXPECT_EQ(shownText(modal, "close-shift-expected"), nb("Expected cash: 2_000_000 UZS"));
    // The dash means that nothing has been typed, which is not the same as a count of zero: the
    // submit button stays disabled and the hint stays up until the first key.
    EXPECT_EQ(boxText(modal, "close-amount-actualCash"), QStringLiteral("—"));
    EXPECT_TRUE(showsPart(modal, "close-shift-hint"));
    EXPECT_FALSE(enabled(modal, "close-shift-submit"));
    // The keys make 1999000 against an expected 2000000, hence the variance of -1000. Without the
    // right to view totals the variance stays hidden, but the hint still goes, as there is now a
    // count.
    typeKeys(modal, {"1", "9", "9", "9", "00", "0"});
    EXPECT_EQ(showsPart(modal, "close-shift-variance"), totals);
    if (totals) {
      EXPECT_EQ(shownText(modal, "close-shift-variance"), nb("Variance: -1_000 UZS"));
    }
    EXPECT_FALSE(showsPart(modal, "close-shift-hint"));
    test_support::saveScreenshot(shown.till.navigator,
                                 totals ? "close_shift_count" : "close_shift_count_no_totals");
    // Leaving by way of the summary must neither send a close nor drop the current shift, even
    // though an amount has been typed.
    tapOn(modal, "close-shift-back");
    EXPECT_EQ(modal->step(), Step::summary);
    tapOn(modal, "close-shift-close");
    EXPECT_TRUE(test_support::waitUntil([&] { return shown.till.topDialog() == nullptr; }));
    EXPECT_TRUE(closes(shown).empty()) << "closed without a word to the server";
    EXPECT_TRUE(shown.till.readShift().has_value());
  }
}

TEST(CloseShiftModal, TheVarianceIsGreenOnlyWhenItIsNegligible) {
  ShiftModalTill shown;
  // 2, 00, 00, 00 makes 2000000, exactly the expected cash, so the variance starts at zero.
  CloseShiftModal* modal = counted(shown, totalsViewer(), runningShift(), {"2", "00", "00", "00"});
  ASSERT_NE(modal, nullptr);
  // Looked up afresh on each call, because the colour changes with the count.
  const auto colour = [&] {
    return modal->findChild<QLabel*>(QStringLiteral("close-shift-variance"))
        ->palette()
        .color(QPalette::WindowText);
  };
  EXPECT_EQ(shownText(modal, "close-shift-variance"), QStringLiteral("Variance: +0 UZS"));
  EXPECT_EQ(colour(), ui_kit::SignalColors::income());
  // Backspace removes one digit, not one key press: four of them turn 2000000 into 200, and the
  // next four keys make it 2001000. The surplus of 1000 gets the same colour as a shortage would,
  // as what counts is its size and not its sign.
  typeKeys(modal, {"backspace", "backspace", "backspace", "backspace", "1", "0", "0", "0"});
  EXPECT_EQ(shownText(modal, "close-shift-variance"), nb("Variance: +1_000 UZS"));
  EXPECT_EQ(colour(), ui_kit::SignalColors::outgo());
}

TEST(CloseShiftModal, TheCountAndTheAmountLeftAreCheckedBeforeAnythingIsSent) {
  ShiftModalTill shown;
  // Answered from the start, so the first submit would go through if the dialog did not stop it
  // itself.
  shown.till.route("POST", "/sessions/s1/close").answer(closedAnswer(runningShift()));
  CloseShiftModal* modal = counted(shown, cashierWith(), runningShift(), {"1", "0", "0", "0"});
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(boxText(modal, "close-amount-actualCash"), nb("1_000 UZS"));
  // Tapping this label turns the keypad to the amount left in the drawer; the keys after it no
  // longer change the count of 1000.
  tapOn(modal, "close-left-label");
  typeKeys(modal, {"4", "00"});
  EXPECT_EQ(boxText(modal, "close-amount-leftInDrawer"), QStringLiteral("400 UZS"));
  // What is not left is handed over: 1000 counted - 400 left = 600.
  EXPECT_EQ(shownText(modal, "close-shift-rest"),
            QStringLiteral("The rest is handed over: 600 UZS"));
  EXPECT_TRUE(showsPart(modal, "close-shift-rest"));

  // Three backspaces clear the 400, then 1001 is typed, one more than was counted. There is no
  // rest to hand over, so its line disappears, and the submit is refused with a message.
  typeKeys(modal, {"backspace", "backspace", "backspace", "1", "0", "0", "1"});
  EXPECT_EQ(boxText(modal, "close-amount-leftInDrawer"), nb("1_001 UZS"));
  EXPECT_FALSE(showsPart(modal, "close-shift-rest"));
  tapOn(modal, "close-shift-submit");
  EXPECT_EQ(shownText(modal, "close-shift-error"),
            QStringLiteral("You cannot leave more than the counted cash"));
  // A request is sent asynchronously, so the loop must come to rest before an empty list of closes
  // means anything.
  test_support::waitUntilQuiet();
  EXPECT_TRUE(closes(shown).empty());
  test_support::saveScreenshot(shown.till.navigator, "close_shift_left_too_much");

  // Backspace makes 100 of 1001 and the zero makes 1000. Leaving exactly the counted amount is
  // allowed, so the limit is inclusive.
  typeKeys(modal, {"backspace"});
  typeKeys(modal, {"0"});
  EXPECT_FALSE(showsPart(modal, "close-shift-rest")) << "nothing rests when all is left";
  tapOn(modal, "close-carry-no");
  tapOn(modal, "close-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return modal->step() == Step::result; }));
  ASSERT_EQ(closes(shown).size(), 1U);
  const auto body = closes(shown)[0];
  EXPECT_EQ(decimalIn(body, "actualCash"), 1000.0);
  EXPECT_EQ(decimalIn(body, "leftInDrawer"), 1000.0);
  // Choosing not to carry the orders leaves the key out of the body altogether; it is not sent as
  // false.
  EXPECT_FALSE(keyIn(body, "carryUnclosedOrders"));
}

TEST(CloseShiftModal, ZeroCountedIsAValidCountAndCarriesTheOrdersByDefault) {
  ShiftModalTill shown;
  shown.till.route("POST", "/sessions/s1/close").answer(closedAnswer(runningShift(0)));
  CloseShiftModal* modal = counted(shown, cashierWith(), runningShift(0), {"0"});
  ASSERT_NE(modal, nullptr);
  // A typed zero is a count, so the button is enabled by there being an entry and not by the
  // amount being above zero.
  EXPECT_TRUE(enabled(modal, "close-shift-submit"));
  tapOn(modal, "close-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return modal->step() == Step::result; }));
  const auto body = closes(shown).at(0);
  EXPECT_EQ(decimalIn(body, "actualCash"), 0.0);
  EXPECT_TRUE(flagIn(body, "carryUnclosedOrders", false));
  // The second amount was never touched, so it is left out of the body. Sending zero would tell
  // the server that nothing stays in the drawer.
  EXPECT_FALSE(keyIn(body, "leftInDrawer"));
}

TEST(CloseShiftModal, ALargeVarianceIsConfirmedFirstAndAnythingButYesSendsNothing) {
  ShiftModalTill shown;
  shown.till.route("POST", "/sessions/s1/close").answer(closedAnswer(runningShift()));
  // The keys make 1700000 against 2000000 expected, a shortage of 300000 that is large enough to
  // be asked about.
  CloseShiftModal* modal =
      counted(shown, totalsViewer(), runningShift(), {"1", "7", "0", "0", "00", "0"});
  ASSERT_NE(modal, nullptr);
  // Submits and tells whether the question came up. The animations have to finish before the next
  // tap, so that the dialog is in its final place when it is hit.
  const auto ask = [&] {
    tapOn(modal, "close-shift-submit");
    const bool asked = shown.till.waitForDialog("close-variance-confirm");
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    return asked;
  };
  ASSERT_TRUE(ask());
  EXPECT_EQ(shownText(shown.till.topDialog(), "close-confirm-text"),
            nb("Counted 1_700_000 UZS, expected 2_000_000 UZS, difference -300_000 UZS. Correct?"));
  test_support::saveScreenshot(shown.till.navigator, "close_shift_confirm_variance");
  tapOn(shown.till.topDialog(), "close-confirm-fix");
  ASSERT_TRUE(shown.till.waitForDialog("CloseShiftModal"));

  ASSERT_TRUE(ask());
  // A point near the window's corner lies outside the dialog. The click goes to whichever child is
  // there, so the position has to be mapped into that child's own coordinates.
  QWidget* outside = shown.till.navigator.childAt(QPoint(5, 5));
  ASSERT_NE(outside, nullptr);
  QTest::mouseClick(outside, Qt::LeftButton, {},
                    outside->mapFrom(&shown.till.navigator, QPoint(5, 5)));
  ASSERT_TRUE(shown.till.waitForDialog("CloseShiftModal")) << "a tap outside answers no";
  // A close would go out only after the event loop has run, so the check for none waits until it
  // is quiet.
  test_support::waitUntilQuiet();
  EXPECT_TRUE(closes(shown).empty());
  EXPECT_EQ(modal->step(), Step::cashCount);
  // A refused question must leave the dialog ready for another submit, or the next ask() would get
  // nowhere.
  EXPECT_FALSE(modal->busy());

  ASSERT_TRUE(ask());
  tapOn(shown.till.topDialog(), "close-confirm-yes");
  ASSERT_TRUE(test_support::waitUntil([&] { return modal->step() == Step::result; }));
  // Three submits but a single yes, so exactly one close has reached the server.
  EXPECT_EQ(closes(shown).size(), 1U);
}

TEST(CloseShiftModal, WhoMayNotViewTotalsIsNeverAskedAndSeesNoFigures) {
  ShiftModalTill shown;
  core::Shift closed = runningShift();
  closed.actualCash = 0;
  // Far larger than the 300000 that raised the question above. The question would show the
  // expected cash, so for this user the dialog goes to the result without asking.
  closed.variance = -2000000;
  shown.till.route("POST", "/sessions/s1/close").answer(closedAnswer(closed));
  CloseShiftModal* modal = counted(shown, cashierWith(), runningShift(), {"0"});
  ASSERT_NE(modal, nullptr);
  tapOn(modal, "close-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return modal->step() == Step::result; }));
  // The figures that would give the expected cash away are hidden, while the user's own count and
  // the number of orders remain.
  EXPECT_FALSE(showsPart(modal, "close-result-expected"));
  EXPECT_FALSE(showsPart(modal, "close-result-variance"));
  EXPECT_FALSE(showsPart(modal, "close-result-revenue"));
  EXPECT_TRUE(showsPart(modal, "close-result-actual"));
  EXPECT_EQ(shownText(modal, "close-result-actual-value"), QStringLiteral("0 UZS"));
  EXPECT_EQ(shownText(modal, "close-result-orders-value"), QStringLiteral("42"));
  auto* icon = modal->findChild<ui_kit::IconView*>(QStringLiteral("close-result-icon"));
  // The icon still tells that something was off, as the closed shift has a variance, but not by
  // how much.
  EXPECT_EQ(icon->icon(), ui_kit::Icon::warningAmber);
  test_support::saveScreenshot(shown.till.navigator, "close_shift_result_no_totals");
}

TEST(CloseShiftModal, AFailedCloseKeepsTheCountWithTheServersMessage) {
  ShiftModalTill shown;
  // The server's "detail" is expected as the error text word for word, with nothing put around it.
  shown.till.route("POST", "/sessions/s1/close")
      .answer(PosAnswer::jsonText(409, R"({"detail":"Ochiq buyurtmalar bor"})"));
  CloseShiftModal* modal = counted(shown, cashierWith(), runningShift(), {"5", "00"});
  ASSERT_NE(modal, nullptr);
  tapOn(modal, "close-left-label");
  typeKeys(modal, {"1", "00"});
  tapOn(modal, "close-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] {
    return shownText(modal, "close-shift-error") == QStringLiteral("Ochiq buyurtmalar bor");
  }));
  // After a failure the dialog is back on the count step with both amounts intact and the button
  // enabled, so the user can simply try again.
  EXPECT_EQ(modal->step(), Step::cashCount);
  EXPECT_FALSE(modal->busy());
  EXPECT_TRUE(enabled(modal, "close-shift-submit"));
  EXPECT_EQ(boxText(modal, "close-amount-actualCash"), QStringLiteral("500 UZS"));
  EXPECT_EQ(boxText(modal, "close-amount-leftInDrawer"), QStringLiteral("100 UZS"));
  test_support::waitUntilQuiet();
  // The fiscal close and the printout depend on the server having closed the shift. Running them
  // here would produce a Z-report for a shift that is still open.
  EXPECT_EQ(shown.requests("POST", "/local/fiscal/shift/close"), 0U);
  EXPECT_TRUE(shown.printer->shiftCloses.empty());
  test_support::saveScreenshot(shown.till.navigator, "close_shift_failed");
}

TEST(CloseShiftModal, AClosedShiftGetsItsZReportAndPrintoutAndFinishSignsOut) {
  core::ScopedLogCapture logs;
  // The module number is a JSON number in the branch settings and the text "5" on the printout.
  ShiftModalTill shown({.branchSettings = R"({"fiscalModuleNumber":5})"});
  core::Shift closed = runningShift();
  closed.cashSales = 0;  // the server's figure gives way to the one the dialog was opened with
  closed.actualCash = 1999000;
  // Agrees with the count typed below: 1999000 - 2000000 = -1000.
  closed.variance = -1000;
  shown.till.route("POST", "/sessions/s1/close").answer(closedAnswer(closed));
  shown.till.route("POST", "/local/fiscal/shift/close").answer(PosAnswer::jsonText(200, kZReport));
  CloseShiftModal* modal =
      counted(shown, totalsViewer(), runningShift(), {"1", "9", "9", "9", "00", "0"});
  ASSERT_NE(modal, nullptr);
  tapOn(modal, "close-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return modal->step() == Step::result; }));
  EXPECT_EQ(shownText(modal, "close-result-closed-value"), QStringLiteral("03.05.2025 12:00"));
  EXPECT_EQ(shownText(modal, "close-result-variance-value"), nb("-1_000 UZS"));
  EXPECT_EQ(shownText(modal, "close-result-expected-value"), nb("2_000_000 UZS"));
  auto* icon = modal->findChild<ui_kit::IconView*>(QStringLiteral("close-result-icon"));
  EXPECT_EQ(icon->icon(), ui_kit::Icon::warningAmber) << "1000 off is not negligible";
  test_support::saveScreenshot(shown.till.navigator, "close_shift_result");

  const auto fiscal =
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/local/fiscal/shift/close"));
  ASSERT_EQ(fiscal.size(), 1U);
  // The fiscal close carries the cashier's name and nothing else; the amounts come back from the
  // fiscal module in its answer.
  EXPECT_EQ(compactBody(fiscal[0]), R"({"cashierName":"Aziza Karimova"})");
  EXPECT_EQ(
      logs.count(core::LogLevel::info, "cashier.shift", "fiskal smena yopildi (Z-Hisobot 41)"), 1U);
  // One element is needed before the first printout is read below.
  ASSERT_EQ(shown.printer->shiftCloses.size(), 1U);
  const ShiftCloseRequest& printed = shown.printer->shiftCloses[0];
  EXPECT_EQ(printed.cashSales, 150000000) << "the input shift's cash sales";
  EXPECT_EQ(printed.zReportNumber, "41");
  // The fiscal figures are taken from the Z-report as they stand, without any conversion.
  EXPECT_EQ(printed.fiscalCashSales, 150000000);
  EXPECT_EQ(printed.fiscalReceiptsCount, 40);
  EXPECT_EQ(printed.refundsCash, 5000) << "the Z-report's, the shift has none";
  EXPECT_EQ(printed.fiscalModuleNumber, "5");
  EXPECT_EQ(printed.fiscalSerial, "SN-1");
  EXPECT_EQ(printed.actualCash, 1999000);

  // Finishing is what signs the user out: until this tap the result stays on screen, and after it
  // both the user and the current shift are gone.
  tapOn(modal, "close-shift-finish");
  EXPECT_TRUE(test_support::waitUntil([&] { return shown.till.onLoginScreen(); }));
  EXPECT_FALSE(shown.till.readUser());
  EXPECT_FALSE(shown.till.readShift());
}

TEST(CloseShiftModal, AFiscalFailureStillReachesTheResultAndPrintsWithoutTheZReport) {
  core::ScopedLogCapture logs;
  ShiftModalTill shown;
  core::Shift refunded = runningShift();
  // Only the total and the cash part are given; the card part has to be worked out from them,
  // 30000 - 10000 = 20000.
  refunded.totalRefunds = 30000;
  refunded.cashRefunds = 10000;
  refunded.refundCount = 2;
  shown.till.route("POST", "/sessions/s1/close").answer(closedAnswer(refunded));
  // The module fails after the server has closed the shift, so the failure may only be reported
  // and must not undo or hold up the result.
  shown.till.route("POST", "/local/fiscal/shift/close")
      .answer(PosAnswer::jsonText(500, R"({"error":"Modul javob bermadi"})"));
  CloseShiftModal* modal = counted(shown, cashierWith(), runningShift(), {"0"});
  ASSERT_NE(modal, nullptr);
  tapOn(modal, "close-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return modal->step() == Step::result; }));
  EXPECT_EQ(shown.barText(),
            QStringLiteral("Fiskal Z-Hisobot yuborilmadi: FiscalException: Modul javob bermadi"));
  // Reported in the warning colour and logged as a warning, as the close itself succeeded.
  EXPECT_EQ(shown.barColor(), ui_kit::SignalColors::orange());
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.shift",
                       "fiskal smena yopilmadi (best-effort): "),
            1U);
  test_support::saveScreenshot(shown.till.navigator, "close_shift_fiscal_failed");
  ASSERT_EQ(shown.printer->shiftCloses.size(), 1U);
  const ShiftCloseRequest& printed = shown.printer->shiftCloses[0];
  // Missing fiscal values stay empty and do not become zero, so the printout can tell "no
  // Z-report" from a report with no sales.
  EXPECT_EQ(printed.zReportNumber, std::nullopt);
  EXPECT_EQ(printed.fiscalCashSales, std::nullopt);
  EXPECT_EQ(printed.fiscalCardSales, std::nullopt);
  EXPECT_EQ(printed.refundCount, 2);
  // Without a Z-report the refunds come from the closed shift and are multiplied by 100: cash
  // 10000 becomes 1000000, and the card part, 30000 - 10000 = 20000, becomes 2000000.
  EXPECT_EQ(printed.refundsCash, 1000000);
  EXPECT_EQ(printed.refundsCard, 2000000);
}

// The server's shift is closed once it answered: the Z-report and its
// printout follow even when the dialog went meanwhile.
TEST(CloseShiftModal, ADialogClosedDuringTheCloseStillGetsOneZReportAndOnePrintout) {
  ShiftModalTill shown;
  shown.till.route("POST", "/local/fiscal/shift/close").answer(PosAnswer::jsonText(200, kZReport));
  CloseShiftModal* modal = counted(shown, cashierWith(), runningShift(), {"0"});
  ASSERT_NE(modal, nullptr);
  // Seen while the server holds the request, which the dialog does not outlive.
  bool busy = false;
  // Both flags start at the opposite of what is expected, so the test fails if the handler below
  // never runs.
  bool anyEnabled = true;
  // Set up only now because the handler needs the open dialog. It runs while the close is in
  // flight, the one moment at which the busy state can be observed.
  shown.till.route("POST", "/sessions/s1/close").handle([&](const test_support::PosRequest&) {
    busy = modal->busy();
    anyEnabled = false;
    for (const char* key : {"close-shift-back", "close-shift-count-close", "close-carry-yes",
                            "close-carry-no", "close-shift-submit"}) {
      anyEnabled = anyEnabled || enabled(modal, key);
    }
    // The keypad is not a PosButton, so enabled() cannot judge it and its own widget flag is read.
    anyEnabled =
        anyEnabled || modal->findChild<QWidget*>(QStringLiteral("close-shift-numpad"))->isEnabled();
    test_support::saveScreenshot(shown.till.navigator, "close_shift_sending");
    // The dialog is taken away before the answer is returned, so the rest of the close has to run
    // without it. `modal` must not be used after this line.
    shown.till.navigator.pop();
    return closedAnswer(runningShift());
  });
  tapOn(modal, "close-shift-submit");
  // With the dialog gone there is no step to wait for, so the printout marks the end of the work.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.printer->shiftCloses.size() == 1; }));
  // A second report or printout would come after the first, so the counts below are taken only
  // once everything has come to rest.
  test_support::waitUntilQuiet();
  EXPECT_TRUE(busy);
  EXPECT_FALSE(anyEnabled);
  EXPECT_EQ(shown.requests("POST", "/local/fiscal/shift/close"), 1U);
  EXPECT_EQ(shown.printer->shiftCloses.size(), 1U);
  EXPECT_EQ(shown.printer->shiftCloses[0].zReportNumber, "41");
  EXPECT_TRUE(shown.till.readShift().has_value()) << "nobody is told of a dialog that is gone";
}

}  // namespace
}  // namespace cashier
