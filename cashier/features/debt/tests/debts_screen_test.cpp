// The debts screen as an employee uses it: the summary over the whole
// answer, the search, the tabs, the period and the rows' texts.
#include <gtest/gtest.h>
#include <QLabel>

#include <chrono>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QListView>

#include "cashier/features/debt/tests/debts_fixture.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// U+00A0, the no-break space that the expected amounts carry between their digit groups.
const QString kNbsp = QStringLiteral("\u00A0");

// Builds an expected amount: the spaces inside digits become no-break ones, then " UZS" is added
// after the replacement, so its own space stays as written. "150 000" gives 150, U+00A0, 000 and "
// UZS".
QString uzs(const char* digits) {
  return QString::fromUtf8(digits).replace(QLatin1Char(' '), kNbsp) + QStringLiteral(" UZS");
}

class DebtsScreenTest : public DebtsTest {
 protected:
  // Puts the whole text in at once instead of typing it key by key. The ASSERT returns from this
  // helper only, so a missing field marks the test as failed while the caller runs on.
  void search(const QString& text) {
    auto* field = find<QLineEdit>("debts-search");
    ASSERT_NE(field, nullptr);
    field->setText(text);
    settle();
  }
};

// The balances 100000 + 40000 + 5000 + 5000 make the 150 000 of the summary, and that figure has
// to survive every search below.
TEST_F(DebtsScreenTest, TheSummaryCountsTheWholeAnswerWhatEverTheSearchLeaves) {
  answerDebtors({{.id = "d1", .name = "TEXNO MChJ", .balance = 100000},
                 {.id = "d2", .type = "EMPLOYEE", .name = "Artex", .balance = 40000},
                 {.id = "d3", .name = "   ", .balance = 5000},
                 {.id = "d4", .name = std::nullopt, .balance = 5000}});
  openScreen(true);
  ASSERT_TRUE(waitForRows(4));
  const QString summary = QStringLiteral("4 qarzdor · joriy qarz ") + uzs("150 000");
  EXPECT_EQ(labelText("debts-summary"), summary);
  // A name of blanks only (d3) and no name at all (d4) both fall back to the same placeholder.
  EXPECT_EQ(screen->rowTexts(2).value(0), QStringLiteral("Noma'lum qarzdor"));
  EXPECT_EQ(screen->rowTexts(3).value(0), QStringLiteral("Noma'lum qarzdor"));
  snap("debts_open");

  struct Case {
    const char* typed;
    std::vector<std::string> shown;
  };
  // "tex" finds TEXNO at the start of a name and Artex at the end of one, so the match is a
  // substring in any case. Blanks around the text are trimmed, and blanks alone filter nothing.
  // "zzz" has to stay last, because the checks after the loop look at the screen it leaves.
  for (const Case& c : std::vector<Case>{{"tex", {"d1", "d2"}},
                                         {"  TEX ", {"d1", "d2"}},
                                         {"   ", {"d1", "d2", "d3", "d4"}},
                                         {"zzz", {}}}) {
    SCOPED_TRACE(c.typed);
    search(QString::fromUtf8(c.typed));
    std::vector<std::string> ids;
    for (const auto& d : screen->shownDebtors()) ids.push_back(d.debtorId);
    EXPECT_EQ(ids, c.shown);
    EXPECT_EQ(labelText("debts-summary"), summary);
  }
  // The field still holds "zzz" here. A search without a match has its own title and no hint,
  // unlike an empty list, whose title the tabs test checks.
  EXPECT_EQ(labelText("debts-empty-title"), QStringLiteral("Topilmadi"));
  EXPECT_EQ(labelText("debts-empty-hint"), QStringLiteral("<none>"));
  EXPECT_EQ(listReads(), 1U) << "the search is never sent";
}

// The name is stored in capitals and typed in small letters. Both are outside ASCII, so a
// comparison that folds only A to Z would find nothing here.
TEST_F(DebtsScreenTest, ACyrillicSearchMatchesInAnyCase) {
  answerDebtors(
      {{.id = "d1", .name = "ҚОДИРОВ Ғайрат", .balance = 1}, {.id = "d2", .name = "Ali"}});
  openScreen(false);
  ASSERT_TRUE(waitForRows(2));
  search(QStringLiteral("қодиров"));
  ASSERT_EQ(screen->shownDebtors().size(), 1U);
  EXPECT_EQ(screen->shownDebtors()[0].debtorId, "d1");
}

TEST_F(DebtsScreenTest, TheTabsAreButtonsWithTheChosenOneChecked) {
  answerDebtors({});
  openScreen(true);
  auto* open = find<QAbstractButton>("debts-tab-open");
  auto* settled = find<QAbstractButton>("debts-tab-settled");
  ASSERT_TRUE(open && settled);
  // Reads what a screen reader is told instead of the widget's own flags. The checked state is a
  // bit field, so it is compared with 0 to get a bool for the pair.
  const auto state = [](QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return std::pair(a->role(), a->state().checked != 0);
  };
  EXPECT_EQ(state(open), std::pair(QAccessible::Button, true));
  EXPECT_EQ(state(settled), std::pair(QAccessible::Button, false));
  EXPECT_EQ(labelText("debts-empty-title"), QStringLiteral("Qarzdorlar yo'q"));

  // The open tab made the first read, so the click has to bring the count to 2: each tab asks the
  // server for its own list.
  click("debts-tab-settled");
  ASSERT_TRUE(test_support::waitUntil([&] { return listReads() == 2; }));
  settle();
  EXPECT_EQ(state(open).second, false);
  EXPECT_EQ(state(settled).second, true);
  EXPECT_EQ(server.requests("GET", api("/debts/debtors")).back().queryValue("status"),
            QStringLiteral("SETTLED"));
  // With nothing settled the summary still shows its zeros, and the explanation goes to the empty
  // title and hint.
  EXPECT_EQ(labelText("debts-summary"),
            QStringLiteral("0 yopilgan · jami qaytarilgan ") + uzs("0"));
  EXPECT_EQ(labelText("debts-empty-title"), QStringLiteral("Yopilgan qarz yo'q"));
  EXPECT_EQ(
      labelText("debts-empty-hint"),
      QStringLiteral("Qarz to'liq qaytarilganda shu yerda qoladi — kim va qachon yopgani bilan"));
  snap("debts_settled_empty");
}

TEST_F(DebtsScreenTest, ThePeriodKeepsItsStartBeforeItsEndAndClearsAtOnce) {
  answerDebtors({});
  openScreen(true);
  // Joins the last request's parameters in the order they were sent. Comparing the whole string
  // also proves that a bound which is not set is left out, not sent empty.
  const auto lastQuery = [&] {
    const auto reads = server.requests("GET", api("/debts/debtors"));
    QStringList pairs;
    for (const auto& [key, value] : reads.back().query) pairs << key + QLatin1Char('=') + value;
    return pairs.join(QLatin1Char('&'));
  };
  EXPECT_FALSE(find<QAbstractButton>("debt_date_clear")->isVisible());
  EXPECT_EQ(labelText("debts-period-hint"), QStringLiteral("<none>"));

  // The answer has to be set before the click, since the picker gives it back as soon as it is
  // opened.
  picker->answer = QDate(2024, 3, 5);
  click("debt_date_from");
  ASSERT_TRUE(test_support::waitUntil([&] { return listReads() == 2; }));
  ASSERT_EQ(picker->openings().size(), 1U);
  // With no start chosen the picker opens on 7 March, which is also the last day it allows.
  EXPECT_EQ(picker->openings()[0].initial, QDate(2024, 3, 7));
  EXPECT_EQ(picker->openings()[0].first, QDate(2020, 1, 1));
  EXPECT_EQ(picker->openings()[0].last, QDate(2024, 3, 7));
  EXPECT_EQ(find<QAbstractButton>("debt_date_from")->text(), QStringLiteral("05.03.2024"));
  EXPECT_EQ(find<QAbstractButton>("debt_date_to")->text(), QStringLiteral("Tugash sanasi"));
  EXPECT_EQ(lastQuery(), QStringLiteral("status=OPEN&from=2024-03-05"));
  EXPECT_TRUE(find<QAbstractButton>("debt_date_clear")->isVisible());
  EXPECT_EQ(labelText("debts-period-hint"),
            QStringLiteral("Tanlangan davrda qarz olganlar · summa joriy qarz"));

  // An end before the start brings the start along, and the other way round.
  picker->answer = QDate(2024, 3, 1);
  // The end of 1 March lies before the start of 5 March, so the start moves to 1 March too. Both
  // bounds go out in one read, the third.
  click("debt_date_to");
  ASSERT_TRUE(test_support::waitUntil([&] { return listReads() == 3; }));
  // No end was chosen before, so the picker opens on 7 March and not on the chosen start.
  EXPECT_EQ(picker->openings().back().initial, QDate(2024, 3, 7));
  EXPECT_EQ(lastQuery(), QStringLiteral("status=OPEN&from=2024-03-01&to=2024-03-01"));
  picker->answer = QDate(2024, 3, 4);
  // Now the start of 4 March passes the end of 1 March and takes it along. The picker opens on 1
  // March, the start that the step before had moved.
  click("debt_date_from");
  ASSERT_TRUE(test_support::waitUntil([&] { return listReads() == 4; }));
  EXPECT_EQ(picker->openings().back().initial, QDate(2024, 3, 1));
  EXPECT_EQ(lastQuery(), QStringLiteral("status=OPEN&from=2024-03-04&to=2024-03-04"));
  snap("debts_period");

  // Dismissed: nothing changes.
  picker->answer.reset();
  // An empty answer stands for a picker closed without a date. Nothing can be waited for here, so
  // the screen is left to settle and the count must still be 4.
  click("debt_date_to");
  settle();
  EXPECT_EQ(listReads(), 4U);

  // One click drops both bounds with a single read, and the button and the hint disappear with
  // them.
  click("debt_date_clear");
  ASSERT_TRUE(test_support::waitUntil([&] { return listReads() == 5; }));
  EXPECT_EQ(lastQuery(), QStringLiteral("status=OPEN"));
  EXPECT_FALSE(find<QAbstractButton>("debt_date_clear")->isVisible());
  EXPECT_EQ(labelText("debts-period-hint"), QStringLiteral("<none>"));
}

TEST_F(DebtsScreenTest, TheRowsTellDueDaysFromTodayAndMoveOnAtMidnight) {
  // Noon local time on the given day of March 2024, as the ISO text the server would send.
  const auto day = [](int d) { return core::DateTime::local(2024, 3, d, 12, 0, 0).toIso8601(); };
  answerDebtors({{.id = "today", .name = "A", .balance = 1, .oldestDueDate = day(7)},
                 {.id = "yesterday", .name = "B", .balance = 1, .oldestDueDate = day(6)},
                 {.id = "tomorrow", .name = "C", .balance = 1, .oldestDueDate = day(8)},
                 {.id = "none", .type = "EMPLOYEE", .name = "D", .balance = 1},
                 {.id = "settled",
                  .name = "E",
                  .totalRepaid = 7000,
                  .settledAt = core::DateTime::local(2024, 3, 7, 9, 5, 0).toIso8601(),
                  .settledByName = " "}});
  openScreen(true);
  ASSERT_TRUE(waitForRows(5));
  // Text 1 of each row is the subtitle. It is read anew on each call.
  const auto subtitles = [&] {
    std::vector<QString> out;
    for (int i = 0; i < 5; ++i) out.push_back(screen->rowTexts(i).value(1));
    return out;
  };
  // Today is 7 March: due on the 7th is today, on the 6th one day late, on the 8th in one day. The
  // employee without a due date shows only the type, and the blank settledByName becomes
  // "Ko'rsatilmagan".
  EXPECT_EQ(subtitles(), (std::vector<QString>{
                             QStringLiteral("Mijoz Bugun to'lanadi"),
                             QStringLiteral("Mijoz 1 kun kechikdi"),
                             QStringLiteral("Mijoz 1 kundan keyin"),
                             QStringLiteral("Xodim"),
                             QStringLiteral("Mijoz Ko'rsatilmagan · 07.03.2024 09:05"),
                         }));
  // A settled row shows the 7000 repaid as its amount. An open row has a fourth text, the repay
  // action, which a settled one lacks.
  EXPECT_EQ(screen->rowTexts(4).value(2), uzs("7 000"));
  EXPECT_EQ(screen->rowTexts(4).size(), 3) << "no repayment on a settled debt";
  EXPECT_EQ(screen->rowTexts(0).value(3), QStringLiteral("Qabul qilish"));

  // The clock moves first, so that the timer fired by advance() finds the new day. At 00:00:30 on
  // the 8th a debt due at noon on the 7th is 12.5 hours old and already one day late: calendar
  // days count, not full 24 hours.
  clock.set(core::DateTime::local(2024, 3, 8, 0, 0, 30));
  timers->advance(1min);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return screen->rowTexts(0).value(1) == QStringLiteral("Mijoz 1 kun kechikdi"); }));
  EXPECT_EQ(screen->rowTexts(1).value(1), QStringLiteral("Mijoz 2 kun kechikdi"));
  EXPECT_EQ(screen->rowTexts(2).value(1), QStringLiteral("Mijoz Bugun to'lanadi"));
  // The new texts come from the list already held, without another read.
  EXPECT_EQ(listReads(), 1U);
}

// The debt is open and has a balance, so only the false given to openScreen() takes the button
// away: its rectangle is empty and the fourth text is missing.
TEST_F(DebtsScreenTest, WithoutTheRightToRepayNoRowOffersIt) {
  answerDebtors({{.id = "d1", .name = "A", .balance = 10}});
  openScreen(false);
  ASSERT_TRUE(waitForRows(1));
  EXPECT_TRUE(screen->repayButtonRect(0).isEmpty());
  EXPECT_EQ(screen->rowTexts(0).size(), 3);
}

TEST_F(DebtsScreenTest, APullPastTheTopReadsTheListAgainAndOpensNoLedger) {
  answerDebtors({{.id = "d1", .name = "A", .balance = 10}});
  openScreen(true);
  ASSERT_TRUE(waitForRows(1));
  // Counted before the drag, so the check below asks for exactly one read more.
  const size_t before = server.requests("GET", api("/debts/debtors")).size();
  QWidget* viewport = screen->list()->viewport();
  const QPoint top(viewport->width() / 3, 10);
  QTest::mousePress(viewport, Qt::LeftButton, {}, top);
  // Ten moves of 12 pixels take the pointer from y = 10 to y = 130, so the list sees a gradual
  // drag and not one jump.
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(viewport, top + QPoint(0, step * 12));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, top + QPoint(0, 120));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return server.requests("GET", api("/debts/debtors")).size() == before + 1; }));
  // Gives a ledger opened by mistake the time to appear before its absence is checked.
  settle();
  EXPECT_EQ(dialog("debt-history-dialog"), nullptr) << "a pull is no tap on the row under it";
}

TEST_F(DebtsScreenTest, AFailedListShowsItsErrorAndARetryReadsAgain) {
  server.route("GET", api("/debts/debtors")).answer(PosAnswer::jsonText(503, "{}"));
  openScreen(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("debts-error") != nullptr; }));
  // Nothing has been read yet, so the summary is a dash and not a zero that could pass for a real
  // total.
  EXPECT_EQ(labelText("debts-summary"), QStringLiteral("—"));
  EXPECT_EQ(labelText("debts-error-text"), QStringLiteral("NetworkFailure(HTTP 503)"));
  snap("debts_error");
  // The new answer has to be in place before the retry, which reads at once.
  answerDebtors({{.id = "d1", .name = "A", .balance = 10}});
  click("debts-retry");
  ASSERT_TRUE(waitForRows(1));
  EXPECT_EQ(labelText("debts-summary"), QStringLiteral("1 qarzdor · joriy qarz ") + uzs("10"));

  // A later failure keeps the numbers of the list read.
  server.route("GET", api("/debts/debtors")).answer(PosAnswer::jsonText(500, "{}"));
  click("debts-refresh");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("debts-error") != nullptr; }));
  EXPECT_EQ(labelText("debts-summary"), QStringLiteral("1 qarzdor · joriy qarz ") + uzs("10"));
}

TEST_F(DebtsScreenTest, TheCompactHeaderTakesTheSmallerTitle) {
  answerDebtors({});
  openScreen(true);
  const auto titleSize = [&] { return find<QLabel>("debts-title")->font().pixelSize(); };
  EXPECT_EQ(titleSize(), 40);
  // The switch is waited for, as the new size need not reach the title within the call.
  navigator.resize(700, 800);
  ASSERT_TRUE(test_support::waitUntil([&] { return titleSize() == 32; }));
  snap("debts_compact");
}

}  // namespace
}  // namespace cashier
