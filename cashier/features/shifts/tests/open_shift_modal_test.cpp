// The open-shift dialog in the shell's till against the server double: the
// carry-over offer, the keypad, the opening and the best-effort fiscal
// opening with its printout.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QLabel>

#include "cashier/features/shifts/data/shift_repository.h"
#include "cashier/features/shifts/presentation/open_shift_modal.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/features/shifts/tests/shift_modal_till.h"
#include "core/utils/logger.h"
#include "test_support/pos_request_reads.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/signal_colors.h"

namespace cashier {
namespace {

using test_support::PosAnswer;

// The offer test also compares a case's settings with this text to decide whether a question to
// the server is expected. A case that turns the setting on must use this constant, not another
// spelling of the same JSON.
const char* const kCarryOn = R"({"carryOverDrawerCash":true})";

// Gives the formatted text with grouping and currency, as opposed to entry(), which holds the bare
// digits. A missing box reads as empty.
QString amountShown(OpenShiftModal* modal) {
  auto* box = modal->findChild<AmountBox*>(QStringLiteral("open-shift-amount"));
  return box ? box->text() : QString();
}

// Reads the label from the button's options. The button must exist, as the result is used
// unchecked.
QString submitLabel(OpenShiftModal* modal) {
  return modal->findChild<ui_kit::PosButton*>(QStringLiteral("open-shift-submit"))->options().label;
}

// Waits until the offer's answer was delivered and the dialog took it.
void letTheOfferArrive(ShiftModalTill& shown) {
  // One recorded request alone would not do, because the server may still be holding it. No held
  // request means the answer has gone out, and the quiet wait that follows lets the dialog act on
  // it.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return shown.requests("GET", "/sessions/last-closed") == 1 &&
           test_support::PosServerDouble::heldRequests() == 0;
  }));
  ASSERT_TRUE(test_support::waitUntilQuiet());
}

// The offer needs three things together: the setting is the boolean true, the last shift left more
// than 0, and the entry is still untouched when the answer comes.
TEST(OpenShiftModal, OffersWhatTheLastShiftLeftOnlyWhileNothingIsTyped) {
  // The entry is the bare digits expected at the end, and offered says whether the carry-over part
  // is shown. The flag typedWhileAsked makes the route's handler press a key before it answers.
  struct Case {
    const char* name;
    const char* settings;
    PosAnswer lastClosed;
    bool typedWhileAsked;
    const char* entry;
    bool offered;
  };
  // With 150000 left the entry becomes "150000" and the part appears. With 0 left it stays "0"
  // with no offer, the same as for an absent sum or no shift at all. A typed "5" wins over the
  // later 150000.
  const std::vector<Case> cases = {
      {"left 150000", kCarryOn, lastClosedAnswer(150000), false, "150000", true},
      {"left 0", kCarryOn, lastClosedAnswer(0), false, "0", false},
      {"nothing left", kCarryOn, lastClosedAnswer(std::nullopt), false, "0", false},
      {"no last shift", kCarryOn, PosAnswer::jsonText(200, "null"), false, "0", false},
      {"the setting off", "{}", lastClosedAnswer(150000), false, "0", false},
      {"a setting that is no boolean", R"({"carryOverDrawerCash":"true"})",
       lastClosedAnswer(150000), false, "0", false},
      {"typed before the offer came", kCarryOn, lastClosedAnswer(150000), true, "5", false},
  };
  // A new till for each case starts the request counts at zero and leaves no typed digits behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftModalTill shown({.branchSettings = c.settings});
    // The cashier types "5" while the server holds the question.
    shown.till.route("GET", "/sessions/last-closed")
        .handle([&shown, answer = c.lastClosed,
                 typed = c.typedWhileAsked](const test_support::PosRequest&) {
          // The dialog is looked up when the request arrives, since the handler is set before the
          // modal is opened. The click thus falls after the question and before its answer.
          QWidget* dialog = shown.till.topDialog();
          auto* five =
              dialog ? dialog->findChild<QWidget*>(QStringLiteral("numpad-key-5")) : nullptr;
          if (typed && five) QTest::mouseClick(five, Qt::LeftButton, {}, five->rect().center());
          return answer;
        });
    OpenShiftModal* modal = shown.openModal(cashierWith());
    ASSERT_NE(modal, nullptr);
    // With the setting off or of the wrong type no question is sent, so waiting for one would only
    // time out.
    if (std::string(c.settings) == kCarryOn) letTheOfferArrive(shown);
    // A failed ASSERT inside the helper ends just the helper. This check carries the stop over to
    // the test.
    if (HasFatalFailure()) return;
    test_support::waitUntilQuiet();
    EXPECT_EQ(modal->entry(), c.entry);
    EXPECT_EQ(showsPart(modal, "open-shift-carry"), c.offered);
    if (c.offered) {
      // The thousands are parted by a no-break space, so an ordinary blank in the expected text
      // would not match.
      EXPECT_EQ(amountShown(modal), QStringLiteral("150\u00A0000 UZS"));
      EXPECT_EQ(shownText(modal, "open-shift-carry-amount"),
                QStringLiteral("Left in the previous shift: 150\u00A0000 UZS"));
      EXPECT_EQ(shownText(modal, "open-shift-carry-note"),
                QStringLiteral("The amount must be confirmed — change it if needed"));
      test_support::saveScreenshot(shown.till.navigator, "open_shift_carry_over");
    }
    // It is not enough that the offer stays hidden: without a true setting the server must not be
    // asked at all.
    if (std::string(c.settings) != kCarryOn) {
      EXPECT_EQ(shown.requests("GET", "/sessions/last-closed"), 0U);
    }
  }
}

TEST(OpenShiftModal, AFailedOfferIsLoggedAndLeavesTheEntry) {
  // Created before the till, so lines logged from its start on are captured too.
  core::ScopedLogCapture logs;
  ShiftModalTill shown({.branchSettings = kCarryOn});
  shown.till.route("GET", "/sessions/last-closed")
      .answer(PosAnswer::jsonText(500, R"({"detail":"Baza band"})"));
  OpenShiftModal* modal = shown.openModal(cashierWith());
  ASSERT_NE(modal, nullptr);
  // The log line marks the moment the failure was handled. Without this wait the checks below
  // would pass simply because the answer had not come yet.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return logs.count(core::LogLevel::info, "cashier.shift", "carry taklifi olinmadi: ") == 1;
  }));
  EXPECT_EQ(modal->entry(), "0");
  EXPECT_FALSE(showsPart(modal, "open-shift-carry"));
}

TEST(OpenShiftModal, TheKeypadTypesMoneyAndBacksDownToZero) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;
    const char* entry;
    const char* shown;
  };
  // Traced through the keys: "0" then "5" gives "5", and "00" makes it "500". In the last case 1,
  // 2, 5, 0 give "1250", "00" gives "125000" and the final "0" gives "1250000".
  const std::vector<Case> cases = {
      {"a zero replaced", {"0", "5", "00"}, "500", "500 UZS"},
      {"backspace on one character", {"7", "backspace"}, "0", "0 UZS"},
      {"backspace on zero", {"backspace"}, "0", "0 UZS"},
      {"backspace on more", {"1", "2", "3", "backspace"}, "12", "12 UZS"},
      {"grouped", {"1", "2", "5", "0", "00", "0"}, "1250000", "1\u00A0250\u00A0000 UZS"},
  };
  ShiftModalTill shown;
  OpenShiftModal* modal = shown.openModal(cashierWith());
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(shownText(modal, "open-shift-title"), QStringLiteral("Open shift"));
  EXPECT_EQ(shownText(modal, "open-shift-amount-label"), QStringLiteral("Opening cash"));
  EXPECT_EQ(modal->findChild<QWidget*>(QStringLiteral("numpad-key-.")), nullptr)
      << "UZS has no cents";
  // The cases share one dialog, so each begins by backing the last entry down. That loop ends
  // because backspace stops at "0" and never leaves the entry empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (modal->entry() != "0") typeKeys(modal, {"backspace"});
    typeKeys(modal, c.keys);
    EXPECT_EQ(modal->entry(), c.entry);
    EXPECT_EQ(amountShown(modal), QString::fromUtf8(c.shown));
  }
  test_support::saveScreenshot(shown.till.navigator, "open_shift_typed");
}

TEST(OpenShiftModal, OpensTheShiftThenTheFiscalShiftAndPrintsItsPrintout) {
  core::ScopedLogCapture logs;
  // The module number is a JSON number here while the printout carries text, so the 5 has to
  // arrive there as "5".
  ShiftModalTill shown({.branchSettings = R"({"fiscalModuleNumber":5,"vkSerialNumber":"VK-1"})"});
  core::Shift opened = openShift("s2", "u1");
  opened.userName = "Aziza Karimova";
  opened.beginningCash = 0;
  // Both routes are set before the submit: the session opening is answered first, and the fiscal
  // opening follows from it.
  shown.till.route("POST", "/sessions/open").answer(sessionAnswer(opened));
  shown.till.route("POST", "/local/fiscal/shift/open")
      .answer(PosAnswer::jsonText(200, R"({"fiscalSn":"SN-1"})"));
  OpenShiftModal* modal = shown.openModal(cashierWith());
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->findChild<ui_kit::ElidedLabel*>(QStringLiteral("open-shift-cashier"))->text(),
            QStringLiteral("Cashier: Aziza Karimova"));
  tapOn(modal, "open-shift-submit");
  // Waits for the till's own state and not for the request, as the shift is set only after the
  // answer was read.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.till.readShift().has_value(); }));
  EXPECT_EQ(shown.till.readShift()->id, "s2");
  EXPECT_TRUE(test_support::waitUntil([&] { return shown.till.topDialog() == nullptr; }));

  const auto opens =
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/sessions/open"));
  // A fatal check, because the element is read right below.
  ASSERT_EQ(opens.size(), 1U);
  // Nothing was typed, so the standing "0" goes out as an opening sum of zero.
  EXPECT_EQ(decimalIn(opens[0], "openingCash"), 0.0);
  EXPECT_EQ(textIn(opens[0], "employeeId"), "u1");
  const auto fiscal =
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/local/fiscal/shift/open"));
  ASSERT_EQ(fiscal.size(), 1U);
  // The whole body is compared, so an additional field would fail as well as a wrong name.
  EXPECT_EQ(compactBody(fiscal[0]), R"({"cashierName":"Aziza Karimova"})");
  ASSERT_EQ(shown.printer->shiftOpens.size(), 1U);
  const ShiftOpenRequest& printed = shown.printer->shiftOpens[0];
  EXPECT_EQ(printed.cashierName, "Aziza Karimova");
  EXPECT_EQ(printed.fiscalModuleNumber, "5") << "a number in the settings is printed";
  EXPECT_EQ(printed.fiscalSerial, "VK-1");
  // The printed number carries s2, the id of the session in the server's answer.
  EXPECT_EQ(printed.shiftNumber, "S-s2");
  EXPECT_EQ(logs.count(core::LogLevel::info, "cashier.shift", "fiskal smena ochildi"), 1U);
}

// The session opening decides whether the till has a shift. The fiscal step can only add a bar and
// a log line when it fails, and it is skipped when the tax integration is off.
TEST(OpenShiftModal, AFiscalFailureOrNoTaxIntegrationStillOpensTheShiftWithoutAPrintout) {
  struct Case {
    const char* name;
    bool tax;
    PosAnswer fiscal;
    QString bar;
  };
  // A null QString equals an empty one, so the second case expects no bar text.
  const std::vector<Case> cases = {
      {"refused", true, PosAnswer::jsonText(503, R"({"message":"Modul ulanmagan"})"),
       QStringLiteral("Fiskal smena ochilmadi: FiscalException: Modul ulanmagan")},
      {"no tax integration", false, PosAnswer::jsonText(200, "{}"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::ScopedLogCapture logs;
    ShiftModalTill shown({.taxIntegration = c.tax});
    shown.till.route("POST", "/sessions/open").answer(sessionAnswer(openShift("s2", "u1")));
    // Answered in both cases, so without the tax integration a request sent by mistake would
    // succeed and be caught by the count at the end.
    shown.till.route("POST", "/local/fiscal/shift/open").answer(c.fiscal);
    OpenShiftModal* modal = shown.openModal(cashierWith());
    ASSERT_NE(modal, nullptr);
    tapOn(modal, "open-shift-submit");
    ASSERT_TRUE(test_support::waitUntil([&] { return shown.till.readShift().has_value(); }))
        << "opened all the same";
    // The shift can be set while the fiscal step is still under way. Settling lets the bar appear,
    // or a stray printout be recorded, before the checks.
    test_support::waitUntilQuiet();
    EXPECT_EQ(shown.barText(), c.bar);
    EXPECT_TRUE(shown.printer->shiftOpens.empty());
    if (c.tax) {
      EXPECT_EQ(shown.barColor(), ui_kit::SignalColors::orange());
      EXPECT_EQ(
          logs.count(core::LogLevel::warning, "cashier.shift",
                     "fiskal smena ochilmadi (best-effort): FiscalException: Modul ulanmagan"),
          1U);
      test_support::saveScreenshot(shown.till.navigator, "open_shift_fiscal_failed");
    } else {
      EXPECT_EQ(shown.requests("POST", "/local/fiscal/shift/open"), 0U);
    }
  }
}

TEST(OpenShiftModal, ARefusalShowsItsMessageAndTheBranchsOpenShiftGoesToTheShell) {
  ShiftModalTill shown({.multiTill = false});
  // The answers are used in turn. Both are 409, so the status alone does not decide: the first has
  // just a message and stays in the dialog, the second has the code that hands it to the shell.
  shown.till.route("POST", "/sessions/open")
      .answer(PosAnswer::jsonText(409, R"({"detail":"Boshqa kassa band"})"))
      .answer(PosAnswer::jsonText(
          409, R"({"detail":"Filialda smena ochiq","code":"branch-session-open"})"));
  OpenShiftModal* modal = shown.openModal(cashierWith());
  ASSERT_NE(modal, nullptr);
  typeKeys(modal, {"5"});
  tapOn(modal, "open-shift-submit");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return shownText(modal, "open-shift-error") == QStringLiteral("Boshqa kassa band"); }));
  EXPECT_TRUE(showsPart(modal, "open-shift-error"));
  EXPECT_FALSE(modal->submitting()) << "the cashier may try again";
  // The label is back from its sending text, which together with the kept entry lets the next tap
  // send the same sum.
  EXPECT_EQ(submitLabel(modal), QStringLiteral("Open shift"));
  EXPECT_EQ(modal->entry(), "5");
  test_support::saveScreenshot(shown.till.navigator, "open_shift_refused");

  // Served before the second try, so the open session s5 of another user and till is there when
  // the shell takes over.
  shown.till.serveSessions({openShift("s5", "u2", "till-2")});
  tapOn(modal, "open-shift-submit");
  ASSERT_TRUE(shown.till.waitForDialog("BranchShiftOpen"));
  // The second tap really sent a new request; the first refusal did not block it.
  EXPECT_EQ(shown.requests("POST", "/sessions/open"), 2U);
}

TEST(OpenShiftModal, WhileSendingTheDialogIsLocked) {
  ShiftModalTill shown;
  OpenShiftModal* modal = shown.openModal(cashierWith());
  ASSERT_NE(modal, nullptr);
  // Seen while the server holds the request.
  bool submitting = false;
  QString label;
  bool keypad = true;
  bool closable = true;
  // Runs between the request and its answer, the only time at which the locked state can be seen.
  // The values are stored here and checked after the wait.
  shown.till.route("POST", "/sessions/open").handle([&](const test_support::PosRequest&) {
    submitting = modal->submitting();
    label = submitLabel(modal);
    keypad = modal->findChild<QWidget*>(QStringLiteral("open-shift-numpad"))->isEnabled();
    // The close button is locked by having no press callback, so that is what is read here, not
    // its enabled state.
    closable =
        static_cast<bool>(modal->findChild<ui_kit::PosButton*>(QStringLiteral("open-shift-close"))
                              ->options()
                              .onPressed);
    test_support::saveScreenshot(shown.till.navigator, "open_shift_sending");
    return sessionAnswer(openShift("s2", "u1"));
  });
  tapOn(modal, "open-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.till.readShift().has_value(); }));
  EXPECT_TRUE(submitting);
  EXPECT_EQ(label, QStringLiteral("Sending..."));
  EXPECT_FALSE(keypad);
  EXPECT_FALSE(closable);
  // One tap makes one request.
  EXPECT_EQ(shown.requests("POST", "/sessions/open"), 1U);
}

// The server's shift is open once it answered: the fiscal shift and its
// printout follow even when the dialog went meanwhile.
TEST(OpenShiftModal, ADialogClosedDuringTheOpeningStillOpensTheFiscalShiftAndPrints) {
  // Neither fiscal details nor a serial in the answer are given here: an empty object is enough
  // for the printout to follow.
  ShiftModalTill shown;
  shown.till.route("POST", "/local/fiscal/shift/open").answer(PosAnswer::jsonText(200, "{}"));
  OpenShiftModal* modal = shown.openModal(cashierWith());
  ASSERT_NE(modal, nullptr);
  shown.till.route("POST", "/sessions/open").handle([&](const test_support::PosRequest&) {
    // Takes the dialog away before the answer is returned. The modal pointer must not be used
    // after the tap below.
    shown.till.navigator.pop();
    return sessionAnswer(openShift("s2", "u1"));
  });
  tapOn(modal, "open-shift-submit");
  // The printout comes last, after the fiscal opening, so waiting for it covers both.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.printer->shiftOpens.size() == 1; }));
  EXPECT_EQ(shown.requests("POST", "/local/fiscal/shift/open"), 1U);
  test_support::waitUntilQuiet();
  // The till's state stays without a shift although the server opened one.
  EXPECT_FALSE(shown.till.readShift()) << "nobody is told of a dialog that is gone";
}

TEST(OpenShiftModal, WithoutAServerConnectionNothingIsSent) {
  // The null repository takes the place of the one the till would have, which is how the absent
  // connection shows to the dialog.
  ShiftModalTill opening({.overrides = {shiftRepositoryProvider.overrideWithValue(
                              std::shared_ptr<ShiftRepository>())}});
  OpenShiftModal* open = opening.openModal(cashierWith());
  ASSERT_NE(open, nullptr);
  tapOn(open, "open-shift-submit");
  // Read without a wait: the refusal comes from the dialog itself during the tap.
  EXPECT_EQ(shownText(open, "open-shift-error"),
            QStringLiteral("Server connection is not ready yet"));
  EXPECT_FALSE(open->submitting());
  // Gives a request sent late the time to reach the server before the count is taken.
  test_support::waitUntilQuiet();
  EXPECT_EQ(opening.requests("POST", "/sessions/open"), 0U);
}

}  // namespace
}  // namespace cashier
