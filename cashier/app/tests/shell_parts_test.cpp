// The shell's parts alone, each on a bare host in place of the shell, over
// the POS-server double.

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QLabel>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cashier/app/shell_background.h"
#include "cashier/app/shell_host.h"
#include "cashier/app/shell_navigation.h"
#include "cashier/app/shell_shifts.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderType;
using core::UserRole;

// Stands in for the shell: it counts the builds asked for and builds nothing.
class PartsHost : public QWidget, public ShellHost {
 public:
  // Each part gets this object as its host. The shifts part also takes the navigation part, which
  // must therefore be constructed before it.
  PartsHost(Consumer& consumer, bool withBackground)
      : consumer(consumer), navigation(consumer, *this), shifts(consumer, *this, navigation) {
    // The background part is built on request only, so the tests of the other two parts run
    // without its reactions to server events.
    if (withBackground) background.emplace(consumer, *this);
  }

  QWidget* shellWidget() override { return this; }
  // Applies the change at once and counts it, so a test can tell from builds whether a part asked
  // for a rebuild.
  void setState(const std::function<void()>& change) override {
    change();
    ++builds;
  }

  Consumer& consumer;
  int builds = 0;
  // Declared before shifts, which refers to it: members are constructed in this order and
  // destroyed in reverse.
  ShellNavigation navigation;
  ShellShifts shifts;
  std::optional<ShellBackground> background;
};

// The till's world with the host as the navigator's page.
struct PartsWorld : TillWorld {
  explicit PartsWorld(bool withBackground = false) : TillWorld(ShellTillOptions{}) {
    host = makeConsumerWidget<PartsHost>(*container, withBackground);
    m_page = navigator.push(pageRoute(host, QStringLiteral("parts")));
    navigator.show();
    // Waits for the window to be really on screen before a test works with its dialogs and bars.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  ~PartsWorld() {
    // Work still under way finishes while the host and the container exist. The host then goes
    // before the container its parts read from, and the last wait lets whatever the teardown has
    // queued run out.
    test_support::waitUntilQuiet();
    delete host;
    container.reset();
    test_support::waitUntilQuiet();
  }

  [[nodiscard]] QString topDialogName() const {
    Route* top = navigator.top();
    // A page on top counts as no dialog and gives an empty name, which is what the case with its
    // own shift expects.
    return top && !top->isPage() ? top->content()->objectName() : QString();
  }

  PartsHost* host = nullptr;

 private:
  QCoro::Task<RouteResult> m_page;
};

TEST(ShellShiftsPart, ASignInSettlesItsShiftByWhatTheServerHasOpen) {
  const core::User cashier = employee("u1", UserRole::cashier);
  struct Case {
    const char* name;
    std::function<void(PartsWorld&)> serve;
    std::optional<std::string> shiftId;  // the shift worked in; none: a dialog asks
    const char* dialog;
  };
  // A shift found on the server is taken up without a question. An empty answer leads to the
  // dialog that opens one, and a 503 to the error dialog, so a failed lookup is not mistaken for
  // having no shift.
  const Case cases[] = {
      {"its own shift on this till",
       [](PartsWorld& w) {
         w.route("GET", "/sessions/active").answer(sessionsAnswer({openShift("s1", "u1")}));
       },
       "s1", ""},
      {"no shift open",
       [](PartsWorld& w) { w.route("GET", "/sessions/active").answer(sessionsAnswer({})); },
       std::nullopt, "OpenShiftModal"},
      {"the server down",
       [](PartsWorld& w) {
         w.route("GET", "/sessions/active")
             .answer(test_support::PosAnswer::jsonText(503, R"({"detail":"down"})"));
       },
       std::nullopt, "ShiftLookupError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PartsWorld world;
    c.serve(world);
    auto& shifts = world.host->shifts;
    spawn(shifts._onLogin(cashier));
    // Checked right after the start, before the event loop has run: the part must report that it
    // is resolving from its first step.
    EXPECT_TRUE(shifts.resolving()) << "until the server answered";
    ASSERT_TRUE(test_support::waitUntil([&] { return !shifts.resolving(); }));
    // Waits for animations as well, so that a dialog has fully arrived before the top route is
    // examined.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    // The user is signed in in all three cases, even when the lookup fails. What stays behind
    // without a shift is the place, which remains at the login screen.
    EXPECT_EQ(world.container->read(currentUserProvider), std::optional<core::User>(cashier));
    const auto shift = world.container->read(currentShiftProvider);
    EXPECT_EQ(shift ? std::optional<std::string>(shift->id) : std::nullopt, c.shiftId);
    EXPECT_EQ(world.topDialogName(), QString::fromUtf8(c.dialog));
    EXPECT_EQ(world.host->navigation.place().screen,
              c.shiftId ? CashierScreen::orderType : CashierScreen::login);
  }
}

TEST(ShellNavigationPart, AnOrderOpenedForPaymentEntersTheTerminalAtItsTableAndBackReturns) {
  PartsWorld world;
  world.container->read(currentUserProvider.notifier()).setUser(employee("u1", UserRole::cashier));
  world.container->read(currentShiftProvider.notifier()).setState(openShift("s1", "u1"));
  core::Order order;
  // The table, the guests and the type are set on the served order alone. The listed one below has
  // just the id, so the terminal's place must come from the server's answer.
  order.id = "o9";
  order.orderType = OrderType::dineIn;
  order.tableId = "t-7";
  order.guestCount = 3;
  world.route("GET", "/orders/o9")
      .answer(test_support::PosAnswer::jsonText(
          200, R"({"order":)" + order.toJsonText() + R"(,"version":4})"));
  auto& navigation = world.host->navigation;
  // Opened first so that going back has a place to return to other than the start.
  navigation._openOrders(OrdersInitialTab::active);

  core::Order listed;
  listed.id = "o9";
  spawn(navigation._onOpenOrderPayment(listed));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigation.place().screen == CashierScreen::terminal; }));
  EXPECT_EQ(navigation.place().tableId, std::optional<std::string>("t-7"));
  EXPECT_EQ(navigation.place().guestCount, std::optional<int64_t>(3));
  EXPECT_EQ(navigation.place().orderType, std::optional<OrderType>(OrderType::dineIn));
  const auto& attached = world.container->read(currentOrderProvider);
  ASSERT_TRUE(attached.order.has_value());
  EXPECT_EQ(attached.order->id, "o9");

  navigation._onBack();
  EXPECT_EQ(navigation.place().screen, CashierScreen::orders) << "where it was opened from";
  EXPECT_EQ(navigation.place().tableId, std::nullopt);
  EXPECT_EQ(navigation.place().guestCount, std::nullopt);
  // The place changes at once, but clearing the order takes longer, hence a wait instead of a
  // direct check.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return !world.container->read(currentOrderProvider).order.has_value();
  })) << "the order left the terminal with it";
}

TEST(ShellNavigationPart, AnOrderTheServerCannotGiveLeavesANoticeAndThePlace) {
  PartsWorld world;
  world.container->read(currentUserProvider.notifier()).setUser(employee("u1", UserRole::cashier));
  world.route("GET", "/orders/o9")
      .answer(test_support::PosAnswer::jsonText(404, R"({"detail":"gone"})"));
  auto& navigation = world.host->navigation;
  navigation._openOrders();
  // Taken after the orders screen was opened, which may have asked for builds itself. The failed
  // fetch must add none.
  const int builds = world.host->builds;
  core::Order listed;
  listed.id = "o9";
  spawn(navigation._onOpenOrderPayment(listed));
  auto& bars = world.navigator.messageBars();
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  EXPECT_EQ(bars.current()->findChild<QLabel*>()->text(),
            QStringLiteral("To'lovni asosiy terminaldan bajaring."));
  EXPECT_EQ(navigation.place().screen, CashierScreen::orders);
  EXPECT_EQ(world.host->builds, builds);
}

// A part's coroutine ends with its part: the answer that comes after it
// went touches neither the shift nor the shell.
TEST(ShellShiftsPart, ALookupOutlivedByItsPartChangesNothing) {
  PartsWorld world;
  world.route("GET", "/sessions/active").answer(sessionsAnswer({openShift("s1", "u1")}));
  auto part =
      std::make_unique<ShellShifts>(world.host->consumer, *world.host, world.host->navigation);
  spawn(part->_requestOpenShift(employee("u1", UserRole::cashier)));
  // The part goes while its request is still unanswered.
  part.reset();
  const auto asked = [&] {
    return world.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active")).size();
  };
  // The request does reach the server, so the lookup really was under way; without this check the
  // test could pass because nothing had started.
  ASSERT_TRUE(test_support::waitUntil([&] { return asked() == 1; }));
  // Leaves time for the answer to come in, since a late effect would show only after it.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_EQ(world.container->read(currentShiftProvider), std::nullopt);
  EXPECT_EQ(world.topDialogName(), QString());
  EXPECT_EQ(world.host->builds, 0);
}

TEST(ShellBackgroundPart, TheServersEventsBecomeNoticesAndShiftUpdatesWithoutTheShell) {
  PartsWorld world(true);
  // A cash movement is matched against the current shift, so there must be one before the event is
  // pushed.
  world.container->read(currentShiftProvider.notifier()).setState(openShift("s1", "u1"));
  core::Shift counted = openShift("s1", "u1");
  counted.totalSales = 125000;
  world.route("GET", "/sessions/active").answer(sessionsAnswer({counted}));
  // Time moves by zero to fire the connection attempt that is already due.
  world.timers->advance(std::chrono::milliseconds(0));
  ASSERT_TRUE(world.server.waitForWsConnections(1));

  pushWsEvent(world.server, "device.connected", R"({"deviceId":"0c8f2b7e-1d34","role":"kds"})");
  auto& bars = world.navigator.messageBars();
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  EXPECT_EQ(bars.current()->findChild<QLabel*>()->text(),
            QString::fromUtf8("🟢 kds · 0c8f2b7e connected"));

  pushWsEvent(world.server, "cash_movement.recorded",
              R"({"movement":{"cashierSessionId":"s1","amount":5000}})");
  // 125000 is the total the server reports when asked again; the 5000 of the event is not added by
  // the till.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return world.container->read(currentShiftProvider)->totalSales == 125000; }));
}

}  // namespace
}  // namespace cashier
