// The cash movements screen and the record dialog in the shell's till over
// the server double, driven by taps and typing, and the cash warning around
// a small host.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/shifts/presentation/cash_movements_screen.h"
#include "cashier/features/shifts/presentation/cash_warning_listener.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "cashier/features/shifts/providers/cash_movement_providers.h"
#include "cashier/features/shifts/tests/cash_movement_views.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_request_reads.h"
#include "test_support/screenshot.h"
#include "test_support/uuid_text.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using core::UserRole;
using test_support::PosAnswer;

// The picker lists the types in this order, so the tests pick by position: 0 is the deposit, 1 the
// withdrawal and 2 the inactive one.
constexpr const char* kTypes =
    R"([{"id":"in","name":"Naqd qo'shish","operation":"DEPOSIT"},)"
    R"({"id":"out","name":"Xarajat","operation":"WITHDRAWAL"},)"
    R"({"id":"old","name":"Eski tur","operation":"WITHDRAWAL","isActive":false}])";
constexpr const char* kRecorded =
    R"({"id":"m9","cashierSessionId":"s1","movementTypeId":"in","operation":"DEPOSIT",)"
    R"("amount":5000,"occurredAt":"2025-05-03T12:00:00"})";

// The extra permissions come in by value and the one for recording is added behind them. The id
// "u1" must match the user given to openShift, so that the shift belongs to the cashier signed in.
core::User mover(std::vector<std::string> more = {}) {
  more.push_back("finance.cash_movement.create");
  return employee("u1", UserRole::cashier, std::move(more));
}

// Takes a null root and a missing label alike and gives an empty string for both, so a wait may
// poll it before the widget exists. An empty result therefore does not prove that the label is
// there.
QString textOf(QWidget* root, const char* key) {
  auto* label = root ? root->findChild<QLabel*>(QString::fromUtf8(key)) : nullptr;
  return label ? label->text() : QString();
}

// The sum's label is named "amount" inside its card, so the card is found first and only its
// children are searched. Unlike textOf, this needs a root that is not null; a missing card gives
// an empty string.
QString amountOf(QWidget* root, const char* card) {
  QWidget* found = root->findChild<QWidget*>(QString::fromUtf8(card));
  return textOf(found, "amount");
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The enabled check matters
// because a click on a disabled button does nothing, which would otherwise surface later as a wait
// running out.
void tap(QWidget* root, const char* key) {
  auto* button = root->findChild<QAbstractButton*>(QString::fromUtf8(key));
  ASSERT_NE(button, nullptr) << key;
  ASSERT_TRUE(button->isEnabled()) << key;
  QTest::mouseClick(button, Qt::LeftButton);
}

// The shell's till signed in with shift "s1", its movements screen open.
class MovementsTill {
 public:
  // The answers are set before signing in and opening the screen, so that the first load already
  // meets them. The constructor does not wait for that load; a test calls waitForList, or waits
  // for the error page when `status` is a failure.
  explicit MovementsTill(std::string movements, core::User user = mover(), int status = 200) {
    list(std::move(movements), status);
    till.route("GET", "/cash-movement-types").answer(PosAnswer::jsonText(200, kTypes));
    // The till's look, which the root application gives every screen.
    ui_kit::AppTheme::light().applyTo(&till.navigator);
    till.enterWith(user, openShift("s1", "u1"));
    till.trigger("onCashMovements");
  }

  // May be called again while the screen is open: the next load gets the new answer, as when a 404
  // is followed by "[]" before the retry is tapped.
  void list(std::string movements, int status = 200) {
    till.route("GET", "/cash-movements/session/s1")
        .answer(PosAnswer::jsonText(status, std::move(movements)));
  }

  CashMovementsScreen* screen() const { return till.navigator.findChild<CashMovementsScreen*>(); }
  // A page that exists but is hidden does not count, so isVisible is asked as well as the lookup.
  // Before the screen is built the answer is false, not a crash.
  bool shows(const char* page) const {
    auto* found = screen() ? screen()->findChild<QWidget*>(QString::fromUtf8(page)) : nullptr;
    return found != nullptr && found->isVisible();
  }
  // Counts what reached the server, by the full path, while the answers above are set under the
  // short one.
  size_t listed() const {
    return till.server.requests("GET", QStringLiteral("/api/v1/pos/cash-movements/session/s1"))
        .size();
  }
  // Waits for a reload that `act` sets going to come back.
  bool reloadsAfter(const std::function<void()>& act) {
    // The count has to be taken before acting, or a quick request would already be part of it.
    // With one load behind it, `before` is 1 and the wait ends once a second request arrives.
    const size_t before = listed();
    act();
    return test_support::waitUntil([&] { return listed() > before; }) && waitForList();
  }
  bool waitForList() {
    // Either page ends the wait, since a list without movements shows the empty page. The error
    // page does not, so a failed load lets the wait run out and returns false.
    return test_support::waitUntil(
        [&] { return shows("cash_movement_list") || shows("cash_movement_empty"); });
  }

  RecordCashMovementModal* openModal() {
    tap(screen(), "cash_movement_add");
    if (!till.waitForDialog("record-cash-movement-modal")) return nullptr;
    // The cast is unchecked and rests on the dialog name waited for just above.
    auto* modal = static_cast<RecordCashMovementModal*>(till.topDialog());
    // The picker appears only once the types have been answered, so choosing before this wait
    // could find none. It is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(test_support::waitUntil([&] {
      return modal->findChild<QComboBox*>(QStringLiteral("cash_movement_type_picker")) != nullptr;
    }));
    return modal;
  }

  ShellTill till;
};

// Changing the index in code still emits the combo box's change signal, so the dialog reacts as to
// a pick. Setting the index it already has emits nothing.
void choose(QWidget* modal, int index) {
  auto* picker = modal->findChild<QComboBox*>(QStringLiteral("cash_movement_type_picker"));
  ASSERT_NE(picker, nullptr);
  picker->setCurrentIndex(index);
}

// Real key events pass through the field's own input filtering, which setText would skip. Empty
// `keys` leave the field cleared, which the tests use as the missing amount.
void typeAmount(QWidget* modal, const QString& keys) {
  auto* amount = modal->findChild<QLineEdit*>(QStringLiteral("cash_movement_amount"));
  ASSERT_NE(amount, nullptr);
  amount->clear();
  QTest::keyClicks(amount, keys);
}

TEST(CashMovementsScreen, ShowsTheTotalsAndOneRowPerMovementNewestFirst) {
  // The movements are served oldest first, so the order expected below must come from the client.
  // One note is only blanks and one has blanks around it, to show that notes are trimmed and an
  // empty one is dropped.
  MovementsTill shown(
      "[" + movementJson("d1", "s1", "DEPOSIT", 50000, "09:00", "", "  ") + "," +
      movementJson("w1", "s1", "WITHDRAWAL", 20000, "10:15", "", " safe ") + "," +
      movementJson("r1", "s1", "REVENUE_WITHDRAWAL", 10000, "11:30", "Inkassatsiya") + "]");
  ASSERT_TRUE(shown.waitForList());
  CashMovementsScreen* screen = shown.screen();
  EXPECT_EQ(textOf(screen, "cash_movement_title"), QStringLiteral("Kirim / Chiqim"));
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cash_movement_refresh"))->toolTip(),
            QStringLiteral("Yangilash"));
  // The thousands are parted by a no-break space, so a plain space here would not match. The
  // withdrawal total takes in the revenue withdrawal: 20000 + 10000 = 30000, against 50000
  // deposited.
  EXPECT_EQ(amountOf(screen, "cash_movement_deposit_total"), QStringLiteral("50\u00A0000 UZS"));
  EXPECT_EQ(amountOf(screen, "cash_movement_withdrawal_total"), QStringLiteral("30\u00A0000 UZS"));
  const QAbstractItemModel* rows =
      screen->findChild<QListView*>(QStringLiteral("cash_movement_list"))->model();
  ASSERT_EQ(rows->rowCount(), 3);
  const auto row = [&](int r, int role) { return rows->index(r, 0).data(role).toString(); };
  // Each row holds title, subtitle and amount. Only the movement with a type name shows it; the
  // others fall back to a label for their operation. Withdrawals carry the minus sign U+2212, not
  // a hyphen.
  const char* const expected[3][3] = {
      {"Inkassatsiya", "11:30", "\u221210\u00A0000 UZS"},
      {"Kassadan chiqim", "10:15 · safe", "\u221220\u00A0000 UZS"},
      {"Kassaga kirim", "09:00", "+50\u00A0000 UZS"},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(row(r, Qt::DisplayRole), QString::fromUtf8(expected[r][0]));
    EXPECT_EQ(row(r, CashMovementRow::subtitleRole), QString::fromUtf8(expected[r][1]));
    EXPECT_EQ(row(r, CashMovementRow::amountRole), QString::fromUtf8(expected[r][2]));
  }
  test_support::saveScreenshot(shown.till.navigator, "cash_movements_list");
}

TEST(CashMovementsScreen, ReloadsOnRefreshPullAndItsOwnSessionsEventsOnly) {
  MovementsTill shown("[" + movementJson("d1", "s1", "DEPOSIT", 5000, "09:00") + "]");
  ASSERT_TRUE(shown.waitForList());
  CashMovementsScreen* screen = shown.screen();
  EXPECT_TRUE(shown.reloadsAfter([&] { tap(screen, "cash_movement_refresh"); }));

  auto* list = screen->findChild<QListView*>(QStringLiteral("cash_movement_list"));
  QWidget* viewport = list->viewport();
  // The pull starts 10 pixels below the top edge and moves down in ten steps of 12, so it ends 120
  // pixels lower, at 130. With a single row the list is already at its top, where a pull means a
  // reload.
  const QPoint top(viewport->width() / 2, 10);
  EXPECT_TRUE(shown.reloadsAfter([&] {
    QTest::mousePress(viewport, Qt::LeftButton, {}, top);
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(viewport, top + QPoint(0, step * 12));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, top + QPoint(0, 120));
  })) << "pulled down past the top";

  // The timers are driven by hand, so a zero advance gives those already due their turn. The
  // events below need an open socket, hence the wait for the connection.
  shown.till.timers->advance(std::chrono::milliseconds(0));
  ASSERT_TRUE(shown.till.server.waitForWsConnections(1));
  // Counted afresh here, because the refresh and the pull have each added a request.
  const size_t before = shown.listed();
  // The first event names another session inside its movement; the second names the right session
  // but outside any movement. Neither may cause a load.
  pushWsEvent(shown.till.server, "cash_movement.recorded",
              R"({"movement":{"cashierSessionId":"s9"}})");
  pushWsEvent(shown.till.server, "cash_movement.recorded", R"({"cashierSessionId":"s1"})");
  // A wrongly started reload needs time to reach the server, so the count is compared only after
  // settling.
  shown.till.settle();
  EXPECT_EQ(shown.listed(), before) << "another session's, or without a movement";
  // The matching event comes last and over the same socket, which shows that the two before it
  // were ignored and not merely undelivered.
  EXPECT_TRUE(shown.reloadsAfter([&] {
    pushWsEvent(shown.till.server, "cash_movement.recorded",
                R"({"movement":{"cashierSessionId":"s1","amount":100}})");
  }));
}

TEST(CashMovementsScreen, AFailedListShowsItsReasonAndRetriesAndAnEmptyOneSaysSo) {
  MovementsTill shown(R"({"detail":"Xato"})", mover(), 404);
  // waitForList would not end on a failed load, so the error page is awaited by its own name.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown.shows("cash_movement_error"); }));
  EXPECT_EQ(textOf(shown.screen(), "cash_movement_error_text"),
            QStringLiteral("Amaliyotlarni olib bo'lmadi: ApiFailure(Xato)"));
  test_support::saveScreenshot(shown.till.navigator, "cash_movements_error");
  // The good answer has to be in place before the retry is tapped, or the retry would meet the 404
  // again.
  shown.list("[]");
  EXPECT_TRUE(shown.reloadsAfter([&] { tap(shown.screen(), "cash_movement_retry"); }));
  EXPECT_TRUE(shown.shows("cash_movement_empty"));
  // The total cards stay up without movements and show zero instead of an empty text.
  EXPECT_EQ(amountOf(shown.screen(), "cash_movement_deposit_total"), QStringLiteral("0 UZS"));
  test_support::saveScreenshot(shown.till.navigator, "cash_movements_empty");
}

TEST(RecordCashMovementModal, OpensWithTheAmountFocusedAndRefusesWhatIsNoAmount) {
  MovementsTill shown("[]");
  ASSERT_TRUE(shown.waitForList());
  RecordCashMovementModal* modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  auto* amount = modal->findChild<QLineEdit*>(QStringLiteral("cash_movement_amount"));
  // Focus can arrive some time after the dialog is found, so it is polled for and not read once.
  EXPECT_TRUE(test_support::waitUntil([&] { return amount->hasFocus(); }));
  // The id exists as soon as the dialog opens, before anything is saved; the retry test relies on
  // it staying the same across attempts.
  EXPECT_TRUE(test_support::isUuidV4(modal->movementId()));
  EXPECT_EQ(textOf(modal, "cash_movement_modal_title"), QStringLiteral("Kassa harakati"));
  test_support::saveScreenshot(shown.till.navigator, "record_cash_movement_open");

  // Both type and amount are missing here, and the message names the type, so the type is checked
  // first.
  tap(modal, "cash_movement_submit");
  EXPECT_EQ(textOf(modal, "cash_movement_modal_error"),
            QStringLiteral("Kassa harakati turini tanlang"));
  // The title follows the operation of the chosen type, deposit or withdrawal, and changes again
  // with the next choice.
  choose(modal, 0);
  EXPECT_EQ(textOf(modal, "cash_movement_modal_title"), QStringLiteral("Kassaga kirim"));
  choose(modal, 1);
  EXPECT_EQ(textOf(modal, "cash_movement_modal_title"), QStringLiteral("Kassadan chiqim"));

  typeAmount(modal, QStringLiteral("1a 2b"));
  EXPECT_EQ(amount->text(), QStringLiteral("12")) << "letters and blanks are dropped";
  // 400 nines are close to 1e400, while a double ends near 1.8e308, so this text is all digits and
  // still gives no finite amount.
  const QString manyDigits(400, QLatin1Char('9'));
  // Type 1 stays chosen from above, so each try gets past the type check and is refused for its
  // amount: nothing typed, zero, two decimal points, and a number too large.
  for (const QString& typed :
       {QString(), QStringLiteral("0"), QStringLiteral("1.2.3"), manyDigits}) {
    SCOPED_TRACE(typed.left(10).toStdString());
    typeAmount(modal, typed);
    tap(modal, "cash_movement_submit");
    EXPECT_EQ(textOf(modal, "cash_movement_modal_error"), QStringLiteral("Summani kiriting"));
  }
  // Settling first lets a request that was sent by mistake arrive, so the empty list of POSTs
  // means that no refused try was sent.
  shown.till.settle();
  EXPECT_TRUE(
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/cash-movements")).empty());
}

TEST(RecordCashMovementModal, ARetryAfterAFailureSendsTheSameMovementAndAddingReloads) {
  MovementsTill shown("[]");
  ASSERT_TRUE(shown.waitForList());
  RecordCashMovementModal* modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  // The inactive type can be picked but not saved. The amount is valid, so the type is the only
  // reason to refuse, and the count of two POSTs below shows that this try never reached the
  // server.
  choose(modal, 2);
  typeAmount(modal, QStringLiteral("5000"));
  tap(modal, "cash_movement_submit");
  EXPECT_EQ(textOf(modal, "cash_movement_modal_error"),
            QStringLiteral("Bu kassa harakati turi o'chirilgan"));

  // Answered in turn: the first refused, the retry recorded.
  shown.till.route("POST", "/cash-movements")
      .answer(PosAnswer::jsonText(503, R"({"detail":"busy"})"))
      .answer(PosAnswer::jsonText(201, kRecorded));
  choose(modal, 0);
  tap(modal, "cash_movement_submit");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !textOf(modal, "cash_movement_modal_error").isEmpty(); }));
  // A failed save leaves the dialog open with what was entered, which is what lets the second tap
  // retry without typing again.
  EXPECT_EQ(shown.till.topDialogName(), QStringLiteral("record-cash-movement-modal"));
  test_support::saveScreenshot(shown.till.navigator, "record_cash_movement_failed");

  const auto sessionsAsked = [&] {
    return shown.till.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active")).size();
  };
  // Taken just before the retry, so that only session requests made from here on count as the
  // refresh of the shift.
  const size_t askedBefore = sessionsAsked();
  EXPECT_TRUE(shown.reloadsAfter([&] { tap(modal, "cash_movement_submit"); }))
      << textOf(modal, "cash_movement_modal_error").toStdString();
  EXPECT_EQ(shown.till.topDialog(), nullptr);
  EXPECT_GT(sessionsAsked(), askedBefore) << "the shift's totals are refreshed";
  const auto sent =
      shown.till.server.requests("POST", QStringLiteral("/api/v1/pos/cash-movements"));
  // The failed try and the retry, and nothing else. Both carry the id made when the dialog opened,
  // in the body and in the Idempotency-Key header, so the server can tell that they are one
  // movement.
  ASSERT_EQ(sent.size(), 2U);
  for (const auto& request : sent) {
    EXPECT_EQ(textIn(request, "id"), sent[0].header("Idempotency-Key").toStdString());
    EXPECT_EQ(request.header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
    EXPECT_EQ(textIn(request, "movementTypeId"), "in");
  }
}

TEST(RecordCashMovementModal, ATypesListThatFailsLeavesNoPickerAndNoTypeToSave) {
  // One way for the types to be unusable: the server's answer, the label that must appear for it,
  // and that label's text.
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* key;
    QString text;
  };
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
    // Replaces the types answer which the till's constructor set, and must come before the dialog
    // is opened.
    shown.till.route("GET", "/cash-movement-types").answer(c.answer);
    ASSERT_TRUE(shown.waitForList());
    // openModal is not used here, because it expects a picker and these cases must end without
    // one.
    tap(shown.screen(), "cash_movement_add");
    ASSERT_TRUE(shown.till.waitForDialog("record-cash-movement-modal"));
    QWidget* modal = shown.till.topDialog();
    ASSERT_TRUE(test_support::waitUntil([&] { return !textOf(modal, c.key).isEmpty(); }));
    EXPECT_EQ(textOf(modal, c.key), c.text);
    EXPECT_EQ(modal->findChild<QComboBox*>(QStringLiteral("cash_movement_type_picker")), nullptr);
    // A valid amount leaves the missing type as the only reason for the refusal that follows.
    typeAmount(modal, QStringLiteral("100"));
    tap(modal, "cash_movement_submit");
    EXPECT_EQ(textOf(modal, "cash_movement_modal_error"),
              QStringLiteral("Kassa harakati turini tanlang"));
  }
}

// The listener around a small host: a navigator of its own.
class WarningHost {
 public:
  // With `hosted` false the listener is built but never put into the navigator. The default
  // permission is the one that lets the warning name the sum in the drawer.
  explicit WarningHost(const std::string& threshold, bool hosted = true,
                       std::vector<std::string> permissions = {"finance.sessions.view_totals"})
      : container(
            {timerFactoryProvider.overrideWithValue(timers), cashThresholdSettings(threshold)}) {
    container.read(currentUserProvider.notifier())
        .setUser(employee("u1", UserRole::cashier, std::move(permissions)));
    listener = makeConsumerWidget<CashWarningListener>(container);
    if (hosted) {
      (void)navigator.push(pageRoute(listener, QStringLiteral("host")));
      navigator.resize(800, 600);
      navigator.show();
    }
  }
  // A hosted listener has a parent that deletes it. One that was never pushed has none and is
  // deleted here, while the container it was made with still exists, since members go only after
  // this body.
  ~WarningHost() {
    if (listener->parent() == nullptr) delete listener;
  }

  // Sets the current shift and answers the bar it raised, if any; takes it down.
  QString shiftNow(const char* id, double expectedCash) {
    core::Shift shift = openShift(id, "u1");
    shift.expectedCash = expectedCash;
    container.read(currentShiftProvider.notifier()).setState(shift);
    ShellTill::settle();
    QWidget* bar = navigator.messageBars().current();
    auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    const QString text = label ? label->text() : QString();
    if (bar != nullptr) navigator.messageBars().hideCurrent();
    return text;
  }

  // The order of these members matters: the timers are built from the clock, and the container and
  // the navigator from the timers. In reverse, the navigator and its pages go before the
  // container.
  test_support::FakeClock clock{core::DateTime::local(2025, 5, 3, 12, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  ProviderContainer container;
  Navigator navigator{timers};
  CashWarningListener* listener;
};

TEST(CashWarning, EachShiftIsWarnedOnceWhenItsDrawerReachesTheThreshold) {
  const QString withAmount =
      QStringLiteral("⚠️ Cash in drawer exceeded the threshold: 1\u00A0000\u00A0000 UZS");
  WarningHost host("1000000");
  // The threshold itself counts as reached: 900000 is silent and 1000000 warns. 1200000 is silent
  // again because "s1" was already warned, while "s2" starts anew and becomes the remembered
  // shift.
  EXPECT_EQ(host.shiftNow("s1", 900000), QString());
  EXPECT_EQ(host.shiftNow("s1", 1000000), withAmount);
  EXPECT_EQ(host.shiftNow("s1", 1200000), QString()) << "the same shift again";
  EXPECT_EQ(host.shiftNow("s2", 1000000), withAmount) << "a new shift";
  EXPECT_EQ(host.container.read(cashWarningProvider), std::optional<std::string>("s2"));

  // Zero, a text instead of a number, and no setting at all each turn the warning off, even with
  // 5000000 in the drawer.
  for (const char* never : {"0", R"("lots")", ""}) {
    SCOPED_TRACE(never);
    WarningHost unset(never);
    EXPECT_EQ(unset.shiftNow("s3", 5000000), QString());
  }

  // Without the permission to view totals the warning still comes, but leaves out the sum.
  WarningHost cashier("1000000", true, {});
  EXPECT_EQ(
      cashier.shiftNow("s4", 1000000),
      QStringLiteral("⚠️ Cash in drawer exceeded the threshold — hand it to the manager"));
}

TEST(CashWarning, WithoutAHostTheShiftIsNotRemembered) {
  WarningHost unhosted("1000000", false);
  EXPECT_EQ(unhosted.shiftNow("s1", 2000000), QString());
  // The drawer is over the threshold, yet no shift is stored as warned, so a warning nobody could
  // see does not use up the shift's only one.
  EXPECT_EQ(unhosted.container.read(cashWarningProvider), std::nullopt);
}

TEST(CashWarning, ARecordedMovementThatRaisesTheDrawerWarnsInTheShellOnce) {
  MovementsTill shown("[]", mover({"finance.sessions.view_totals"}));
  setCashThreshold(*shown.till.container, "1000000");
  auto* listener = makeConsumerWidget<CashWarningListener>(*shown.till.container);
  // The shell becomes the listener's parent, which places it below the till's navigator and hands
  // its deletion to the shell.
  listener->setParent(shown.till.shell);
  ASSERT_TRUE(shown.waitForList());
  core::Shift counted = openShift("s1", "u1");
  // The sum in the warning comes from the session the server serves after the save, so it is set
  // before the submit: 1005000 is over the threshold of 1000000.
  counted.expectedCash = 1005000;
  shown.till.serveSessions({counted});
  shown.till.route("POST", "/cash-movements").answer(PosAnswer::jsonText(201, kRecorded));
  RecordCashMovementModal* modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  choose(modal, 0);
  typeAmount(modal, QStringLiteral("5000"));
  tap(modal, "cash_movement_submit");
  MessageBarHost& bars = shown.till.navigator.messageBars();
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  EXPECT_EQ(
      bars.current()->findChild<QLabel*>()->text(),
      QStringLiteral("⚠️ Cash in drawer exceeded the threshold: 1\u00A0005\u00A0000 UZS"));
  test_support::saveScreenshot(shown.till.navigator, "cash_warning_bar");
  // The first bar is taken down so that a second one, shown or waiting, could not be mistaken for
  // it.
  bars.hideCurrent();
  counted.expectedCash = 1010000;
  shown.till.serveSessions({counted});
  modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  choose(modal, 0);
  typeAmount(modal, QStringLiteral("5000"));
  tap(modal, "cash_movement_submit");
  // The missing warning means something only once the shift has the new sum, so 1010000 is awaited
  // first. Then no bar may be up and none may be queued.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return shown.till.readShift()->expectedCash == 1010000; }));
  shown.till.settle();
  EXPECT_EQ(bars.current(), nullptr);
  EXPECT_EQ(bars.waiting(), 0U);
}

}  // namespace
}  // namespace cashier
