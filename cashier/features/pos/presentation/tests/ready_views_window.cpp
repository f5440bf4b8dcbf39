// The ready dishes fixture's window: the root navigator and the dialog over it.
#include "cashier/features/pos/presentation/tests/ready_views_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/reduced_motion.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier::ready_views {
namespace {

// Turns a task with a route result into one without, for spawn(). The task is taken by value so
// that it lives in the coroutine's frame until the route ends.
QCoro::Task<> discard(QCoro::Task<RouteResult> task) {
  co_await std::move(task);
}

}  // namespace

void ReadyViewsTest::openWindow(int width, int height) {
  // The navigator is registered under the application's key, since openModal() passes the dialog
  // just the container. Call openWindow() before openModal(), because modal() searches inside this
  // navigator.
  navigator = std::make_unique<Navigator>(timers, &cashierNavigatorKey());
  ui_kit::AppTheme::light().applyTo(navigator.get());
  spawn(discard(navigator->push(pageRoute(new QWidget))));
  navigator->resize(width, height);
  navigator->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
}

ReadyDishesModal* ReadyViewsTest::openModal() {
  spawn(showReadyDishesModal(*container));
  // Two waits: first for the dialog to exist, then for its animations to end, so that later clicks
  // meet a settled layout. They are EXPECTs because ASSERT cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  return modal();
}

ReadyDishesModal* ReadyViewsTest::modal() const {
  // Before openWindow() there is no navigator, and the answer is null.
  return navigator ? navigator->findChild<ReadyDishesModal*>() : nullptr;
}

void ReadyViewsTest::closeModal() {
  ReadyDishesModal* shown = modal();
  ASSERT_NE(shown, nullptr);
  QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("ready-dishes-modal-close")),
                    Qt::LeftButton);
  // Closing takes effect later than the click, so this waits until the dialog has left the
  // navigator's tree.
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() == nullptr; }));
}

QString ReadyViewsTest::tabText(const char* key) const {
  // The dialog must be open and hold a button with this key; neither lookup is checked for null.
  return modal()->findChild<QAbstractButton*>(QString::fromUtf8(key))->text();
}

ReadyDishesModal::Tab ReadyViewsTest::shownTab() const {
  return modal()->shownTab();
}

void ReadyViewsTest::TearDown() {
  // The window and its dialogs go before the base fixture takes down what they use. The animation
  // switch is not a member of the fixture, so it is reset for the next test.
  navigator.reset();
  setAnimationsDisabled(false);
  OrderViewsTest::TearDown();
}

}  // namespace cashier::ready_views
