// The guest panel and the waiter list: what each offers and what it answers,
// as a cashier taps and types.
#include "cashier/features/pos/presentation/tests/reassign_modals_fixture.h"

#include <QLabel>
#include <QLineEdit>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/modals/change_waiter_modal.h"
#include "cashier/features/pos/presentation/modals/move_to_guest_modal.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

namespace cashier::reassign {
namespace {

// --- Move to guest ------------------------------------------------------------

class MoveToGuestTest : public ReassignModalsTest {
 protected:
  // Returns while the panel is still open, so the caller can inspect it before answering. The
  // result has two layers: the outer optional is filled when the task ends, the inner one when a
  // target was chosen.
  std::shared_ptr<test_support::TaskResult<std::optional<MoveTarget>>> ask(bool takeaway,
                                                                           int64_t guests) {
    auto asking = test_support::startTask(
        showMoveToGuestModal(page, l10n(), takeaway, guests, QStringLiteral("Osh")));
    EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    return asking;
  }
};

TEST_F(MoveToGuestTest, TheRowsAndTheirAnswersOnTheDialogAndTheSheet) {
  struct Case {
    const char* name;
    QSize window;
    bool takeaway;
    int64_t guests;
    Texts rows;
    const char* choice;
    std::optional<MoveTarget> answer;
  };
  // The cases cover both forms, with and without the takeaway row, and a guest count of 0. With 3
  // guests and takeaway the rows are guest-1 to guest-3, then takeaway; with 0 guests just
  // takeaway is left.
  const std::vector<Case> cases = {
      {"dialog with takeaway",
       {1920, 1080},
       true,
       3,
       {"guest-1", "guest-2", "guest-3", "takeaway"},
       "move-target-takeaway",
       MoveTarget{MoveTargetKind::takeaway, std::nullopt}},
      {"dialog without takeaway",
       {1920, 1080},
       false,
       2,
       {"guest-1", "guest-2"},
       "move-target-guest-2",
       MoveTarget{MoveTargetKind::guest, 2}},
      {"sheet on the mobile layout",
       {390, 844},
       true,
       3,
       {"guest-1", "guest-2", "guest-3", "takeaway"},
       "move-target-guest-1",
       MoveTarget{MoveTargetKind::guest, 1}},
      {"no guests below one",
       {1920, 1080},
       true,
       0,
       {"takeaway"},
       "move-target-takeaway",
       MoveTarget{MoveTargetKind::takeaway, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size is set before the panel opens, because it decides between dialog and sheet.
    resizeWindow(c.window.width(), c.window.height());
    auto asking = ask(c.takeaway, c.guests);
    QWidget* panel = part(QStringLiteral("move-panel"));
    ASSERT_NE(panel, nullptr);
    // At 390 wide the sheet's frame must be there, at 1920 it must not.
    EXPECT_EQ(part(QStringLiteral("pos-bottom-sheet-chrome")) != nullptr, c.window.width() < 600);
    // Targets, badges and labels are listed separately, so a row that lacks one of the three, or
    // has them in another order, fails.
    EXPECT_EQ(keysFrom(panel, QStringLiteral("move-target-")), c.rows);
    EXPECT_EQ(keysFrom(panel, QStringLiteral("move-badge-")), c.rows);
    EXPECT_EQ(keysFrom(panel, QStringLiteral("move-label-")), c.rows);
    EXPECT_EQ(part<QLabel>(QStringLiteral("move-caption"))->text(),
              QStringLiteral("MOVE TO GUEST"));
    // Without guests there is no such label, and the lookup would give null.
    if (c.guests > 0) {
      EXPECT_EQ(part<QLabel>(QStringLiteral("move-label-guest-1"))->text(),
                QStringLiteral("GUEST 1"));
    }
    tap(QString::fromLatin1(c.choice));
    ASSERT_TRUE(test_support::waitUntil([&] { return asking->done; }));
    // Equal only if the task has ended with a result and that result holds the expected target.
    EXPECT_EQ(asking->value, std::optional(c.answer));
  }
}

TEST_F(MoveToGuestTest, ClosingAnswersNothingOnBothForms) {
  for (const QSize size : {QSize(1920, 1080), QSize(390, 844)}) {
    SCOPED_TRACE(size.width());
    resizeWindow(size.width(), size.height());
    // The locale is set before ask(), which hands the current texts to the panel as it opens.
    setLocale({size.width() < 600 ? "ru" : "en", std::nullopt});
    auto asking = ask(true, 3);
    test_support::saveScreenshot(
        window, size.width() < 600 ? "move_to_guest_sheet_ru" : "move_to_guest_dialog_en");
    tapOutside();
    ASSERT_TRUE(test_support::waitUntil([&] { return asking->done; }));
    // This tells a finished task from an unfinished one; the next check then sees that it finished
    // without a target.
    ASSERT_TRUE(asking->value.has_value());
    EXPECT_EQ(*asking->value, std::nullopt);
  }
}

// --- Waiters ----------------------------------------------------------------------

class ChangeWaiterModalTest : public ReassignModalsTest {
 protected:
  void SetUp() override {
    ReassignModalsTest::SetUp();
    // The admin Azamat and the cashier Azim share their first letters with the waiter Aziza, so a
    // search for "az" reveals a missing role filter. The waiter w3 has an empty name and must
    // still be listed. The members are set after the base SetUp, in time for the first fetch,
    // which starts when a dialog opens.
    staff = {person("w1", "Aziza", core::UserRole::waiter),
             person("a1", "Azamat", core::UserRole::admin),
             person("c1", "Azim", core::UserRole::cashier),
             person("w2", "Bobur", core::UserRole::waiter),
             person("w3", "", core::UserRole::waiter),
             person("w4", "Zafar", core::UserRole::waiter)};
  }
  void openWaiters(std::optional<std::string> waiterId) {
    // A choice reaches the test through this callback, which appends the id to `chosen`; `shown`
    // tells just that the dialog has closed. Opening again replaces `shown`.
    auto* modal = makeConsumerWidget<ChangeWaiterModal>(
        *container, std::move(waiterId), [this](const core::User& u) { chosen.push_back(u.id); },
        page);
    shown = open(modal, framedDialogOptions());
  }
  // Once the list's fetch is waiting, lets its time pass; a list already
  // there needs none.
  void loadStaff() {
    // The fake time must not move before the fetch has set its timer, or the advance would pass it
    // by and the list would stay loading.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return timers->hasTimerDueIn(kStaffDelay) || !rows().empty(); }));
    if (timers->hasTimerDueIn(kStaffDelay)) timers->advance(kStaffDelay);
  }
  Texts rows() const { return keysFrom(navigator, QStringLiteral("waiter-row-")); }
  void search(const QString& text) {
    auto* field = part<QLineEdit>(QStringLiteral("waiter-search"));
    // Clears first, since typed keys would be added to the earlier search. An empty text therefore
    // simply removes the filter.
    field->clear();
    QTest::keyClicks(field, text);
  }
  bool enabled(const char* id) const {
    // The row must be on screen: a waiter hidden by the search has no button to ask.
    return part<QAbstractButton>(QStringLiteral("waiter-row-") + QLatin1String(id))->isEnabled();
  }

  std::shared_ptr<test_support::TaskResult<RouteResult>> shown;
  std::vector<std::string> chosen;
};

TEST_F(ChangeWaiterModalTest, OnlyWaitersAreListedAndTheSearchIgnoresCase) {
  openWaiters("w1");
  loadStaff();
  ASSERT_TRUE(test_support::waitUntil([&] { return !rows().empty(); }));
  struct Case {
    const char* search;
    Texts rows;
  };
  // The search matches anywhere in the name: "a" finds Aziza and Zafar but neither Bobur nor the
  // empty name. An empty search keeps all four waiters, w3 included. "Azamat" finds nobody,
  // because that person is an admin.
  const std::vector<Case> cases = {
      {"", {"w1", "w2", "w3", "w4"}},
      {"AZ", {"w1"}},
      {"az", {"w1"}},
      {"a", {"w1", "w4"}},
      {"BO", {"w2"}},
      {"Azamat", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    search(QString::fromLatin1(c.search));
    EXPECT_EQ(rows(), c.rows);
    // The empty notice must be there exactly when no row is.
    EXPECT_EQ(part(QStringLiteral("waiter-empty")) != nullptr, c.rows.empty());
  }
  // Brings up the current waiter's row, in capitals once more, to show that it is visible yet
  // disabled.
  search(QStringLiteral("AZIZA"));
  EXPECT_FALSE(enabled("w1")) << "the order's own waiter cannot be chosen";
  tap(QStringLiteral("waiter-row-w1"));
  // A click on a disabled button is ignored, so the dialog stays open.
  EXPECT_FALSE(shown->done);
  // Bobur is hidden while the search says "AZIZA", so it is cleared before his row is used.
  search(QString());
  EXPECT_TRUE(enabled("w2"));
  tap(QStringLiteral("waiter-row-w2"));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  EXPECT_EQ(chosen, (std::vector<std::string>{"w2"}));
}

TEST_F(ChangeWaiterModalTest, AnUnknownWaiterIdLeavesEveryRowTappable) {
  // Two ways of having no current waiter in the list: an id that matches nobody, and no id at all.
  // Neither may disable a row.
  for (const std::optional<std::string>& id :
       {std::optional<std::string>("gone"), std::optional<std::string>()}) {
    openWaiters(id);
    loadStaff();
    ASSERT_TRUE(test_support::waitUntil([&] { return rows().size() == 4; }));
    for (const char* row : {"w1", "w2", "w3", "w4"}) EXPECT_TRUE(enabled(row)) << row;
    tap(QStringLiteral("waiter-close"));
    // The dialog must be gone before the next round opens another, or lookups by key could find
    // the old one.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  }
  // The close button ends the dialog without calling the choice callback.
  EXPECT_TRUE(chosen.empty());
}

TEST_F(ChangeWaiterModalTest, LoadingFailingAndARefreshThatKeepsTheList) {
  // Set before the dialog opens, so that the first fetch fails once its delay has passed.
  staffFailure = "connection refused";
  openWaiters("w1");
  // The fake time has not moved yet, so the fetch is still waiting.
  EXPECT_NE(part(QStringLiteral("waiter-loading")), nullptr);
  search(QStringLiteral("bo"));
  EXPECT_EQ(part<QLineEdit>(QStringLiteral("waiter-search"))->text(), QStringLiteral("bo"))
      << "the search can be typed in while the list loads";
  loadStaff();
  ASSERT_TRUE(test_support::waitUntil([&] { return part(QStringLiteral("waiter-error")); }));
  EXPECT_EQ(part<QLabel>(QStringLiteral("waiter-error"))->text(),
            QStringLiteral("Failed to load waiters: connection refused"));
  // With "bo" left in the field just one row would show, and the count of four below would not be
  // reached.
  search(QString());

  // The failure is cleared before the invalidation, so the new fetch finds the staff list.
  staffFailure.reset();
  container->invalidate(employeesProvider);
  loadStaff();
  ASSERT_TRUE(test_support::waitUntil([&] { return rows().size() == 4; }));

  // A refresh shows the list it still holds, never a progress mark.
  staff.push_back(person("w5", "Dilnoza", core::UserRole::waiter));
  container->invalidate(employeesProvider);
  // Settles the screen without moving the fake time: the new fetch is still waiting, so the four
  // old rows must remain and Dilnoza is not among them.
  test_support::waitUntilQuiet();
  EXPECT_EQ(part(QStringLiteral("waiter-loading")), nullptr);
  EXPECT_EQ(rows().size(), 4U);
  // Waits for the new fetch to set its timer before moving the time, as loadStaff() does. That
  // helper would not do here: the old rows alone already satisfy its wait.
  ASSERT_TRUE(test_support::waitUntil([&] { return timers->hasTimerDueIn(kStaffDelay); }));
  timers->advance(kStaffDelay);
  ASSERT_TRUE(test_support::waitUntil([&] { return rows().size() == 5; }));
}

TEST_F(ChangeWaiterModalTest, PicturesOfTheListWithTheCurrentWaiter) {
  for (const auto& [locale, name] : std::vector<std::pair<AppLocale, std::string>>{
           {{"en", std::nullopt}, "waiters_en"}, {{"ru", std::nullopt}, "waiters_ru"}}) {
    // Each picture loads the list afresh; the last leaves no load waiting on
    // the fake time, which would outlive the test.
    if (name != "waiters_en") container->invalidate(employeesProvider);
    // Set before opening, so that the dialog and the expected text below use the same language.
    setLocale(locale);
    openWaiters("w2");
    loadStaff();
    // The picture needs all four rows, with the current waiter w2 among them.
    ASSERT_TRUE(test_support::waitUntil([&] { return rows().size() == 4; }));
    EXPECT_EQ(part<QLineEdit>(QStringLiteral("waiter-search"))->placeholderText(),
              l10n().text(LocalizedText{"Search waiter...", "Поиск официанта...",
                                        "Ofitsiantni qidirish...", "Официантни қидириш..."}));
    shot(name);
    tap(QStringLiteral("waiter-close"));
    // Waits for the closing to end, so that neither the next round nor TearDown meets a dialog
    // that is still open.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  }
}

}  // namespace
}  // namespace cashier::reassign
