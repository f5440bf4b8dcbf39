// The ready dishes' two-tab dialog, over the real order engine fed by the
// server double.
#include "cashier/features/pos/presentation/tests/ready_views_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QListView>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;

namespace cashier::ready_views {
namespace {

TEST_F(ReadyViewsTest, TheDialogShowsTheNewThenAllAndRecordsWhatItListedOnceGone) {
  start();
  ASSERT_TRUE(listed(3));
  openWindow(1366, 768);
  ReadyDishesModal* shown = openModal();
  EXPECT_EQ(tabText("ready-dishes-tab-new"), QStringLiteral("New (3)"));
  EXPECT_EQ(tabText("ready-dishes-tab-all"), QStringLiteral("All (3)"));
  // With nothing tapped the tab follows the counts: new dishes bring the new tab here, and none
  // bring the full list after reopening. chosenTab() reports only a tap.
  EXPECT_EQ(shownTab(), ReadyDishesModal::Tab::fresh);
  EXPECT_EQ(shown->chosenTab(), ReadyDishesModal::Tab::none) << "nothing tapped yet";
  EXPECT_EQ(shown->width(), 1120);
  // An expected text, addressed by column and row as cellKey() takes them.
  struct Cell {
    int column;
    int row;
    const char* text;
  };
  // The rows cover different kinds of line. The takeaway row has "—" in columns 0 and 2, while row
  // 2 leaves column 2 blank. A partly ready line reads "2/3 ready" and a finished one "READY".
  for (const Cell& c : std::vector<Cell>{{0, 0, "Aziza"},
                                         {2, 0, "Terrace"},
                                         {3, 0, "#101"},
                                         {5, 0, "2/3 ready"},
                                         {0, 1, "—"},
                                         {1, 1, "Takeaway"},
                                         {2, 1, "—"},
                                         {5, 1, "READY"},
                                         {0, 2, "Bobur"},
                                         {2, 2, ""}}) {
    SCOPED_TRACE(ReadyDishesModal::cellKey(c.column, c.row).toStdString());
    EXPECT_EQ(shown->cellText(ReadyDishesModal::cellKey(c.column, c.row)),
              QString::fromUtf8(c.text));
  }
  test_support::saveScreenshot(*navigator, "ready_modal_table_new");

  // Closing records nothing during the dialog's destruction, all just after.
  QObject::connect(shown, &QObject::destroyed, navigator.get(), [this](QObject*) {
    // This runs inside the destroyed signal, so an entry found here would mean that the record was
    // written before the dialog was gone.
    EXPECT_TRUE(container->read(readyDishSeenProvider).empty()) << "never during";
  });
  closeModal();
  // The record comes later than the closing, so it is waited for: one entry for each of the three
  // listed dishes.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container->read(readyDishSeenProvider).size() == 3; }));
  // Seen and acknowledged dishes are kept apart, so closing the dialog must not hide the banner.
  EXPECT_TRUE(container->read(readyBannerVisibleProvider)) << "the banner's map is another";

  openModal();
  EXPECT_EQ(tabText("ready-dishes-tab-new"), QStringLiteral("New (0)"));
  EXPECT_EQ(tabText("ready-dishes-tab-all"), QStringLiteral("All (3)"));
  EXPECT_EQ(shownTab(), ReadyDishesModal::Tab::all);
  test_support::saveScreenshot(*navigator, "ready_modal_table_all");

  // A tap keeps its tab whatever the counts do.
  QTest::mouseClick(modal()->findChild<QWidget*>(QStringLiteral("ready-dishes-tab-new")),
                    Qt::LeftButton);
  // The new tab has no rows now, and its empty view shows that the tap won over the choice by
  // counts.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return modal()->findChild<QWidget*>(QStringLiteral("ready-dishes-modal-new-empty")) != nullptr;
  }));
  connect();
  // The first closing recorded 2 ready units for this line. The push raises it to 3, which is
  // above the record, so the line counts as new again.
  pushItemStatusChanged(server, "o1", "a", "READY", 3);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return tabText("ready-dishes-tab-new") == QStringLiteral("New (1)");
  })) << "seen at 2 of 3, new again at 3 of 3";
  EXPECT_EQ(modal()->chosenTab(), ReadyDishesModal::Tab::fresh);
  ASSERT_EQ(modal()->shownRows().size(), 1u);
  EXPECT_EQ(modal()->shownRows()[0].status, QStringLiteral("READY"));
  closeModal();
  // The key joins the order id and the line id. Its entry exists since the first closing, so the
  // wait is for its count to move from 2 to 3.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return container->read(readyDishSeenProvider).at("o1/a") == 3; }));
}

TEST_F(ReadyViewsTest, OnAPhoneTheDialogShowsCardsInsideTheWindow) {
  start(Staff::failed);
  ASSERT_TRUE(listed(3));
  openWindow(390, 844);
  ReadyDishesModal* shown = openModal();
  // The window of 390 less 40 for its margins leaves at most 350.
  EXPECT_LE(shown->width(), 390 - 40) << "never wider than the window less its margins";
  QWidget* cards = nullptr;
  // More than one child may carry this name, so the visible one is taken. If none is visible the
  // pointer stays null, the cast gives null and the assertion below fails.
  for (auto* named : shown->findChildren<QWidget*>(QStringLiteral("ready-dishes-modal-table"))) {
    if (named->isVisible()) cards = named;
  }
  ASSERT_NE(qobject_cast<QListView*>(cards), nullptr) << "cards, not the table";
  EXPECT_EQ(shown->cellText(QStringLiteral("ready-card-1")), QStringLiteral("Somsa"));
  // The takeaway card keeps "—" in place of what it lacks, while card 0, whose waiter could not be
  // looked up, drops that part together with its separator.
  EXPECT_EQ(shown->cardMeta(1), QStringLiteral("— · Takeaway · — · #102"));
  EXPECT_EQ(shown->cardMeta(0), QStringLiteral("Dine in · Terrace · #101"))
      << "a failed staff list leaves the waiter empty";
  test_support::saveScreenshot(*navigator, "ready_modal_cards_new");
  QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-tab-all")),
                    Qt::LeftButton);
  // The language changes while the dialog is open, so the waited text proves that the tabs are
  // translated in place.
  spawn(container->read(localeProvider.notifier()).setLocale(AppLocale{"ru", std::nullopt}));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return tabText("ready-dishes-tab-all") == QStringLiteral("Все (3)"); }));
  test_support::saveScreenshot(*navigator, "ready_modal_cards_all_ru");
}

TEST_F(ReadyViewsTest, AFailedListShowsNoTabsAndRecordsNothing) {
  // Used in place of start(), with an empty staff list put in, so that the provider of ready
  // dishes itself ends in an error.
  startWatching(readyDishesProvider, nullptr,
                {employeesProvider.overrideWithValue(std::vector<core::User>{})});
  signIn("c1", core::UserRole::cashier);
  container->read(currentShiftProvider.notifier()).setState(openShift());
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container->read(readyDishesProvider).hasError(); }));
  // The screen is made without a parent, so the unique_ptr below owns it and frees it even when an
  // assertion returns early.
  auto* screen = makeConsumerWidget<ReadyDishesScreen>(*container, std::function<void()>());
  std::unique_ptr<QWidget> owner(screen);
  ui_kit::AppTheme::light().applyTo(screen);
  screen->resize(1000, 500);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-error"))->isVisible());
  test_support::saveScreenshot(*screen, "ready_dishes_screen_error");
  EXPECT_FALSE(container->read(readyBannerVisibleProvider));

  openWindow(1366, 768);
  ReadyDishesModal* shown = openModal();
  EXPECT_NE(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-modal-error")), nullptr);
  test_support::saveScreenshot(*navigator, "ready_modal_error");
  // The tab still exists in the failed state and is only hidden, so it is checked for visibility
  // and not for null.
  EXPECT_FALSE(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-tab-new"))->isVisible());
  acknowledgeReadyDishes(*container);
  EXPECT_TRUE(container->read(readyDishAckProvider).empty()) << "the banner's close does nothing";
  closeModal();
  // Recording happens after the dialog is gone. Letting the loop go quiet gives it the chance to
  // run, and only then does an empty record mean something.
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_TRUE(container->read(readyDishSeenProvider).empty());
}

// No window is opened here, so the call has no navigator to show the dialog on.
TEST_F(ReadyViewsTest, WithoutANavigatorTheDialogCompletesAtOnce) {
  start();
  bool done = false;
  // The container and the flag are passed as parameters and not captured: captures would live in
  // the temporary lambda, which a suspended coroutine can outlive.
  spawn([](ProviderContainer& c, bool& d) -> QCoro::Task<> {
    co_await showReadyDishesModal(c);
    d = true;
  }(*container, done));
  // Checked without turning the event loop, so the call has to finish within spawn().
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace cashier::ready_views
