// The record dialog over the movements screen in the shell's till, driven by
// taps and typing against the server double.
#include <gtest/gtest.h>

#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include "cashier/features/shifts/presentation/cash_movements_screen.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "cashier/features/shifts/tests/cash_movement_till.h"
#include "test_support/pos_request_reads.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/uuid_text.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using test_support::PosAnswer;

TEST(RecordCashMovementModal, OpensWithTheAmountFocusedAndRefusesWhatIsNoAmount) {
  MovementsTill shown("[]");
  ASSERT_TRUE(shown.waitForList());
  RecordCashMovementModal* modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  auto* amount = modal->findChild<QLineEdit*>(QStringLiteral("cash_movement_amount"));
  // The focus may arrive only after the dialog is shown, so it is waited for.
  EXPECT_TRUE(test_support::waitUntil([&] { return amount->hasFocus(); }));
  // The id exists from the opening on, before anything is sent, so several tries of one dialog can
  // share it.
  EXPECT_TRUE(test_support::isUuidV4(modal->movementId()));
  EXPECT_EQ(textOf(modal, "cash_movement_modal_title"), QStringLiteral("Kassa harakati"));
  test_support::saveScreenshot(shown.till.navigator, "record_cash_movement_open");

  // Neither type nor amount is set, and the message names the type, so the type is checked first.
  tap(modal, "cash_movement_submit");
  EXPECT_EQ(textOf(modal, "cash_movement_modal_error"),
            QStringLiteral("Kassa harakati turini tanlang"));
  // The title follows the chosen type: entry 0 is money coming in, entry 1 money going out.
  choose(modal, 0);
  EXPECT_EQ(textOf(modal, "cash_movement_modal_title"), QStringLiteral("Kassaga kirim"));
  choose(modal, 1);
  EXPECT_EQ(textOf(modal, "cash_movement_modal_title"), QStringLiteral("Kassadan chiqim"));

  typeAmount(modal, QStringLiteral("1a 2b"));
  EXPECT_EQ(amount->text(), QStringLiteral("12")) << "letters and blanks are dropped";
  // 400 nines lie far beyond the largest double, about 1.8e308, so this amount cannot be read as a
  // finite number.
  const QString manyDigits(400, QLatin1Char('9'));
  // Empty, zero, two points and too large: each passes the typing filter or leaves nothing, and is
  // refused on submit with the same message.
  for (const QString& typed :
       {QString(), QStringLiteral("0"), QStringLiteral("1.2.3"), manyDigits}) {
    SCOPED_TRACE(typed.left(10).toStdString());
    typeAmount(modal, typed);
    tap(modal, "cash_movement_submit");
    EXPECT_EQ(textOf(modal, "cash_movement_modal_error"), QStringLiteral("Summani kiriting"));
  }
  // A request sent late would be recorded by now, so the empty result covers the refused tries
  // above.
  shown.till.settle();
  EXPECT_TRUE(
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/cash-movements")).empty());
}

TEST(RecordCashMovementModal, ARetryAfterAFailureSendsTheSameMovementAndAddingReloads) {
  MovementsTill shown("[]");
  ASSERT_TRUE(shown.waitForList());
  RecordCashMovementModal* modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  // Entry 2 can be picked but is switched off, so the dialog refuses it itself, before the route
  // for recording is even set.
  choose(modal, 2);
  typeAmount(modal, QStringLiteral("5000"));
  tap(modal, "cash_movement_submit");
  EXPECT_EQ(textOf(modal, "cash_movement_modal_error"),
            QStringLiteral("Bu kassa harakati turi o'chirilgan"));

  // Answered in turn: the first refused, the retry recorded.
  shown.till.route("POST", "/cash-movements")
      .answer(PosAnswer::jsonText(503, R"({"detail":"busy"})"))
      .answer(PosAnswer::jsonText(201, kRecordedMovement));
  // Only the type changes; the 5000 typed before stays in the box and is sent.
  choose(modal, 0);
  tap(modal, "cash_movement_submit");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !textOf(modal, "cash_movement_modal_error").isEmpty(); }));
  // A failed save leaves the dialog open, which is what keeps its movement id for the retry.
  EXPECT_EQ(shown.till.topDialogName(), QStringLiteral("record-cash-movement-modal"));
  test_support::saveScreenshot(shown.till.navigator, "record_cash_movement_failed");

  const auto sessionsAsked = [&] {
    return shown.till.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active")).size();
  };
  // The count runs on from the till's start, so it is taken right before the retry and compared
  // afterwards.
  const size_t askedBefore = sessionsAsked();
  // The tap is passed in as a function so that the reload is watched from before the click.
  EXPECT_TRUE(shown.reloadsAfter([&] { tap(modal, "cash_movement_submit"); }))
      << textOf(modal, "cash_movement_modal_error").toStdString();
  EXPECT_EQ(shown.till.topDialog(), nullptr);
  EXPECT_GT(sessionsAsked(), askedBefore) << "the shift's totals are refreshed";
  const auto sent =
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/cash-movements"));
  // The refused try and the retry. The one with the switched-off type never reached the server.
  ASSERT_EQ(sent.size(), 2U);
  for (const auto& request : sent) {
    // Body id and header key must agree with each other and with the first request. A retry with a
    // new id would look like a second movement.
    EXPECT_EQ(textIn(request, "id"), sent[0].header("Idempotency-Key").toStdString());
    EXPECT_EQ(request.header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
    EXPECT_EQ(textIn(request, "movementTypeId"), "in");
  }
}

// Without types there is nothing to choose, so the reason is shown in place of the picker and
// saving stops at the missing type.
TEST(RecordCashMovementModal, ATypesListThatFailsLeavesNoPickerAndNoTypeToSave) {
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* key;
    QString text;
  };
  // A refusal shows the server's own message with a hint added, while an empty list, although a
  // valid answer, gets a text of its own.
  const std::vector<Case> cases = {
      {"refused", PosAnswer::jsonText(403, R"({"detail":"Ruxsat yo'q"})"),
       "cash_movement_types_error",
       QStringLiteral("Ruxsat yo'q. Bu sozlama emas — server bilan aloqani tekshiring.")},
      {"empty", PosAnswer::jsonText(200, "[]"), "cash_movement_types_empty",
       QStringLiteral("Server javob berdi, lekin kassa harakati turlari ro'yxati bo'sh — "
                      "back-office'da qo'shing")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MovementsTill shown("[]");
    // Set before the list and the dialog are used, so the types are answered this way from the
    // first use in the test.
    shown.till.route("GET", "/cash-movement-types").answer(c.answer);
    ASSERT_TRUE(shown.waitForList());
    tap(shown.screen(), "cash_movement_add");
    ASSERT_TRUE(shown.till.waitForDialog("record-cash-movement-modal"));
    QWidget* modal = shown.till.topDialog();
    ASSERT_TRUE(test_support::waitUntil([&] { return !textOf(modal, c.key).isEmpty(); }));
    EXPECT_EQ(textOf(modal, c.key), c.text);
    EXPECT_EQ(modal->findChild<QComboBox*>(QStringLiteral("cash_movement_type_picker")), nullptr);
    // A good amount rules out the amount message, so only the missing type can stop the save.
    typeAmount(modal, QStringLiteral("100"));
    tap(modal, "cash_movement_submit");
    EXPECT_EQ(textOf(modal, "cash_movement_modal_error"),
              QStringLiteral("Kassa harakati turini tanlang"));
  }
}

}  // namespace
}  // namespace cashier
