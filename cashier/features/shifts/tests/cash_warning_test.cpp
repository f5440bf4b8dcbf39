// The cash warning: around a small host of its own, and in the shell's till
// after a recorded movement.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/app/app_shell.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/shifts/presentation/cash_warning_listener.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "cashier/features/shifts/providers/cash_movement_providers.h"
#include "cashier/features/shifts/tests/cash_movement_till.h"
#include "cashier/features/shifts/tests/cash_movement_views.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::UserRole;
using test_support::PosAnswer;

// The listener around a small host: a navigator of its own.
class WarningHost {
 public:
  // The container takes its timers from the fake clock and its branch settings from `threshold`.
  // The permissions decide the wording of the bar: with the default one it names the amount, with
  // an empty list it does not.
  explicit WarningHost(const std::string& threshold, bool hosted = true,
                       std::vector<std::string> permissions = {"finance.sessions.view_totals"})
      : container(
            {timerFactoryProvider.overrideWithValue(timers), cashThresholdSettings(threshold)}) {
    container.read(currentUserProvider.notifier())
        .setUser(employee("u1", UserRole::cashier, std::move(permissions)));
    listener = makeConsumerWidget<CashWarningListener>(container);
    // Without hosting, the listener gets no parent and the navigator is never shown, which is the
    // state the second test needs.
    if (hosted) {
      (void)navigator.push(pageRoute(listener, QStringLiteral("host")));
      navigator.resize(800, 600);
      navigator.show();
    }
  }
  // A hosted listener goes with its parent widget; an unhosted one has no owner but this class.
  // The body runs before any member is destroyed, so the container is still there when the
  // listener is deleted.
  ~WarningHost() {
    if (listener->parent() == nullptr) delete listener;
  }

  // Sets the current shift and answers the bar it raised, if any; takes it down.
  QString shiftNow(const char* id, double expectedCash) {
    core::Shift shift = openShift(id, "u1");
    shift.expectedCash = expectedCash;
    container.read(currentShiftProvider.notifier()).setState(shift);
    // The bar is raised in answer to the state change, so the pending work has to run before it is
    // looked for.
    ShellTill::settle();
    QWidget* bar = navigator.messageBars().current();
    auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    // Copied before the bar is taken down, since the label belongs to it. An empty text means that
    // no bar was raised.
    const QString text = label ? label->text() : QString();
    if (bar != nullptr) navigator.messageBars().hideCurrent();
    return text;
  }

  // The order of these members matters: the timers are built on the clock, and the container and
  // the navigator on the timers. Destruction runs backwards, so the navigator and the widgets it
  // owns go before the container.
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
  // 900000 is under the threshold of 1000000 and stays silent, while exactly 1000000 already
  // warns, so the comparison includes the threshold itself.
  EXPECT_EQ(host.shiftNow("s1", 900000), QString());
  EXPECT_EQ(host.shiftNow("s1", 1000000), withAmount);
  EXPECT_EQ(host.shiftNow("s1", 1200000), QString()) << "the same shift again";
  EXPECT_EQ(host.shiftNow("s2", 1000000), withAmount) << "a new shift";
  // The provider holds the id of the shift last warned about, which is what keeps s1 silent at
  // 1200000 and lets s2 warn.
  EXPECT_EQ(host.container.read(cashWarningProvider), std::optional<std::string>("s2"));

  // Zero, a JSON string in place of a number and a setting left out all turn the warning off, even
  // with 5000000 in the drawer.
  for (const char* never : {"0", R"("lots")", ""}) {
    SCOPED_TRACE(never);
    WarningHost unset(never);
    EXPECT_EQ(unset.shiftNow("s3", 5000000), QString());
  }

  WarningHost cashier("1000000", true, {});
  EXPECT_EQ(
      cashier.shiftNow("s4", 1000000),
      QStringLiteral("⚠️ Cash in drawer exceeded the threshold — hand it to the manager"));
}

// The shift counts as warned only once a bar could be shown. If it were remembered here, the
// warning would be used up without anyone having seen it.
TEST(CashWarning, WithoutAHostTheShiftIsNotRemembered) {
  WarningHost unhosted("1000000", false);
  EXPECT_EQ(unhosted.shiftNow("s1", 2000000), QString());
  EXPECT_EQ(unhosted.container.read(cashWarningProvider), std::nullopt);
}

TEST(CashWarning, ARecordedMovementThatRaisesTheDrawerWarnsInTheShellOnce) {
  MovementsTill shown("[]", mover({"finance.sessions.view_totals"}));
  setCashThreshold(*shown.till.container, "1000000");
  auto* listener = makeConsumerWidget<CashWarningListener>(*shown.till.container);
  // The parent owns the listener from here on and gives it the place in the widget tree that the
  // unhosted one above lacks.
  listener->setParent(shown.till.shell);
  ASSERT_TRUE(shown.waitForList());
  core::Shift counted = openShift("s1", "u1");
  // The figure that warns is the one the server reports for the session after the movement,
  // 1005000, and it reappears in the bar's text; the typed 5000 alone is far below the threshold.
  counted.expectedCash = 1005000;
  shown.till.serveSessions({counted});
  shown.till.route("POST", "/cash-movements").answer(PosAnswer::jsonText(201, kRecordedMovement));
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
  bars.hideCurrent();
  // The same shift s1 rises further, from 1005000 to 1010000, so this second movement must stay
  // without a bar.
  counted.expectedCash = 1010000;
  shown.till.serveSessions({counted});
  modal = shown.openModal();
  ASSERT_NE(modal, nullptr);
  choose(modal, 0);
  typeAmount(modal, QStringLiteral("5000"));
  tap(modal, "cash_movement_submit");
  // The new figure has to arrive before the bar is checked; otherwise its absence would prove
  // nothing, as the listener might not have seen the change yet.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return shown.till.readShift()->expectedCash == 1010000; }));
  shown.till.settle();
  EXPECT_EQ(bars.current(), nullptr);
  // A second warning could also be queued behind another bar, so the queue is checked as well as
  // the bar on show.
  EXPECT_EQ(bars.waiting(), 0U);
}

}  // namespace
}  // namespace cashier
