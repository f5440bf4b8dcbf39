// The repayment dialog and the debtor's ledger as an employee uses them.
#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/tests/debts_fixture.h"
#include "cashier/features/pos/tests/order_engine_json.h"
#include "test_support/pos_request_reads.h"
#include "test_support/quiet_loop.h"
#include "test_support/uuid_text.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Amounts on the labels carry this no-break space between the thousands, and it does not compare
// equal to a plain blank.
const QString kNbsp = QStringLiteral("\u00A0");

// Turns readable digits into the label form: "75 000" becomes 75, a no-break space, 000 and then "
// UZS". The blank before UZS is added after the replacement, so it stays a plain one.
QString uzs(const char* digits) {
  return QString::fromUtf8(digits).replace(QLatin1Char(' '), kNbsp) + QStringLiteral(" UZS");
}

// Drives the repayment dialog through the widgets' object names, so a renamed widget makes the
// finders return null here.
class RepaymentTest : public DebtsTest {
 protected:
  // Lists a single employee debtor with the given balance, opens the screen with repaying allowed
  // and taps that row's button. A failed ASSERT leaves only this helper, not the test that called
  // it. It may be called again with a dialog still open, because openScreen first removes every
  // route.
  void openRepayment(double balance) {
    answerDebtors({{.id = "d1", .type = "EMPLOYEE", .name = "Bekzod", .balance = balance}});
    openScreen(true);
    ASSERT_TRUE(waitForRows(1));
    tapRepay(0);
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("debt-repay-dialog") != nullptr; }));
  }
  QLineEdit* amount() const { return find<QLineEdit>("debt-repay-amount"); }
  // Types key by key, so the field's own input filtering takes part; setText would put the text in
  // without key events.
  void typeAmount(const QString& text) {
    amount()->clear();
    QTest::keyClicks(amount(), text);
  }
  QString accept() {
    click("debt-repay-accept");
    settle();
    return labelText("debt-repay-error");
  }
  std::vector<PosRequest> repayments() const {
    return server.requests("POST", api("/debts/repayments"));
  }
};

TEST_F(RepaymentTest, TheAmountIsCheckedBeforeAnythingIsSent) {
  openRepayment(100000);
  // The focus arrives through the event loop, so it is waited for and not read at once.
  ASSERT_TRUE(test_support::waitUntil([&] { return amount()->hasFocus(); }))
      << "the amount holds the focus once the dialog shows";
  EXPECT_EQ(labelText("debt-repay-name"), QStringLiteral("Bekzod"));
  struct Case {
    const char* typed;
    const char* error;
  };
  // 400 nines lie beyond the largest double, about 1.8e308, so the text is all digits and still no
  // usable amount. The string must outlive `cases`, which keeps only its c_str pointer.
  const std::string digits400(400, '9');
  // Empty, lone dot, zero, doubled dot and overflow share one message; only a real number above
  // the debt gets the other. 100000.02 is 0.02 over the debt of 100000 and is refused.
  const std::vector<Case> cases = {
      {"", "Summani kiriting"},
      {".", "Summani kiriting"},
      {"0", "Summani kiriting"},
      {"1..2", "Summani kiriting"},
      {digits400.c_str(), "Summani kiriting"},
      {"100000.02", "Summa qarzdan ko'p bo'lmasligi kerak"},
  };
  for (const Case& c : cases) {
    // The trace is cut to 12 characters so that the 400 digits do not flood a failure message.
    SCOPED_TRACE(std::string(c.typed).substr(0, 12));
    typeAmount(QString::fromUtf8(c.typed));
    EXPECT_EQ(accept(), QString::fromUtf8(c.error));
  }
  // Checked after all the refused attempts: none of them may have reached the server.
  EXPECT_TRUE(repayments().empty());
  // Letters and the comma are dropped as they are typed, which leaves "12". The comma does not act
  // as a decimal separator.
  typeAmount(QStringLiteral("a1b,2"));
  EXPECT_EQ(amount()->text(), QStringLiteral("12"));
  // One hundredth above the debt still counts as paying it off: the remainder reads 0, not -0.01.
  typeAmount(QStringLiteral("100000.01"));
  EXPECT_EQ(labelText("debt-repay-remaining"), QStringLiteral("Qolgan qarz: ") + uzs("0"));
  // 100000 - 25000 leaves 75 000.
  typeAmount(QStringLiteral("25000"));
  EXPECT_EQ(labelText("debt-repay-remaining"), QStringLiteral("Qolgan qarz: ") + uzs("75 000"));
  typeAmount(QStringLiteral("100000.02"));
  EXPECT_EQ(labelText("debt-repay-remaining"), QString());

  // Pasted with a blank between the thousands.
  amount()->clear();
  QApplication::clipboard()->setText(QStringLiteral("100 000"));
  amount()->paste();
  EXPECT_EQ(amount()->text(), QStringLiteral("100000"));
  snap("debt_repay");
}

TEST_F(RepaymentTest, AllWritesTheWholeBalanceAsInputText) {
  struct Case {
    double balance;
    const char* written;
  };
  // A fraction is written with two decimals, so 2345.5 becomes "2345.50", while a whole balance
  // gets none. No thousands blanks are written, as the text has to be valid input for the same
  // field.
  for (const Case& c : {Case{2345.5, "2345.50"}, Case{150000, "150000"}}) {
    SCOPED_TRACE(c.written);
    openRepayment(c.balance);
    click("debt-repay-all");
    EXPECT_EQ(amount()->text(), QString::fromUtf8(c.written));
  }
}

TEST_F(RepaymentTest, AFailedAttemptAndTheNextSendOneIdAndTheListsAreReadAgain) {
  int attempt = 0;
  // The first request is refused with 409, later ones succeed and echo the id they were sent.
  // `attempt` is captured by reference and so has to outlive the requests of this test.
  server.route("POST", api("/debts/repayments")).handle([&attempt](const PosRequest& request) {
    if (attempt++ == 0) return PosAnswer::jsonText(409, R"({"message":"Smena yopilgan"})");
    return PosAnswer::jsonText(201,
                               R"({"id":")" + test_support::textIn(request, "id") +
                                   R"(","direction":"REPAYMENT","amount":30000,"method":"card"})");
  });
  openRepayment(100000);
  typeAmount(QStringLiteral("30000"));
  click("debt-repay-card");
  // The blanks around the note are there to be trimmed: the body checked below holds "oylikdan
  // oldin".
  find<QLineEdit>("debt-repay-note")->setText(QStringLiteral("  oylikdan oldin "));
  EXPECT_EQ(accept(), QStringLiteral("Smena yopilgan"));
  EXPECT_EQ(amount()->text(), QStringLiteral("30000")) << "what was typed stays";
  ASSERT_NE(dialog("debt-repay-dialog"), nullptr);
  // Counted after the failed attempt, so the wait below proves that the success brings exactly one
  // more read of the list.
  const std::size_t readsBefore = listReads();
  click("debt-repay-accept");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("debt-repay-dialog") == nullptr; }));
  ASSERT_TRUE(test_support::waitUntil([&] { return listReads() == readsBefore + 1; }));

  const auto sent = repayments();
  ASSERT_EQ(sent.size(), 2U);
  // The id is taken from the first request and compared with both. A retry under a new id could be
  // booked as a second repayment if the first had in fact gone through.
  const std::string id = test_support::textIn(sent[0], "id");
  EXPECT_TRUE(test_support::isUuidV4(id)) << id;
  for (const PosRequest& request : sent) {
    EXPECT_EQ(test_support::textIn(request, "id"), id);
    // The header repeats the body's id, so both name the same repayment.
    EXPECT_EQ(request.header("Idempotency-Key").toStdString(), id);
    EXPECT_EQ(test_support::textIn(request, "method"), "card");
    EXPECT_EQ(test_support::textIn(request, "note"), "oylikdan oldin");
    EXPECT_EQ(test_support::textIn(request, "employeeId"), "w1");
    EXPECT_EQ(test_support::textIn(request, "debtorType"), "EMPLOYEE");
  }
}

TEST_F(RepaymentTest, ClosingWithoutRecordingChangesNothing) {
  openRepayment(5000);
  click("debt-repay-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("debt-repay-dialog") == nullptr; }));
  settle();
  // The one read is that of opening the screen; cancelling must not refresh the list.
  EXPECT_EQ(listReads(), 1U);
}

class HistoryTest : public DebtsTest {};

TEST_F(HistoryTest, TheLedgerShowsItsEntriesAndTheLinesOfTheOrdersBehindThem) {
  // A debtor without a name appears under the substitute "Noma'lum qarzdor" in the ledger's
  // heading.
  answerDebtors({{.id = "d1", .name = std::nullopt, .balance = 120000}});
  // The entries cover four cases: h1 has an order that can be read, h2 one that answers 404, h3 an
  // empty order id and h4 no order id at all.
  server.route("GET", api("/debts/debtors/d1/history"))
      .answer(PosAnswer::jsonText(
          200, R"([{"id":"h1","direction":"CHARGE","amount":90000,"orderId":"o2",)"
               R"("occurredAt":"2024-03-05T09:05:00","note":"tushlik"},)"
               R"({"id":"h2","direction":"CHARGE","amount":30000,"orderId":"o-gone",)"
               R"("occurredAt":"2024-03-06T10:00:00"},)"
               R"({"id":"h3","direction":"REPAYMENT","amount":5000,"orderId":"",)"
               R"("occurredAt":"2024-03-06T11:00:00"},)"
               R"({"id":"h4","direction":"PAYROLL_DEDUCTION","amount":1000,)"
               R"("occurredAt":"2024-03-06T12:00:00"}])"));
  core::Order order = sampleOrder("o2");
  order.orderNumber = " 0042 ";
  core::OrderItem meat = sampleLine("l1", 1);
  meat.productName = "Go'sht";
  // A weighted line is shown by its weight, "0.35 kg", instead of its count; the second line shows
  // its count of 2 and its variant in brackets.
  meat.isWeighted = true;
  meat.weight = 0.35;
  core::OrderItem rice = sampleLine("l2", 2);
  rice.variantName = "katta";
  order.items = std::vector<core::OrderItem>{meat, rice};
  server.route("GET", api("/orders/o2")).answer(orderAnswer(order, 3));
  server.route("GET", api("/orders/o-gone"))
      .answer(PosAnswer::jsonText(404, R"({"message":"yo'q"})"));
  openScreen(true);
  ASSERT_TRUE(waitForRows(1));
  tapRow(0);
  // h4 is the last entry of the answer, so the other rows are looked up only after it exists.
  ASSERT_TRUE(test_support::waitUntil([&] { return find("debt-history-row-h4") != nullptr; }));
  EXPECT_EQ(labelText("debt-history-name"), QStringLiteral("Noma'lum qarzdor"));
  EXPECT_EQ(labelText("debt-history-balance"), QStringLiteral("Joriy qarz: ") + uzs("120 000"));
  // Looks the row up afresh on every call instead of keeping a pointer, since the sheet may have
  // replaced or removed the widget in between. Null when there is no such row.
  const auto row = [&](const char* id) {
    return find(("debt-history-row-" + std::string(id)).c_str());
  };
  const auto chevron = [&](const char* id) {
    return row(id)->findChild<QWidget*>(QStringLiteral("debt-history-chevron")) != nullptr;
  };
  // The ASSERTs return from this lambda only, so the test goes on after a failed tap.
  const auto tapEntry = [&](const char* id) {
    ASSERT_TRUE(test_support::waitUntil([&] { return row(id) && row(id)->isVisible(); })) << id;
    // A tap lands where the sheet has come to rest, not where its slide passes.
    ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    QTest::mouseClick(row(id), Qt::LeftButton);
  };
  const auto amount = [&](const char* id) {
    return row(id)->findChild<QLabel*>(QStringLiteral("debt-history-amount"))->text();
  };
  EXPECT_TRUE(chevron("h1"));
  EXPECT_TRUE(chevron("h2"));
  EXPECT_FALSE(chevron("h3")) << "an empty order id is no order";
  EXPECT_FALSE(chevron("h4"));
  EXPECT_EQ(amount("h1"), QStringLiteral("+") + uzs("90 000"));
  // The minus is the sign U+2212, not the ASCII hyphen, so a comparison with "-" would fail.
  EXPECT_EQ(amount("h4"), QString(QChar(0x2212)) + uzs("1 000"));

  // An entry without an order must not ask for one when tapped.
  tapEntry("h3");
  settle();
  EXPECT_TRUE(server.requests("GET", api("/orders/")).empty());

  tapEntry("h1");
  // The texts of the order lines unfolded under h1, in the order findChildren yields them. Empty
  // while the row does not exist, so it can be polled.
  const auto lines = [&] {
    QStringList texts;
    if (row("h1") == nullptr) return texts;
    for (auto* l : row("h1")->findChildren<QLabel*>(QStringLiteral("debt-history-line"))) {
      texts << l->text();
    }
    return texts;
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return lines().size() == 2; }));
  EXPECT_EQ(lines(),
            (QStringList{QStringLiteral("0.35 kg × Go'sht"), QStringLiteral("2 × Osh (katta)")}));
  tapEntry("h2");
  // True once h2 shows its note that the order is not to be had. Visibility counts, not mere
  // existence.
  const auto notKept = [&] {
    auto* note = row("h2") ? row("h2")->findChild<QLabel*>(QStringLiteral("debt-history-not-kept"))
                           : nullptr;
    return note != nullptr && note->isVisible();
  };
  ASSERT_TRUE(test_support::waitUntil(notKept));
  snap("debt_history");

  // Closed and opened again: the order that could not be had is not asked again.
  click("debt-history-close");
  ASSERT_TRUE(test_support::waitUntil([&] { return find("debt-history-dialog") == nullptr; }));
  tapRow(0);
  ASSERT_TRUE(test_support::waitUntil([&] { return find("debt-history-row-h2") != nullptr; }));
  tapEntry("h2");
  ASSERT_TRUE(test_support::waitUntil(notKept));
  // The ledger itself is read twice, once per opening, since its provider is dropped when the
  // sheet closes. The order's 404 outlives the sheet, so its count stays at 1.
  EXPECT_EQ(server.requests("GET", api("/orders/o-gone")).size(), 1U);
  EXPECT_EQ(server.requests("GET", api("/debts/debtors/d1/history")).size(), 2U);
}

TEST_F(HistoryTest, AHistoryThatCannotBeReadSaysSo) {
  answerDebtors({{.id = "d1", .name = "A", .balance = 1}});
  server.route("GET", api("/debts/debtors/d1/history")).answer(PosAnswer::jsonText(503, "{}"));
  openScreen(true);
  ASSERT_TRUE(waitForRows(1));
  tapRow(0);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return labelText("debt-history-error") != QStringLiteral("<none>"); }));
  EXPECT_EQ(labelText("debt-history-error"),
            QStringLiteral("Tarixni olib bo'lmadi: NetworkFailure(HTTP 503)"));
}

}  // namespace
}  // namespace cashier
